#include "app/front/board.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/front/colour.h"
#include "engine/camera.h"
#include "engine/material.h"

namespace front {

namespace {

// Shown until a theme has painted the materials.
constexpr eng::Color kDefaultFloor{0.55f, 0.55f, 0.55f, 1};
constexpr eng::Color kDefaultGrid{0, 0, 0, 0.1f};
constexpr eng::Color kDefaultBorders{0, 0, 0, 0.25f};
// How far the borders reach out from the board's edge, in cells.
constexpr float kBorderWidth = 0.5f;
constexpr float kHalfCell = 0.5f;

BoardFinder& finder() {
  static BoardFinder f;
  return f;
}

eng::Color slot_colour(const eng::MaterialLibrary& materials, const std::string& name,
                       std::string_view slot, eng::Color fallback) {
  const eng::Material* m = materials.get(name);
  return m && m->has_colour(slot) ? m->colour(slot) : fallback;
}

// `top` seen over the opaque `bottom`.
eng::Color over(eng::Color top, eng::Color bottom) {
  const float a = eng::clamp01(top.a);
  return {eng::lerp(bottom.r, top.r, a), eng::lerp(bottom.g, top.g, a), eng::lerp(bottom.b, top.b, a), 1};
}

// The screen rectangle of the ground between two corners (x, z).
SDL_FRect ground_rect(const eng::Camera& camera, float x0, float z0, float x1, float z1, float y) {
  const eng::Vec2 a = camera.world_to_screen({x0, y, z1});  // far left: top left on screen
  const eng::Vec2 b = camera.world_to_screen({x1, y, z0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace

void set_board_finder(BoardFinder f) { finder() = std::move(f); }

std::optional<BoardArea> find_board(eng::World& world) {
  const BoardFinder& f = finder();
  return f ? f(world) : std::nullopt;
}

void draw_board(DrawList& out, const eng::Camera& camera, const eng::MaterialLibrary& materials,
                const BoardArea& area, const BoardMaterials& names) {
  if (area.columns <= 0 || area.rows <= 0) return;
  const float y = area.first_cell.y;
  const float x0 = area.first_cell.x - kHalfCell;
  const float z0 = area.first_cell.z - kHalfCell;
  const float x1 = x0 + static_cast<float>(area.columns);
  const float z1 = z0 + static_cast<float>(area.rows);
  // Blending costs the software renderer many times a plain fill, and the
  // floor is most of the screen. The board is drawn first, on the bare
  // background, so each part is mixed here with what lies under it and
  // filled opaque: the floor over the background, the grid lines over the
  // floor, the borders over the background.
  const eng::Color floor_colour =
      over(slot_colour(materials, names.floor, eng::Material::kColour, kDefaultFloor), camera.background);
  const eng::Color grid =
      over(slot_colour(materials, names.grid, eng::Material::kTint, kDefaultGrid), floor_colour);
  const eng::Color borders =
      over(slot_colour(materials, names.borders, eng::Material::kTint, kDefaultBorders), camera.background);
  const SDL_FRect floor = ground_rect(camera, x0, z0, x1, z1, y);
  out.fill(floor, to_sdl(floor_colour), SDL_BLENDMODE_NONE);

  // Whole pixels, so that every line is equally sharp.
  const float line = std::max(1.0f, std::round(camera.pixels_per_unit() / 32.0f));
  auto line_start = [line](float centre) { return std::round(centre) - std::floor(line * 0.5f); };
  for (int c = 1; c < area.columns; ++c) {
    const float x = camera.world_to_screen({x0 + static_cast<float>(c), y, z0}).x;
    out.fill({line_start(x), floor.y, line, floor.h}, to_sdl(grid), SDL_BLENDMODE_NONE);
  }
  for (int r = 1; r < area.rows; ++r) {
    const float sy = camera.world_to_screen({x0, y, z0 + static_cast<float>(r)}).y;
    out.fill({floor.x, line_start(sy), floor.w, line}, to_sdl(grid), SDL_BLENDMODE_NONE);
  }

  const float b = kBorderWidth;
  const SDL_FRect strips[] = {
      ground_rect(camera, x0 - b, z1, x1 + b, z1 + b, y),  // far side
      ground_rect(camera, x0 - b, z0 - b, x1 + b, z0, y),  // near side
      ground_rect(camera, x0 - b, z0, x0, z1, y),          // left
      ground_rect(camera, x1, z0, x1 + b, z1, y),          // right
  };
  for (const SDL_FRect& strip : strips) out.fill(strip, to_sdl(borders), SDL_BLENDMODE_NONE);
}

}  // namespace front
