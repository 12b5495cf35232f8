// The generated art and sound: every sheet has the tile grid it declares and
// is told apart from every other, every sound the game and its content name
// exists and is heard, walls and holes join the neighbours their variant
// stands for, and the same build always writes the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content_json.h"
#include "engine/files.h"
#include "engine/png.h"
#include "game/content_names.h"
#include "tests/engine/scratch_dir.h"
#include "tools/asset_gen/asset_writer.h"
#include "tools/asset_gen/draw_icon.h"
#include "tools/asset_gen/sound_set.h"
#include "tools/asset_gen/sprite_sheets.h"
#include "tools/asset_gen/wav.h"

namespace {

using namespace grimstep::assets;

// Drawing every sheet takes a moment; the tests share one set.
const std::map<std::string, eng::Picture>& drawn_sheets() {
  // A function-local static is filled once, on the first call, so the cost of drawing falls on
  // whichever test runs first and later callers get the same map. References into it stay good for
  // the rest of the run. A name listed twice keeps its first drawing, since emplace does not
  // overwrite.
  static const std::map<std::string, eng::Picture> sheets = [] {
    std::map<std::string, eng::Picture> out;
    for (const SheetInfo& s : sprite_sheets()) out.emplace(s.name, draw_sheet(s));
    return out;
  }();
  return sheets;
}

// Cover of at least half (128 of 255) counts as ink, so the faint pixels of a soft edge count as
// clear.
bool opaque(const eng::Picture& p, int x, int y) { return p.pixel(x, y).a >= 128; }

// One tile of a sheet as its own picture.
eng::Picture tile_of(const SheetInfo& s, const eng::Picture& sheet, int frame) {
  eng::Picture tile = eng::Picture::filled(s.tile_width, s.tile_height);
  // Frames are counted along a row, then down: on a sheet 4 tiles wide, frame 6 is column 2 of row
  // 1. tiles_x must not be zero, and a frame past the grid would read outside the sheet.
  const int x0 = (frame % s.tiles_x) * s.tile_width, y0 = (frame / s.tiles_x) * s.tile_height;
  for (int y = 0; y < s.tile_height; ++y)
    for (int x = 0; x < s.tile_width; ++x) tile.set_pixel(x, y, sheet.pixel(x0 + x, y0 + y));
  return tile;
}

// Share of pixels (0..1) whose colour or cover clearly differs.
double difference(const eng::Picture& a, const eng::Picture& b) {
  // Pictures of different sizes count as wholly different, which also keeps the reads from b below
  // inside its bounds.
  if (a.width != b.width || a.height != b.height) return 1;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const eng::Rgba p = a.pixel(x, y), q = b.pixel(x, y);
      const int delta =
          std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
      // The limit is on the sum over all four channels: a change of 12 in each makes 48 and is
      // ignored, 13 in each makes 52 and counts, and so does 49 in a single channel.
      if (delta > 48) ++differing;
    }
  return double(differing) / (a.width * a.height);
}

TEST(SpriteSheets, EachHasItsDeclaredGridAndInkInEveryTile) {
  std::set<std::string_view> names;
  for (const SheetInfo& s : sprite_sheets()) {
    SCOPED_TRACE(std::string(s.name));
    EXPECT_TRUE(names.insert(s.name).second) << "listed twice";
    // Compares addresses, not contents: looking a sheet up by name must give the very entry of the
    // list, not a copy of it.
    EXPECT_EQ(find_sheet(s.name), &s);
    // These two stop the test rather than just note a failure, because tile_of divides by tiles_x
    // further down.
    ASSERT_GT(s.tiles_x, 0);
    ASSERT_GT(s.tiles_y, 0);
    const eng::Picture& sheet = drawn_sheets().at(std::string(s.name));
    ASSERT_TRUE(sheet.valid());
    EXPECT_EQ(sheet.width, s.tiles_x * s.tile_width);
    EXPECT_EQ(sheet.height, s.tiles_y * s.tile_height);
    for (int frame = 0; frame < s.tiles_x * s.tiles_y; ++frame) {
      // The bottom row of the gate is the gate sunk out of sight.
      const bool open_gate = s.name == "gate" && frame >= 12;
      const eng::Picture tile = tile_of(s, sheet, frame);
      // The search ends at the first opaque pixel. The result is then compared both ways, so an
      // empty tile fails anywhere but in the gate's sunken frames, and a sunken frame with any ink
      // fails too.
      bool ink = false;
      for (int y = 0; y < tile.height && !ink; ++y)
        for (int x = 0; x < tile.width && !ink; ++x) ink = opaque(tile, x, y);
      EXPECT_EQ(ink, !open_gate) << "frame " << frame;
    }
  }
  EXPECT_EQ(find_sheet("no_such_sheet"), nullptr);
}

