/*
 * Keeps the textures for sheets and material pictures, each with a mirrored twin, and puts a
 * coloured box in place of what cannot be read. Sheets stay once loaded, a material's textures
 * change with its picture, and tiles scaled and tinted ahead of drawing last while frames keep
 * asking for them. end_frame() closes each frame and frees what is no longer wanted. The functions
 * at the end turn texture offsets and scales into pixel rectangles of a sheet.
 */
#include "app/front/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/front/assets.h"
#include "engine/material.h"

namespace front {

namespace {

constexpr int kFallbackSide = 16;
// Bigger pictures are scaled at every copy instead: few, and costly to keep.
constexpr int kLargestFittedSide = 512;

// The picture flipped left to right.
eng::Picture mirrored(const eng::Picture& p) {
  eng::Picture out = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.set_pixel(p.width - 1 - x, y, p.pixel(x, y));
  return out;
}

// A filled box with a darker rim, so neighbouring boxes of one sheet stay apart.
eng::Picture fallback_box(eng::Rgba colour) {
  eng::Picture box = eng::Picture::filled(kFallbackSide, kFallbackSide, colour);
  const eng::Rgba rim{static_cast<uint8_t>(colour.r / 2), static_cast<uint8_t>(colour.g / 2),
                      static_cast<uint8_t>(colour.b / 2), 255};
  for (int i = 0; i < kFallbackSide; ++i) {
    box.set_pixel(i, 0, rim);
    box.set_pixel(i, kFallbackSide - 1, rim);
    box.set_pixel(0, i, rim);
    box.set_pixel(kFallbackSide - 1, i, rim);
  }
  return box;
}

// `src` of the picture at width x height, nearest pixel, times `colour`.
eng::Picture fit(const eng::Picture& p, SDL_Rect src, int width, int height, SDL_Color colour) {
  eng::Picture out = eng::Picture::filled(width, height);
  for (int y = 0; y < height; ++y) {
    // Whole-number division rounds down, so the sample stays inside `src`: 16 source rows over 24
    // give rows 0, 0, 1 for y = 0, 1, 2 and row 15 for y = 23.
    const int sy = src.y + y * src.h / height;
    for (int x = 0; x < width; ++x) {
      const eng::Rgba c = p.pixel(src.x + x * src.w / width, sy);
      // 255 leaves a channel as it is; 200 under a tint of 128 becomes 100. Alpha is scaled too,
      // so fading is part of the tile.
      out.set_pixel(x, y,
                    {static_cast<uint8_t>(c.r * colour.r / 255), static_cast<uint8_t>(c.g * colour.g / 255),
                     static_cast<uint8_t>(c.b * colour.b / 255), static_cast<uint8_t>(c.a * colour.a / 255)});
    }
  }
  return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string asset_dir)
    : renderer_(renderer), asset_dir_(std::move(asset_dir)) {
  // A failed query counts as not being a software renderer.
  SDL_RendererInfo info{};
  fits_tiles_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The colour depends on the name alone, so a missing sheet looks the same in every run.
eng::Rgba TextureCache::name_colour(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  // A hue from the hash at a fixed, clearly visible saturation and value.
  const float hue = static_cast<float>(hash % 360u) / 60.0f;
  // HSV to RGB: c is the spread between the strongest and weakest channel, m the weakest. A hash
  // remainder of 90 gives hue 1.5 and x 0.255, so the colour is 152, 217, 87.
  const float v = 0.85f, s = 0.6f;
  const float c = v * s;
  const float x = c * (1 - std::abs(std::fmod(hue, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto byte = [m](float f) { return static_cast<uint8_t>((f + m) * 255 + 0.5f); };
  return {byte(r), byte(g), byte(b), 255};
}

// A sheet is loaded at its first use. A failed load is kept as its box, so the file is not looked
// for again.
TextureCache::Entry& TextureCache::entry(const std::string& name) {
  auto it = sheets_.find(name);
  if (it == sheets_.end()) it = sheets_.emplace(name, load(name)).first;
  return it->second;
}

const SheetTexture& TextureCache::sheet(const std::string& name) { return entry(name).view; }

const SheetTexture& TextureCache::picture_sheet(const eng::Material& material) {
  Uploaded& up = pictures_[material.name];
  // Pictures are compared by identity, not by pixels: a new picture object triggers the upload, a
  // change inside the same one does not.
  if (up.source != material.picture) {
    // The last frame shown may name the old textures: they live to the end
    // of this frame, so that no texture made in it can take their addresses.
    retired_.push_back(std::move(up.entry));
    up.source = material.picture;
    up.entry = up.source && up.source->valid() ? make_entry(*up.source, false)
                                               : make_entry(fallback_box(name_colour(material.name)), true);
  }
  return up.entry.view;
}

// Gives null for a size outside 1 to 512 or when the upload fails, so callers need another way to
// draw. With `mirrored`, `src` is measured in the flipped picture, as tile_rect gives it.
SDL_Texture* TextureCache::fitted_tile(const std::string& name, bool mirrored, SDL_Rect src, int width,
                                       int height, SDL_Color colour) {
  if (width <= 0 || height <= 0 || width > kLargestFittedSide || height > kLargestFittedSide) return nullptr;
  // Built in a kept buffer: a tile already fitted costs no allocation.
  std::string& key = key_;
  // All that changes the pixels is in the key, for example
  // "wall|n|0,0,16,16,32,32,255,255,255,255,".
  key.assign(name).append(mirrored ? "|m|" : "|n|");
  for (int v : {src.x, src.y, src.w, src.h, width, height, int{colour.r}, int{colour.g}, int{colour.b}, int{colour.a}})
    key.append(std::to_string(v)).append(1, ',');
  if (auto it = fitted_.find(key); it != fitted_.end()) {
    it->second.used = true;
    return it->second.texture.get();
  }
  const Entry& e = entry(name);
  TexturePtr texture = upload(fit(mirrored ? e.mirrored_pixels : e.pixels, src, width, height, colour));
  SDL_Texture* raw = texture.get();
  // A failed upload is not stored, so the next call tries again.
  if (raw) fitted_[key] = {std::move(texture), true};
  return raw;
}

// A tile asked for during this frame survives the call; it goes at the end of the first frame that
// does not ask for it. Unused tiles are erased before the marks are cleared for the next frame.
void TextureCache::end_frame() {
  std::erase_if(fitted_, [](const auto& f) { return !f.second.used; });
  for (auto& [key, f] : fitted_) f.used = false;
  retired_.clear();
}

TextureCache::Entry TextureCache::load(const std::string& name) {
  eng::Picture picture;
  // An empty name goes straight to the box, without a look at the disk.
  const bool found = !name.empty() && eng::load_png(sheet_path(asset_dir_, name), picture);
  if (!found) picture = fallback_box(name_colour(name));
  return make_entry(std::move(picture), !found);
}

TextureCache::Entry TextureCache::make_entry(eng::Picture picture, bool fallback) {
  Entry e;
  e.mirrored_pixels = mirrored(picture);
  e.picture = upload(picture);
  e.mirrored = upload(e.mirrored_pixels);
  // The view borrows the textures that the entry owns. It must be filled before `picture` is moved
  // away on the next line; the pixels are kept for fitted_tile(), which scales them on the CPU.
  e.view = {e.picture.get(), e.mirrored.get(), picture.width, picture.height, fallback};
  e.pixels = std::move(picture);
  return e;
}

TexturePtr TextureCache::upload(const eng::Picture& picture) {
  // The surface only borrows the pixels, and creating the texture copies them, so the picture need
  // not outlive this call. The cast is there because SDL's parameter is not const.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}


// Offsets run from the bottom of the sheet, pixel rows from the top, hence the 1 - y. On a 64x32
// sheet, offset (0.25, 0.5) and scale (0.25, 0.5) give {16, 0, 16, 16}, or x = 32 when mirrored.
SDL_Rect tile_rect(const SheetTexture& sheet, eng::Vec2 offset, eng::Vec2 scale, bool mirrored) {
  if (sheet.fallback) return {0, 0, sheet.width, sheet.height};
  const float w = static_cast<float>(sheet.width);
  const float h = static_cast<float>(sheet.height);
  // Edges are rounded rather than sizes, so neighbouring tiles meet without a gap: thirds of 100
  // pixels have edges 0, 33, 67, 100.
  const int left = static_cast<int>(std::lround(offset.x * w));
  const int right = static_cast<int>(std::lround((offset.x + scale.x) * w));
  const int top = static_cast<int>(std::lround((1 - offset.y - scale.y) * h));
  const int bottom = static_cast<int>(std::lround((1 - offset.y) * h));
  const int x = mirrored ? sheet.width - right : left;
  // A tile that rounds to nothing still gets one pixel.
  return {x, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}


SDL_Rect material_tile(const SheetTexture& sheet, const eng::Material* material, eng::Vec2 tiles,
                       bool mirrored) {
  if (!material) return tile_rect(sheet, {0, 0}, {1, 1}, mirrored);
  const eng::Vec2 whole{1, 1};
  // A material with the plain 1x1 scale on a sheet of several tiles shows the top left one. Tiles
  // (4, 2) make a tile of (0.25, 0.5) at offset (0, 0.5), which is {0, 0, 16, 16} on a 64x32
  // sheet. Any other scale is taken as the material's own choice of tile.
  if (material->main_texture_scale == whole && (tiles.x > 1 || tiles.y > 1)) {
    // Counts below 1 are taken as 1, so a zero never divides.
    const eng::Vec2 tile{1 / std::max(tiles.x, 1.0f), 1 / std::max(tiles.y, 1.0f)};
    return tile_rect(sheet, {0, 1 - tile.y}, tile, mirrored);
  }
  return tile_rect(sheet, material->main_texture_offset, material->main_texture_scale, mirrored);
}

}  // namespace front
