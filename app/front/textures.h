#pragma once
// Sprite sheets on the renderer, loaded by name from the asset folder and
// kept for the life of the renderer. A sheet that cannot be read becomes a
// box in a colour made from its name, so a missing picture is still told
// apart on screen from its neighbours.
//
// On the software renderer, scaling and colouring a picture at every copy
// costs several times a plain copy, so sprites are drawn from tiles cut,
// scaled and coloured ahead ("fitted" tiles), kept while they are drawn.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/front/sdl_ptr.h"
#include "engine/math.h"
#include "engine/png.h"

namespace eng {
struct Material;
}

namespace front {

// A sheet ready to draw. The mirrored copy serves pictures facing the other
// way: flipping a copy at load time is much cheaper for the software
// renderer than flipping at every draw.
struct SheetTexture {
  SDL_Texture* picture = nullptr;
  SDL_Texture* mirrored = nullptr;
  int width = 0;
  int height = 0;
  bool fallback = false;  // the sheet was missing or unreadable
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::string asset_dir);

  // The named sheet, loaded on first use.
  const SheetTexture& sheet(const std::string& name);
  // The picture the material carries, uploaded again whenever it changes.
  const SheetTexture& picture_sheet(const eng::Material& material);
  // Whether sprites should be drawn from fitted tiles (software renderer).
  bool fits_tiles() const { return fits_tiles_; }
  // The tile `src` of the named sheet (of its mirrored copy when asked),
  // scaled to `width` x `height` and coloured by `colour`, to be copied
  // without scaling or colouring; nullptr when it cannot be made.
  SDL_Texture* fitted_tile(const std::string& sheet, bool mirrored, SDL_Rect src, int width, int height,
                           SDL_Color colour);
  // Lets go of the fitted tiles that were not drawn since the last call,
  // and of the pictures replaced since.
  void end_frame();

  // The colour of a missing sheet's box: the same name always gives the same colour.
  static eng::Rgba name_colour(std::string_view name);

 private:
  struct Entry {
    eng::Picture pixels;  // kept to cut fitted tiles from
    eng::Picture mirrored_pixels;
    TexturePtr picture;
    TexturePtr mirrored;
    SheetTexture view;
  };
  struct Fitted {
    TexturePtr texture;
    bool used = true;
  };
  struct Uploaded {
    // Held, so that no later picture can take its address while it is the one uploaded.
    std::shared_ptr<const eng::Picture> source;
    Entry entry;
  };
  Entry& entry(const std::string& name);
  Entry load(const std::string& name);
  Entry make_entry(eng::Picture picture, bool fallback);
  TexturePtr upload(const eng::Picture& picture);

  SDL_Renderer* renderer_;
  std::string asset_dir_;
  bool fits_tiles_ = false;
  std::unordered_map<std::string, Entry> sheets_;
  std::unordered_map<std::string, Fitted> fitted_;
  std::unordered_map<std::string, Uploaded> pictures_;  // by material name
  std::vector<Entry> retired_;  // pictures replaced in this frame
  std::string key_;  // the key of the tile being asked for
};

// The pixels of `sheet` that a main-texture offset and scale select. They
// are texture coordinates with v growing upwards, so offset (0, 1 - 1/rows)
// with scale (1/columns, 1/rows) is the top-left tile. On the mirrored copy
// (`mirrored`) the same tile sits mirrored across the sheet. A fallback box
// shows whole, whatever the tile.
SDL_Rect tile_rect(const SheetTexture& sheet, eng::Vec2 offset, eng::Vec2 scale, bool mirrored);

// The tile that `material` selects on a sheet of `tiles` columns and rows.
// A material still showing the whole of a sheet of several tiles (no frame
// was ever set) shows the top-left tile; no material shows the whole sheet.
SDL_Rect material_tile(const SheetTexture& sheet, const eng::Material* material, eng::Vec2 tiles,
                       bool mirrored);

}  // namespace front