TEST(SpriteSheets, EveryKindIsToldApartFromEveryOther) {
  const auto& sheets = drawn_sheets();
  // Starting b just after a takes each pair once and never compares a sheet with itself. Sheets of
  // different sizes score 1 and pass at once; those of equal size must differ in more than 4 of
  // every 100 pixels.
  for (auto a = sheets.begin(); a != sheets.end(); ++a)
    for (auto b = std::next(a); b != sheets.end(); ++b)
      EXPECT_GT(difference(a->second, b->second), 0.04) << a->first << " looks like " << b->first;
}

// The frames the game's code and its templates ask for show different
// poses; the victim's unnamed frames fall back to standing.
TEST(SpriteSheets, CharacterFramesShowTheirPoses) {
  struct Case {
    std::string_view sheet;
    std::vector<int> distinct;      // frames that must all differ
    std::vector<int> like_frame_0;  // frames that must equal frame 0
  };
  const std::vector<Case> cases = {
      {"hero", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}},
      {"victim", {0, 10, 11, 12, 13}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15}},
      {"spider", {0, 1, 2, 3, 4, 5, 6, 7}, {}},
      {"burning_place", {0, 1, 2}, {}},
      {"charging_place", {0, 1}, {}},
      {"copter", {0, 1}, {}},
      {"gate", {0, 4, 8, 12}, {1, 2, 3}},
      // A particle's life: fire burns down to smoke, a drop splashes.
      {"fx_fire", {0, 1, 2, 3, 4}, {}},
      {"fx_smoke", {0, 1, 2, 3}, {}},
      {"fx_flash", {0, 1, 2, 3}, {}},
      {"fx_goo", {0, 1, 2, 3}, {}},
      {"fx_confetti", {0, 1, 2, 4, 8, 12}, {}},
      {"fx_scorch", {0, 1, 2, 3}, {}},
      {"fx_splat", {0, 1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sheet));
    const SheetInfo* s = find_sheet(c.sheet);
    ASSERT_NE(s, nullptr);
    const eng::Picture& sheet = drawn_sheets().at(std::string(c.sheet));
    // Each pair of listed frames is compared once, 120 pairs for the hero's 16. One clearly
    // differing pixel is enough here, as two poses of one figure may share most of their picture.
    for (size_t i = 0; i < c.distinct.size(); ++i)
      for (size_t j = i + 1; j < c.distinct.size(); ++j)
        EXPECT_GT(difference(tile_of(*s, sheet, c.distinct[i]), tile_of(*s, sheet, c.distinct[j])),
                  0)
            << "frames " << c.distinct[i] << " and " << c.distinct[j];
    // Fallback frames are held to the exact bytes instead of difference(), which would let small
    // colour changes through.
    for (int frame : c.like_frame_0)
      EXPECT_EQ(tile_of(*s, sheet, frame).rgba, tile_of(*s, sheet, 0).rgba) << "frame " << frame;
  }
}

