#pragma once
// Materials shared by name; renderers point at them, so recolouring one
// material recolours everything drawn with it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/png.h"
#include "engine/ref.h"

namespace eng {

template <class T>
class Reflector;

// How a material looks: colours by shader slot and the main texture. Its
// name is its key in the library; holders keep it through Ref.
struct Material : Tracked {
  // The slots our shaders read; content may use any other name too.
  static constexpr std::string_view kColour = "_Color";
  static constexpr std::string_view kTint = "_TintColor";

  std::string name;
  std::string main_texture;  // empty: no texture, plain colour
  Vec2 main_texture_offset{0, 0};
  Vec2 main_texture_scale{1, 1};
  // A picture made while the game runs (a photo read back from the data
  // folder), drawn instead of the sheet `main_texture` names. A new picture
  // is a new object, so the front end sees the change by its address.
  std::shared_ptr<const Picture> picture;

  // White when the slot was never set.
  Color colour(std::string_view slot = kColour) const;
  void set_colour(std::string_view slot, Color c);
  bool has_colour(std::string_view slot) const;

 private:
  // A material sets one or two slots and is copied every time an aim takes
  // its look, so a short list beats a tree here.
  std::vector<std::pair<std::string, Color>> colours_;
};

// Every material of the world by name, plus the values all shaders share.
class MaterialLibrary {
 public:
  MaterialLibrary() = default;
  MaterialLibrary(const MaterialLibrary&) = delete;  // renderers point into it
  MaterialLibrary& operator=(const MaterialLibrary&) = delete;

  // nullptr when no material has that name.
  Material* get(std::string_view name) const;
  // The named material, made plain white the first time it is asked for.
  // Materials stay where they are for the life of the library.
  Material& get_or_create(std::string_view name);
  std::vector<std::string> names() const;  // sorted

  void set_global(std::string_view name, float value);
  float global(std::string_view name) const;  // 0 when never set

 private:
  std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
  std::map<std::string, float, std::less<>> globals_;
  // The last material found: aims ask for their look by name each time they
  // are shown, among hundreds of private copies named after it.
  mutable const std::string* last_name_ = nullptr;
  mutable Material* last_ = nullptr;
};

// Draws its object: a sprite cut from a sheet, or a flat quad lying on the
// ground (floor pieces), coloured by a shared material.
class Renderer : public Behaviour<Renderer> {
 public:
  static constexpr std::string_view kSprite = "sprite";
  static constexpr std::string_view kQuad = "quad";

  std::string material;  // name in the world's material library; empty: none
  std::string sprite;    // sprite sheet name
  Vec2 tiles{1, 1};      // columns and rows of the sheet
  bool visible = true;
  float sort_offset = 0;       // added to Camera::depth when ordering draws; more is farther back
  std::string shape{kSprite};  // kSprite or kQuad
  Vec2 size{1, 1};             // world units, before the object's scale

  static void reflect(Reflector<Renderer>& r);

  // The material drawn with; nullptr before the object is created or when
  // `material` is empty.
  Material* shared_material() const { return shared_; }
  // Switches to another material by name.
  void set_material(std::string_view name);
  void set_visible(bool on) { visible = on; }

 protected:
  void on_create() override;

 private:
  void resolve();
  Material* shared_ = nullptr;
};

}  // namespace eng
