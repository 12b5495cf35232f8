#pragma once
// Sprite sheets: pictures cut into equal tiles on one texture. A frame number
// picks a tile through the main-texture offset and scale of a material.

#include <optional>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace grimstep {

// Where one tile sits on the texture, in texture coordinates.
struct SheetTile {
  eng::Vec2 offset;
  eng::Vec2 scale;
};

// The tile of `frame` on a sheet of tiles_x by tiles_y tiles, numbered row by
// row from the top-left; frames wrap around the tile count. Nothing for a
// sheet without tiles, which has no tile to show.
std::optional<SheetTile> sheet_tile(int frame, int tiles_x, int tiles_y);

// Shows `frame` of the sheet on the material's main texture; a sheet without
// tiles leaves the material as it is.
void show_frame(eng::Material& material, int frame, int tiles_x, int tiles_y);

// A renderer's private copy of its material, made on first use, so that the
// frame shown by one object does not move the picture of every object drawn
// with the same material. A copy of the holder starts without a copy, so a
// copied object gets a copy of its own. Asked every frame of an animation,
// so while the renderer still draws with the copy it is found without a
// lookup by name.
class OwnMaterial {
 public:
  OwnMaterial() = default;
  OwnMaterial(const OwnMaterial&) {}
  OwnMaterial& operator=(const OwnMaterial&) = delete;

  // The private copy; nullptr when the renderer draws without a material.
  eng::Material* of(eng::Renderer& renderer);

 private:
  eng::Ref<eng::Material> copy_;
};

}  // namespace grimstep