TEST(SpriteSheets, NeighbourVariantsJoinTheSidesTheyStandFor) {
  // The table is indexed by a mask of the sides that have a neighbour: 8 left, 4 right, 2 up, 1
  // down. Sixteen distinct values mean that no two masks share a tile.
  std::set<int> variants(kNeighbourVariant.begin(), kNeighbourVariant.end());
  EXPECT_EQ(variants.size(), 16u);
  EXPECT_EQ(kNeighbourVariant[0], 4) << "a lone wall";
  EXPECT_EQ(kNeighbourVariant[8 | 4], 13) << "a wall in a row, walls left and right";
  EXPECT_EQ(kNeighbourVariant[15], 15) << "a wall walled in on all sides";
  EXPECT_EQ(kNeighbourVariant[4 | 1], 0) << "walls right and below";
  for (int mask = 0; mask < 16; ++mask) {
    const int variant = kNeighbourVariant[size_t(mask)];
    // neighbours_of_variant must undo the table. Mask 5 (4 | 1) gives variant 0, and variant 0
    // must give back right and down, with left and up unset.
    const Neighbours n = neighbours_of_variant(variant);
    SCOPED_TRACE("variant " + std::to_string(variant));
    EXPECT_EQ(n.left, (mask & 8) != 0);
    EXPECT_EQ(n.right, (mask & 4) != 0);
    EXPECT_EQ(n.up, (mask & 2) != 0);
    EXPECT_EQ(n.down, (mask & 1) != 0);
    for (std::string_view name : {"wall", "wall_crack", "hole"}) {
      SCOPED_TRACE(std::string(name));
      const SheetInfo* s = find_sheet(name);
      ASSERT_NE(s, nullptr);
      // The variant is used as a frame number below, so the sheet needs all 16 tiles before one is
      // cut out of it.
      ASSERT_EQ(s->tiles_x * s->tiles_y, 16);
      const eng::Picture tile = tile_of(*s, drawn_sheets().at(std::string(name)), variant);
      // Each side is probed at its middle, away from the corners where two sides meet. The checks
      // work both ways: a side without a neighbour must be clear at that point.
      const int w = tile.width, h = tile.height;
      // A side with a neighbour is drawn right up to the tile's edge.
      EXPECT_EQ(opaque(tile, 0, h / 2), n.left);
      EXPECT_EQ(opaque(tile, w - 1, h / 2), n.right);
      EXPECT_EQ(opaque(tile, w / 2, 0), n.up);
      EXPECT_EQ(opaque(tile, w / 2, h - 1), n.down);
    }
  }
}

// Every file of the content folder, parsed.
std::vector<eng::ContentValue> content_files() {
  std::vector<eng::ContentValue> files;
  // Subfolders are searched too, in no fixed order, so callers must not rely on which file comes
  // first. A missing folder throws, while a file that cannot be read is left out.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GRIMSTEP_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::string text;
    if (eng::read_file(entry.path().string(), text))
      files.push_back(eng::parse_content(text, entry.path().string()));
  }
  return files;
}

// Calls `visit` with the fields of every component of the given type.
template <class Visit>
void for_each_component(const eng::ContentValue& v, std::string_view type, Visit&& visit) {
  if (v.kind == eng::ContentValue::Kind::Object) {
    const eng::ContentValue* t = v.find("type");
    const eng::ContentValue* fields = v.find("fields");
    // A component is an object whose "type" matches and which has "fields"; without fields it is
    // passed over. The walk then goes on into all its members, the fields included, so components
    // nested inside others are visited as well, after the outer one.
    if (t && t->s == type && fields) visit(*fields);
    for (const auto& [key, member] : v.members) for_each_component(member, type, visit);
  } else if (v.kind == eng::ContentValue::Kind::Array) {
    for (const eng::ContentValue& item : v.items) for_each_component(item, type, visit);
  }
}

