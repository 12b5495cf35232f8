#include "app/front/text_renderer.h"

#include <algorithm>
#include <utility>

namespace front {

namespace {

constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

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

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), font_path_(std::move(font_path)), ttf_ready_(TTF_Init() == 0) {}

TextRenderer::~TextRenderer() {
  texts_.clear();
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it == fonts_.end()) it = fonts_.emplace(pixel_size, FontPtr(TTF_OpenFont(font_path_.c_str(), pixel_size))).first;
  return it->second.get();
}

std::optional<TextRenderer::Rendered> TextRenderer::render(const std::string& text, int pixel_size,
                                                           int wrap_width, eng::TextAlign align) {
  if (text.empty() || !ttf_ready_) return std::nullopt;
  pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  wrap_width = std::max(wrap_width, 0);
  // Built in a kept buffer: a text already rendered costs no allocation.
  std::string& key = key_;
  key.clear();
  key.append(std::to_string(pixel_size)).append(1, ':').append(std::to_string(wrap_width)).append(1, ':');
  key.append(std::to_string(static_cast<int>(align))).append(1, ':').append(text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    return Rendered{it->second.texture.get(), it->second.width, it->second.height};
  }
  TTF_Font* f = font(pixel_size);
  if (!f) return std::nullopt;
  TTF_SetFontWrappedAlign(f, wrapped_align(align));
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrap_width)));
  if (!surface) return std::nullopt;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return std::nullopt;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  Cached& c = texts_[key];
  c = {std::move(texture), surface->w, surface->h, true};
  return Rendered{c.texture.get(), c.width, c.height};
}

void TextRenderer::end_frame() {
  std::erase_if(texts_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, cached] : texts_) cached.used = false;
}

}  // namespace front
