#include "game/fx/sprite_sheet.h"

#include <cstdint>
#include <string>

#include "engine/material.h"
#include "engine/world.h"

namespace grimstep {

namespace {

// Private copies are named after their source with this mark and a number.
constexpr char kCopyMark = '#';

bool is_private_copy(const eng::Material& m) {
  return m.name.find(kCopyMark) != std::string::npos;
}

std::string copy_name(const eng::Material& source) {
  static uint64_t next_copy = 0;
  const std::string base = source.name.substr(0, source.name.find(kCopyMark));
  return base + kCopyMark + std::to_string(++next_copy);
}

}  // namespace

std::optional<SheetTile> sheet_tile(int frame, int tiles_x, int tiles_y) {
  if (tiles_x <= 0 || tiles_y <= 0) return std::nullopt;
  const eng::Vec2 size{1.0f / static_cast<float>(tiles_x), 1.0f / static_cast<float>(tiles_y)};
  const int index = frame % (tiles_x * tiles_y);  // keeps the sign of the frame
  const int column = index % tiles_x;
  const int row = index / tiles_x;
  return SheetTile{{static_cast<float>(column) * size.x, 1 - static_cast<float>(row) * size.y - size.y},
                   size};
}

void show_frame(eng::Material& material, int frame, int tiles_x, int tiles_y) {
  if (auto tile = sheet_tile(frame, tiles_x, tiles_y)) {
    material.main_texture_offset = tile->offset;
    material.main_texture_scale = tile->scale;
  }
}

eng::Material* OwnMaterial::of(eng::Renderer& renderer) {
  if (renderer.material.empty()) return nullptr;
  if (eng::Material* mine = copy_.get(); mine && mine->name == renderer.material) return mine;
  eng::MaterialLibrary& library = renderer.world().materials();
  eng::Material& current = library.get_or_create(renderer.material);
  if (&current == copy_.get()) return &current;
  // Another component showing frames on the same renderer made a copy since
  // ours: share it rather than copying back and forth every frame.
  if (copy_ && is_private_copy(current)) {
    copy_ = &current;
    return &current;
  }
  const std::string name = copy_name(current);
  eng::Material& copy = library.get_or_create(name);
  copy = current;
  copy.name = name;
  renderer.set_material(name);
  copy_ = &copy;
  return &copy;
}

}  // namespace grimstep