TEST(SpriteSheets, EverySheetTheContentNamesExistsWithTheTilesItDeclares) {
  // Counts the renderers checked, so that the test cannot pass by finding none, for example when
  // no content was read.
  int renderers = 0;
  for (const eng::ContentValue& file : content_files())
    for_each_component(file, "Renderer", [&](const eng::ContentValue& fields) {
      const eng::ContentValue* sprite = fields.find("sprite");
      if (!sprite || sprite->s.empty()) return;
      ++renderers;
      SCOPED_TRACE(sprite->s + " (line " + std::to_string(sprite->line) + ")");
      const SheetInfo* s = find_sheet(sprite->s);
      // The assertion leaves only this call of the lambda, so one missing sheet does not keep the
      // remaining renderers from being checked.
      ASSERT_NE(s, nullptr) << "no such sheet is drawn";
      // A renderer that gives no pair of tiles counts as 1 by 1, so its sheet must be a single
      // picture.
      int tiles_x = 1, tiles_y = 1;
      if (const eng::ContentValue* tiles = fields.find("tiles");
          tiles && tiles->items.size() == 2) {
        tiles_x = int(tiles->items[0].number());
        tiles_y = int(tiles->items[1].number());
      }
      EXPECT_EQ(tiles_x, s->tiles_x);
      EXPECT_EQ(tiles_y, s->tiles_y);
    });
  EXPECT_GT(renderers, 0);
}

// A particle sheet's columns are the frames of a life and its rows the
// shapes; an emitter declares both, as a renderer declares its tiles.
TEST(SpriteSheets, EveryParticleSheetExistsWithTheFramesAndShapesItsEmitterDeclares) {
  int emitters = 0;
  for (const eng::ContentValue& file : content_files())
    for_each_component(file, "ParticleEmitter", [&](const eng::ContentValue& fields) {
      const eng::ContentValue* sprite = fields.find("sprite");
      if (!sprite || sprite->s.empty()) return;
      ++emitters;
      SCOPED_TRACE(sprite->s + " (line " + std::to_string(sprite->line) + ")");
      const SheetInfo* s = find_sheet(sprite->s);
      ASSERT_NE(s, nullptr) << "no such sheet is drawn";
      const eng::ContentValue* frames = fields.find("frames");
      const eng::ContentValue* variants = fields.find("variants");
      // A count the emitter leaves out stands for 1: with frames 4 and no variants, the sheet must
      // be 4 tiles wide and 1 high.
      EXPECT_EQ(frames ? int(frames->number()) : 1, s->tiles_x);
      EXPECT_EQ(variants ? int(variants->number()) : 1, s->tiles_y);
    });
  EXPECT_GT(emitters, 0);
}

// Every sound name the game's code and the main scene's clip list use.
std::set<std::string> sounds_the_game_names() {
  // Names come from three places: the code's own name table, the clip lists and the single clips
  // of audio sources. The set merges repeats, so each sound is made and measured once.
  std::set<std::string> names;
  for (const grimstep::ContentName& n : grimstep::content_names())
    if (n.kind == grimstep::ContentKind::sound) names.insert(std::string(n.name));
  for (const eng::ContentValue& file : content_files()) {
    for_each_component(file, "sound_clips", [&](const eng::ContentValue& fields) {
      if (const eng::ContentValue* clips = fields.find("clips"))
        for (const eng::ContentValue& clip : clips->items)
          if (const eng::ContentValue* name = clip.find("name")) names.insert(name->s);
    });
    for_each_component(file, "AudioSource", [&](const eng::ContentValue& fields) {
      if (const eng::ContentValue* clip = fields.find("clip"); clip && !clip->s.empty())
        names.insert(clip->s);
    });
  }
  return names;
}

