/*
 * Turns strings into textures with SDL_ttf and keeps them under a key made of everything that
 * shapes them. On a miss, render() draws a plain text in one call or has render_marked() put a
 * marked one together run by run, then uploads the result. The textures it returns belong to the
 * cache, and end_frame() frees those not asked for since its last call. Fonts stay open, one per
 * pixel size, until the renderer goes.
 */
#include "app/front/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/text_markup.h"

namespace front {

namespace {

// Sizes are clamped to this range before they reach font(), which also bounds the fonts kept open
// to 397.
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

// Only the column matters here; the upper, middle or lower part of the alignment has no bearing on
// lines within the texture.
int wrapped_align(eng::TextAlign align) {
  switch (align) {
    case eng::TextAlign::UpperCenter:
    case eng::TextAlign::MiddleCenter:
    case eng::TextAlign::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
    case eng::TextAlign::UpperRight:
    case eng::TextAlign::MiddleRight:
    case eng::TextAlign::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
  }
}

// Clamping first keeps the cast in range; 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path)), ttf_ready_(TTF_Init() == 0) {}

// Fonts must be closed before TTF_Quit, but members are destroyed after this body, so they are
// cleared by hand. The SDL renderer must still exist for the textures.
TextRenderer::~TextRenderer() {
  texts_.clear();
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

// A font that fails to open is stored as null, so the file is not tried again for that size.
TTF_Font* TextRenderer::font(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it == fonts_.end()) it = fonts_.emplace(pixel_size, FontPtr(TTF_OpenFont(font_path_.c_str(), pixel_size))).first;
  return it->second.get();
}

std::optional<TextRenderer::Rendered> TextRenderer::render(const std::string& text, int pixel_size,
                                                           int wrap_width, eng::TextAlign align,
                                                           float pixels_per_unit) {
  if (text.empty() || !ttf_ready_) return std::nullopt;
  // Clamped before the key is built, so sizes 1 and 4 share one texture. A negative wrap width
  // would turn huge in the Uint32 cast below.
  pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  wrap_width = std::max(wrap_width, 0);
  // Built in a kept buffer: a text already rendered costs no allocation.
  // The scale sizes a marked text's runs, so two labels of one pixel size
  // but different scales draw apart.
  std::string& key = key_;
  // The text goes last, so a ':' inside it cannot blur the fields. Size 24, no wrapping, alignment
  // value 0 and scale 1 make "24:0:0:1.000000:Hi".
  key.clear();
  key.append(std::to_string(pixel_size)).append(1, ':').append(std::to_string(wrap_width)).append(1, ':');
  key.append(std::to_string(static_cast<int>(align))).append(1, ':');
  key.append(std::to_string(pixels_per_unit)).append(1, ':').append(text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    return Rendered{it->second.texture.get(), it->second.width, it->second.height};
  }
  SurfacePtr surface;
  if (eng::has_markup(text)) {
    surface = render_marked(text, pixel_size, align, pixels_per_unit);
  } else {
    TTF_Font* f = font(pixel_size);
    if (!f) return std::nullopt;
    // The alignment is a setting of the font, which all texts of this size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(f, wrapped_align(align));
    surface.reset(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 static_cast<Uint32>(wrap_width)));
  }
  if (!surface) return std::nullopt;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return std::nullopt;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // key_ still holds this text's key, since font() and render_marked() leave it alone. Failures
  // returned above are not stored and are tried again on the next call.
  Cached& c = texts_[key];
  c = {std::move(texture), surface->w, surface->h, true};
  return Rendered{c.texture.get(), c.width, c.height};
}

// Works in two passes: the first renders the runs and measures the lines, the second copies them
// onto a surface of the size found.
SurfacePtr TextRenderer::render_marked(const std::string& text, int pixel_size, eng::TextAlign align,
                                       float pixels_per_unit) {
  struct Piece {
    SurfacePtr surface;
    int ascent = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;  // descent below the baseline, as a positive height
  };
  TTF_Font* base = font(pixel_size);
  if (!base || pixels_per_unit <= 0) return nullptr;
  std::vector<Line> lines;
  int width = 0, height = 0;
  // The size is passed in font units, as run.size is: 24 pixels at 2 per unit go in as 12, and a
  // run of size 20 comes out at 40 pixels.
  for (const eng::MarkedLine& marked : eng::parse_markup(text, static_cast<float>(pixel_size) / pixels_per_unit)) {
    Line line;
    // An empty line, or one of small runs only, is still a line of the text's size.
    line.ascent = TTF_FontAscent(base);
    line.descent = -TTF_FontDescent(base);
    for (const eng::TextRun& run : marked) {
      const int run_pixels =
          std::clamp(static_cast<int>(std::lround(run.size * pixels_per_unit)), kMinPixelSize, kMaxPixelSize);
      TTF_Font* f = font(run_pixels);
      if (!f) continue;
      const eng::Color c = run.colour.value_or(eng::Color{});
      SurfacePtr piece(TTF_RenderUTF8_Blended(f, run.text.c_str(),
                                              SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)}));
      if (!piece) continue;
      line.width += piece->w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      line.descent = std::max(line.descent, -TTF_FontDescent(f));
      line.pieces.push_back({std::move(piece), TTF_FontAscent(f)});
    }
    width = std::max(width, line.width);
    height += line.ascent + line.descent;
    lines.push_back(std::move(line));
  }
  // A text of nothing but empty lines has height but no width, and draws nothing.
  if (width <= 0 || height <= 0) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  // Relies on TextAlign listing its values in rows of three, left to right, from 0.
  const int column = static_cast<int>(align) % 3;  // left, centre, right
  int top = 0;
  for (Line& line : lines) {
    // The spare width times 0, 1 or 2, halved: 40 spare pixels start the line at 0, 20 or 40.
    int x = (width - line.width) * column / 2;
    for (Piece& piece : line.pieces) {
      // Runs stand on one baseline and never overlap, so each is copied as it is.
      SDL_SetSurfaceBlendMode(piece.surface.get(), SDL_BLENDMODE_NONE);
      // The baseline lies line.ascent below `top`; a run of ascent 10 in a line of ascent 20
      // starts 10 pixels down.
      SDL_Rect at{x, top + line.ascent - piece.ascent, piece.surface->w, piece.surface->h};
      SDL_BlitSurface(piece.surface.get(), nullptr, out.get(), &at);
      x += piece.surface->w;
    }
    top += line.ascent + line.descent;
  }
  return out;
}

// Erasing comes before the marks are cleared; the other way round would drop the whole cache. New
// entries start as used, so they outlive the frame that made them.
void TextRenderer::end_frame() {
  std::erase_if(texts_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, cached] : texts_) cached.used = false;
}

}  // namespace front
