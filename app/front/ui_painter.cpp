#include "app/front/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/front/colour.h"
#include "app/front/draw_list.h"
#include "app/front/text_renderer.h"
#include "app/front/textures.h"
#include "engine/material.h"
#include "engine/platform.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"

namespace front {

namespace {

constexpr float kRadialStepDegrees = 10;
// The ring around the button the keys (or a gamepad) have chosen: how far
// outside the button it starts and how wide it is, in pixels.
constexpr float kFocusRingGap = 3;
constexpr int kFocusRingWidth = 3;
constexpr SDL_Color kFocusRingColour{255, 224, 120, 255};

struct Painter {
  eng::World& world;
  DrawList& out;
  TextureCache& textures;
  TextRenderer& text;
  std::optional<SDL_Rect> clip;  // the masks' meeting, drawn within

  void draw_tree(const eng::Object& o) {
    if (!o.active_in_hierarchy()) return;
    draw_object(o);
    const auto* rt = o.get_component<eng::RectTransform>();
    const bool masks = rt && o.get_component<eng::RectMask>();
    const std::optional<SDL_Rect> outer_clip = clip;
    if (masks) {
      const eng::Rect r = rt->screen_rect();
      SDL_Rect inner{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                     static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
      // Outside the outer mask nothing shows. A missed intersection leaves a
      // rectangle of negative size, which only the software renderer reads
      // as empty: GL's scissor refuses it and keeps clipping to the last one.
      if (outer_clip && !SDL_IntersectRect(&inner, &*outer_clip, &inner)) inner = {};
      clip = inner;
      out.clip(&inner);
    }
    for (size_t i = 0; i < o.child_count(); ++i) draw_tree(*o.child(i));
    if (masks) {
      clip = outer_clip;
      out.clip(clip ? &*clip : nullptr);
    }
    draw_focus_ring(o);
  }

  // Without a pointer a player must see where Return goes: the chosen
  // button wears a ring, drawn over its own labels.
  void draw_focus_ring(const eng::Object& o) {
    const auto* button = o.get_component<eng::Button>();
    const auto* rt = o.get_component<eng::RectTransform>();
    if (!button || !rt || !button->selected() || !button->can_click()) return;
    const eng::Rect r = rt->screen_rect();
    for (int i = 0; i < kFocusRingWidth; ++i) {
      const float gap = kFocusRingGap + static_cast<float>(i);
      out.outline({r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap}, kFocusRingColour);
    }
  }

  void draw_object(const eng::Object& o) {
    const auto* rt = o.get_component<eng::RectTransform>();
    const auto* button = o.get_component<eng::Button>();
    const eng::Color tint = button && button->enabled() ? button->tint() : eng::Color{1, 1, 1, 1};
    for (size_t i = 0; i < o.component_count(); ++i) {
      const eng::Component* c = o.component(i);
      if (!c->enabled() || c->destroy_pending()) continue;
      if (const auto* image = dynamic_cast<const eng::Image*>(c)) {
        if (o.name() == kFadeOverlayName)
          draw_image(*image, full_screen(), tint);
        else if (rt)
          draw_image(*image, to_frect(rt->screen_rect()), tint, o.local_rotation().z, o.world_scale().x < 0);
      } else if (const auto* label = dynamic_cast<const eng::Text*>(c); label && rt) {
        draw_text(*label, *rt, tint);
      }
    }
  }

  SDL_FRect full_screen() const {
    return {0, 0, static_cast<float>(world.screen().width), static_cast<float>(world.screen().height)};
  }

  static SDL_FRect to_frect(const eng::Rect& r) { return {r.x, r.y, r.width, r.height}; }

  // `turn`: the element's rotation about the screen axis, in degrees
  // counterclockwise (a pressed d-pad arm's highlight); whole pictures only.
  // A negative x scale mirrors the picture (a hero turned the other way).
  void draw_image(const eng::Image& image, SDL_FRect dst, eng::Color tint, float turn = 0, bool mirrored = false) {
    const eng::Color colour = eng::multiply(image.colour, tint);
    const float fill = eng::clamp01(image.fill_amount);
    if (colour.a <= 0 || fill <= 0 || dst.w <= 0 || dst.h <= 0) return;
    if (image.sprite.empty()) {
      draw_filled(nullptr, {0, 0, 1, 1}, dst, to_sdl(colour), fill, image.fill_method);
      return;
    }
    // The tile of an image's sheet is kept in the shared material of the
    // sheet's name, where sheet animations write it.
    const eng::Material* material = world.materials().get(image.sprite);
    const std::string& name = material && !material->main_texture.empty() ? material->main_texture : image.sprite;
    const SheetTexture& sheet =
        material && material->picture ? textures.picture_sheet(*material) : textures.sheet(name);
    const SDL_Rect src = material_tile(sheet, material, {1, 1}, mirrored);
    if (image.preserve_aspect) dst = fitted(dst, static_cast<float>(src.w) / static_cast<float>(src.h));
    SDL_Texture* picture = mirrored ? sheet.mirrored : sheet.picture;
    if (turn != 0 && fill >= 1) {
      out.copy(picture, &src, dst, to_sdl(colour), -turn);
      return;
    }
    draw_filled(picture, src, dst, to_sdl(colour), fill, image.fill_method);
  }

  static SDL_FRect fitted(SDL_FRect box, float aspect) {
    if (box.w / box.h > aspect) {
      const float w = box.h * aspect;
      return {box.x + (box.w - w) * 0.5f, box.y, w, box.h};
    }
    const float h = box.w / aspect;
    return {box.x, box.y + (box.h - h) * 0.5f, box.w, h};
  }

  // Draws the part `fill` of the picture (the texture's `src` tinted by
  // `colour`, or a plain rectangle of `colour` without a texture): from the
  // left, from the bottom, or clockwise from the top.
  void draw_filled(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst, SDL_Color colour, float fill,
                   eng::FillMethod method) {
    if (method == eng::FillMethod::Radial && fill < 1) return draw_radial(texture, src, dst, colour, fill);
    if (method == eng::FillMethod::Horizontal) {
      dst.w *= fill;
      src.w = std::max(1, static_cast<int>(std::lround(src.w * fill)));
    } else if (method == eng::FillMethod::Vertical) {
      const float cut = dst.h * (1 - fill);
      dst.y += cut;
      dst.h -= cut;
      const int src_h = std::max(1, static_cast<int>(std::lround(src.h * fill)));
      src.y += src.h - src_h;
      src.h = src_h;
    }
    if (texture)
      out.copy(texture, &src, dst, colour);
    else
      out.fill(dst, colour, SDL_BLENDMODE_BLEND);
  }

  // A fan of triangles from the centre; the rectangle's corners are among
  // its points so that the edges stay straight.
  void draw_radial(SDL_Texture* texture, SDL_Rect src, SDL_FRect dst, SDL_Color colour, float fill) {
    const float end = fill * 360;
    std::vector<float> angles;
    for (float a = 0; a < end; a += kRadialStepDegrees) angles.push_back(a);
    const float corner = std::atan2(dst.w, dst.h) * 180 / std::numbers::pi_v<float>;
    for (float a : {corner, 180 - corner, 180 + corner, 360 - corner})
      if (a < end) angles.push_back(a);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());

    int tex_w = 1, tex_h = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tex_w, &tex_h);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    auto vertex = [&](float x, float y) {
      const float u = (src.x + (x - dst.x) / dst.w * src.w) / tex_w;
      const float v = (src.y + (y - dst.y) / dst.h * src.h) / tex_h;
      return SDL_Vertex{{x, y}, colour, {u, v}};
    };
    // The point of the rectangle's edge seen from the centre at `degrees`
    // clockwise from straight up.
    auto edge = [&](float degrees) {
      const float r = degrees * std::numbers::pi_v<float> / 180;
      const float dx = std::sin(r), dy = -std::cos(r);
      const float t = std::min(std::abs(dx) > 1e-6f ? dst.w * 0.5f / std::abs(dx) : 1e9f,
                               std::abs(dy) > 1e-6f ? dst.h * 0.5f / std::abs(dy) : 1e9f);
      return vertex(cx + dx * t, cy + dy * t);
    };
    std::vector<SDL_Vertex> triangles;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
      triangles.push_back(vertex(cx, cy));
      triangles.push_back(edge(angles[i]));
      triangles.push_back(edge(angles[i + 1]));
    }
    out.triangles(texture, colour, triangles);
  }