TEST(Sounds, EveryNamedSoundIsAHeardClipOfSensibleLength) {
  const std::set<std::string> named = sounds_the_game_names();
  // A known name shows that the collecting worked; with an empty set the loop below would check
  // nothing and pass.
  EXPECT_TRUE(named.contains("step_6"));
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    ASSERT_NE(find_sound(name), nullptr) << "no clip is made";
    const SoundClip clip = make_sound(name);
    EXPECT_EQ(clip.sample_rate, 22050);
    EXPECT_GE(clip.seconds(), 0.05f);
    EXPECT_LE(clip.seconds(), 8.f);
    int peak = 0;
    // Squares of 16-bit samples reach about a billion each, so their sum over a clip would
    // overflow an int.
    double energy = 0;
    for (int16_t s : clip.samples) {
      peak = std::max(peak, std::abs(int(s)));
      energy += double(s) * s;
    }
    EXPECT_GT(peak, 3000) << "too quiet to hear";
    // Compares the mean square with 500 squared, which is the same as asking for a root mean
    // square above 500 without taking the root. A clip with one loud peak and silence around it
    // passes the peak check but can fail here.
    EXPECT_GT(energy / clip.samples.size(), 500.0 * 500.0) << "almost silent";
  }
  EXPECT_EQ(make_sound("no_such_sound").samples.size(), 0u);
}

TEST(Sounds, LoopsWrapWithoutAClickAndStepsDiffer) {
  for (const SoundInfo& info : sound_list()) {
    if (!info.loop) continue;
    SCOPED_TRACE(std::string(info.name));
    const SoundClip clip = make_sound(info.name);
    ASSERT_GT(clip.samples.size(), 2u);
    EXPECT_TRUE(clip.loop);
    EXPECT_GE(clip.seconds(), 1.f);
    int largest_step = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
      largest_step = std::max(largest_step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    // When the clip repeats, its last sample is followed by its first. That jump may be no larger
    // than the largest one inside the clip: if that is 900, a seam of 901 fails.
    EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largest_step);
  }
  // The loop above skips sounds not marked as loops, so these three are checked by name in case
  // one loses its mark.
  for (const char* name : {"ambient_day", "ambient_night", "copter_loop"})
    EXPECT_TRUE(find_sound(name) && find_sound(name)->loop) << name;
  for (const char* name : {"ambient_day", "ambient_night"}) {
    const SoundClip ambience = make_sound(name);
    const auto [low, high] = std::minmax_element(ambience.samples.begin(), ambience.samples.end());
    EXPECT_LT(std::max(-int(*low), int(*high)), 12000) << name << " should stay in the background";
  }
  std::set<std::vector<int16_t>> steps;
  for (int n = 1; n <= 6; ++n) steps.insert(make_sound("step_" + std::to_string(n)).samples);
  EXPECT_EQ(steps.size(), 6u) << "the six footsteps should not all sound alike";
}

