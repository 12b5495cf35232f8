#pragma once
// Text drawn with TrueType fonts: one font per pixel size, and each text
// rendered once into a white texture that draws tint it. A text not drawn
// for a whole frame is let go, so changing counters do not pile up.

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/front/sdl_ptr.h"
#include "engine/ui_widgets.h"

namespace front {

// DejaVu Sans from fonts-dejavu-core.
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextRenderer {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;  // white; set its colour before drawing
    int width = 0;
    int height = 0;
  };

  explicit TextRenderer(SDL_Renderer* renderer, std::string font_path = kDefaultFontPath);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The text at `pixel_size`, broken into lines no wider than `wrap_width`
  // (0: only at line breaks) and aligned within them as `align` says;
  // nothing for an empty text or when the font cannot be read. A text with
  // size or colour markup is drawn as its tags say (sizes in font units,
  // `pixels_per_unit` pixels each) and breaks only at its line breaks; its
  // coloured runs are tinted by the draw colour like the rest.
  std::optional<Rendered> render(const std::string& text, int pixel_size, int wrap_width,
                                 eng::TextAlign align, float pixels_per_unit = 1);
  // Frees the texts that were not asked for since the last call.
  void end_frame();

 private:
  struct Cached {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    bool used = true;
  };
  TTF_Font* font(int pixel_size);
  // The runs of a marked text, line by line, on one surface.
  SurfacePtr render_marked(const std::string& text, int pixel_size, eng::TextAlign align,
                           float pixels_per_unit);

  SDL_Renderer* renderer_;
  std::string font_path_;
  bool ttf_ready_ = false;
  std::map<int, FontPtr> fonts_;
  std::unordered_map<std::string, Cached> texts_;
  std::string key_;  // the key of the text being asked for
};

}  // namespace front
