/*
 * Makes every sheet, sound and icon in memory and writes each to its own file, giving up at the
 * first failure. The manifest is built from the same sheet and sound lists that drive the writing,
 * so its names and paths match the files. Its text comes from asset_manifest(), which touches no
 * file itself.
 */
#include "tools/asset_gen/asset_writer.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/files.h"
#include "engine/png.h"
#include "tools/asset_gen/draw_icon.h"
#include "tools/asset_gen/sound_set.h"
#include "tools/asset_gen/sprite_sheets.h"
#include "tools/asset_gen/wav.h"

namespace grimstep::assets {

namespace {

// Build outputs need no crash safety, and a plain write keeps the
// generator well under a second.
bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // A stream that failed to open stays failed and ignores the write, so the test below catches
  // that too.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (out) return true;
  std::fprintf(stderr, "grimstep_assets: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

// The path is relative, with no slash at either end; callers join it to their own folder. Size 48
// gives icons/hicolor/48x48/apps.
std::string icon_folder(int size) {
  const std::string side = std::to_string(size);
  return "icons/hicolor/" + side + "x" + side + "/apps";
}

std::string asset_manifest() {
  std::ostringstream json;
  json << "{\n  \"sheets\": [\n";
  const auto& sheets = sprite_sheets();
  for (size_t i = 0; i < sheets.size(); ++i) {
    const SheetInfo& s = sheets[i];
    // Names and frames go into the JSON unescaped, so they must hold no quotes or backslashes. The
    // last entry gets no comma, which JSON forbids there.
    json << "    {\"name\": \"" << s.name << "\", \"file\": \"sprites/" << s.name
         << ".png\", \"tiles\": [" << s.tiles_x << ", " << s.tiles_y << "], \"tile_size\": ["
         << s.tile_width << ", " << s.tile_height << "], \"frames\": \"" << s.frames << "\"}"
         << (i + 1 < sheets.size() ? ",\n" : "\n");
  }
  json << "  ],\n  \"sounds\": [\n";
  const auto& sounds = sound_list();
  for (size_t i = 0; i < sounds.size(); ++i) {
    const SoundInfo& s = sounds[i];
    char length[32];
    // The clip is made again just to measure it, so make_sound() must give the same length each
    // time for the manifest to match the file. A clip of 1.5 seconds is listed as 1.500.
    std::snprintf(length, sizeof length, "%.3f", make_sound(s.name).seconds());
    json << "    {\"name\": \"" << s.name << "\", \"file\": \"sounds/" << s.name
         << ".wav\", \"length\": " << length << ", \"loop\": " << (s.loop ? "true" : "false") << "}"
         << (i + 1 < sounds.size() ? ",\n" : "\n");
  }
  json << "  ]\n}\n";
  return json.str();
}

bool write_assets(const std::string& dir) {
  const std::string sprites = dir + "/sprites", sounds = dir + "/sounds";
  if (!eng::ensure_dir(sprites) || !eng::ensure_dir(sounds)) {
    std::fprintf(stderr, "grimstep_assets: cannot make folders in %s\n", dir.c_str());
    return false;
  }
  for (const SheetInfo& sheet : sprite_sheets()) {
    std::vector<uint8_t> png;
    // When the encoding fails, the || skips the write, so no file is made from its output.
    if (!eng::encode_png(draw_sheet(sheet), png) ||
        !write_bytes(sprites + "/" + std::string(sheet.name) + ".png", png))
      return false;
  }
  for (const SoundInfo& sound : sound_list()) {
    const SoundClip clip = make_sound(sound.name);
    if (!write_bytes(sounds + "/" + std::string(sound.name) + ".wav",
                     encode_wav(clip.samples, clip.sample_rate)))
      return false;
  }
  for (int size : kIconSizes) {
    const std::string folder = dir + "/" + icon_folder(size);
    eng::ensure_dir(folder);  // a folder that cannot be made fails the write, which says so
    std::vector<uint8_t> png;
    if (!eng::encode_png(draw_icon(size), png) || !write_bytes(folder + "/grimstep.png", png))
      return false;
  }
  const std::string manifest = asset_manifest();
  return write_bytes(dir + "/assets.json", std::vector<uint8_t>(manifest.begin(), manifest.end()));
}

}  // namespace grimstep::assets