  void draw_text(const eng::Text& label, const eng::RectTransform& rt, eng::Color tint) {
    const eng::Color colour = eng::multiply(label.colour, tint);
    if (colour.a <= 0) return;
    const eng::Rect box = rt.screen_rect();
    // Scaled groups (opening animations) scale their letters too.
    const eng::Vec2 unscaled = rt.size();
    const float scale = unscaled.y > 0 ? box.height / unscaled.y : 1;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(label.font_size) * scale));
    const int wrap = label.wrap ? static_cast<int>(box.width) : 0;
    const auto rendered = text.render(label.text, pixels, wrap, label.alignment, scale);
    if (!rendered) return;
    const int align = static_cast<int>(label.alignment);
    const float column = static_cast<float>(align % 3) * 0.5f;  // left, centre, right
    const float row = static_cast<float>(align / 3) * 0.5f;     // upper, middle, lower
    const auto w = static_cast<float>(rendered->width), h = static_cast<float>(rendered->height);
    const SDL_FRect dst{box.x + (box.width - w) * column, box.y + (box.height - h) * row, w, h};
    out.copy(rendered->texture, nullptr, dst, to_sdl(colour));
  }
};

}  // namespace

void draw_ui_tree(eng::World& world, const eng::Object& root, DrawList& out, TextureCache& textures,
                  TextRenderer& text) {
  Painter painter{world, out, textures, text, {}};
  painter.draw_tree(root);
}

void draw_ui(eng::World& world, DrawList& out, TextureCache& textures, TextRenderer& text) {
  Painter painter{world, out, textures, text, {}};
  for (size_t s = 0; s < world.scene_count(); ++s) {
    const eng::Scene& scene = *world.scene(s);
    for (size_t i = 0; i < scene.root_count(); ++i) painter.draw_tree(*scene.root(i));
  }
}

}  // namespace front