TEST(Sounds, WavHeaderDescribesSixteenBitMonoPcm) {
  const std::vector<uint8_t> wav = encode_wav({0, 1000, -1000}, 22050);
  ASSERT_EQ(wav.size(), 44u + 6u);
  auto u32 = [&](size_t at) {
    return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
           uint32_t(wav[at + 3]) << 24;
  };
  auto u16 = [&](size_t at) { return uint16_t(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size leaves out the first eight bytes, the tag and the size itself: 50 - 8 = 42 here.
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: 22050 samples of 2 bytes on one channel.
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(u32(40), 6u);
  EXPECT_EQ(int16_t(u16(46)), 1000);
  // Read unsigned, the stored value is 64536; the cast to int16_t turns it back into -1000.
  EXPECT_EQ(int16_t(u16(48)), -1000);
}

TEST(AssetWriter, TwoRunsWriteTheSameSmallSetOfFiles) {
  eng::test_support::ScratchDir first, second;
  ASSERT_TRUE(write_assets(first.path("assets")));
  ASSERT_TRUE(write_assets(second.path("assets")));
  uintmax_t total = 0;
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(first.path("assets"))) {
    if (!entry.is_regular_file()) continue;
    const auto relative = std::filesystem::relative(entry.path(), first.path("assets"));
    std::string a, b;
    ASSERT_TRUE(eng::read_file(entry.path().string(), a));
    ASSERT_TRUE(eng::read_file(second.path("assets") + "/" + relative.string(), b)) << relative;
    EXPECT_EQ(a, b) << relative << " differs between runs";
    total += a.size();
    ++files;
  }
  // One file for each sheet, sound and icon size, and one more besides. A new kind of output has
  // to be added to this sum.
  EXPECT_EQ(files, sprite_sheets().size() + sound_list().size() + kIconSizes.size() + 1);
  EXPECT_LT(total, 10u * 1024 * 1024);
  eng::Picture hero;
  ASSERT_TRUE(eng::load_png(first.path("assets/sprites/hero.png"), hero));
  EXPECT_EQ(hero.rgba, drawn_sheets().at("hero").rgba);
  // The icons lie as the desktop's icon theme wants them installed.
  EXPECT_EQ(icon_folder(48), "icons/hicolor/48x48/apps");
  for (int size : kIconSizes) {
    eng::Picture icon;
    const std::string path = first.path("assets/" + icon_folder(size) + "/grimstep.png");
    ASSERT_TRUE(eng::load_png(path, icon)) << path;
    EXPECT_EQ(icon.rgba, draw_icon(size).rgba) << size;
  }
}

// Drawn afresh at each size, the icon is still one picture: a rounded plate
// (clear corners, a covered middle) that looks the same at every size.
TEST(Icon, EverySizeIsTheSameRoundedPlate) {
  // The last size is taken as the largest, so kIconSizes has to stay in rising order.
  const eng::Picture largest = draw_icon(kIconSizes.back());
  for (int size : kIconSizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const eng::Picture icon = draw_icon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(icon.pixel(x, y).a, 0) << "corner " << x << ", " << y;
    EXPECT_TRUE(opaque(icon, size / 2, size / 2));
    // Each small pixel takes the large one under its centre. From 256 down to 48, x = 0 reads
    // column 2 and x = 47 reads column 253, so the index stays inside. At the largest size every
    // pixel maps to itself.
    eng::Picture shrunk = eng::Picture::filled(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        shrunk.set_pixel(x, y, largest.pixel((2 * x + 1) * largest.width / (2 * size),
                                             (2 * y + 1) * largest.height / (2 * size)));
    // Outlines stay one pixel wide at every size, so they weigh most at 48 px.
    EXPECT_LT(difference(icon, shrunk), 0.2) << "shrunk from " << largest.width;
  }
}

TEST(AssetWriter, ManifestListsEverySheetGridAndClip) {
  const eng::ContentValue manifest = eng::parse_content(asset_manifest(), "assets.json");
  const eng::ContentValue* sheets = manifest.find("sheets");
  const eng::ContentValue* sounds = manifest.find("sounds");
  ASSERT_TRUE(sheets && sounds);
  // The loops below pair entries with the lists by position, so the counts must agree first, and
  // the manifest must keep the lists' order.
  ASSERT_EQ(sheets->items.size(), sprite_sheets().size());
  ASSERT_EQ(sounds->items.size(), sound_list().size());
  for (size_t i = 0; i < sheets->items.size(); ++i) {
    const SheetInfo& s = sprite_sheets()[i];
    const eng::ContentValue& entry = sheets->items[i];
    EXPECT_EQ(entry.find("name")->s, s.name);
    EXPECT_EQ(entry.find("file")->s, "sprites/" + std::string(s.name) + ".png");
    EXPECT_EQ(entry.find("tiles")->items[0].number(), s.tiles_x);
    EXPECT_EQ(entry.find("tiles")->items[1].number(), s.tiles_y);
  }
  for (size_t i = 0; i < sounds->items.size(); ++i) {
    const eng::ContentValue& entry = sounds->items[i];
    EXPECT_EQ(entry.find("file")->s, "sounds/" + std::string(sound_list()[i].name) + ".wav");
    // The tolerance leaves room for a length written to the nearest millisecond.
    EXPECT_NEAR(entry.find("length")->number(), make_sound(sound_list()[i].name).seconds(), 0.001);
  }
}

}  // namespace
