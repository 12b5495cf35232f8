/*
 * Finds materials by name and hands out pointers that stay valid while the library lives, so a
 * renderer can resolve its name once and keep the pointer. Renderer::set_material and on_create
 * both lead to resolve, which calls get_or_create, which tries get before making anything. A
 * material's own colours are a short list searched by slot, with white standing in for a missing
 * one.
 */
#include "engine/material.h"

#include <algorithm>

#include "engine/reflect.h"
#include "engine/world.h"

namespace eng {

namespace {
constexpr Color kWhite{1, 1, 1, 1};

// The returned test holds only a view, so the slot's text must outlive the search.
auto named(std::string_view slot) {
  return [slot](const std::pair<std::string, Color>& entry) { return entry.first == slot; };
}
}  // namespace

Color Material::colour(std::string_view slot) const {
  auto it = std::find_if(colours_.begin(), colours_.end(), named(slot));
  return it == colours_.end() ? kWhite : it->second;
}

void Material::set_colour(std::string_view slot, Color c) {
  auto it = std::find_if(colours_.begin(), colours_.end(), named(slot));
  if (it == colours_.end())
    colours_.emplace_back(std::string(slot), c);
  else
    it->second = c;
}

bool Material::has_colour(std::string_view slot) const {
  return std::any_of(colours_.begin(), colours_.end(), named(slot));
}

Material* MaterialLibrary::get(std::string_view name) const {
  // Misses are not remembered, so a material created later is still found. The kept pointers stay
  // good because map nodes do not move and nothing here erases one.
  if (last_name_ && *last_name_ == name) return last_;
  auto it = materials_.find(name);
  if (it == materials_.end()) return nullptr;
  last_name_ = &it->first;
  last_ = it->second.get();
  return last_;
}

Material& MaterialLibrary::get_or_create(std::string_view name) {
  if (Material* m = get(name)) return *m;
  auto m = std::make_unique<Material>();
  m->name = std::string(name);
  // Taken before the move below empties m.
  Material& out = *m;
  materials_.emplace(m->name, std::move(m));
  return out;
}

std::vector<std::string> MaterialLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(materials_.size());
  for (const auto& [name, m] : materials_) out.push_back(name);
  return out;
}

void MaterialLibrary::set_global(std::string_view name, float value) {
  globals_.insert_or_assign(std::string(name), value);
}

float MaterialLibrary::global(std::string_view name) const {
  auto it = globals_.find(name);
  return it == globals_.end() ? 0.0f : it->second;
}

void Renderer::reflect(Reflector<Renderer>& r) {
  r.field("material", &Renderer::material)
      .field("sprite", &Renderer::sprite)
      .field("tiles", &Renderer::tiles)
      .field("visible", &Renderer::visible)
      .field("sort_offset", &Renderer::sort_offset)
      .field("shape", &Renderer::shape)
      .field("size", &Renderer::size)
      .method("set_visible", &Renderer::set_visible);
}

void Renderer::set_material(std::string_view name) {
  material = std::string(name);
  // Without an object there is no world to ask; on_create resolves the stored name later.
  if (object()) resolve();
}

void Renderer::on_create() { resolve(); }

void Renderer::resolve() {
  shared_ = material.empty() ? nullptr : &world().materials().get_or_create(material);
}

}  // namespace eng
