#include "app/front/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/front/colour.h"
#include "app/front/ui_painter.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"

namespace front {

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
// A copy neither tinted nor faded.
constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};

// The colour a material paints with: both colour slots, alpha included.
eng::Color material_colour(const eng::Material* m) {
  return m ? eng::multiply(m->colour(eng::Material::kColour), m->colour(eng::Material::kTint)) : kWhite;
}

// The sheet a renderer draws from: its material's main texture (skins swap
// it), else the renderer's own sheet.
const std::string& sheet_name(const eng::Renderer& r) {
  const eng::Material* m = r.shared_material();
  return m && !m->main_texture.empty() ? m->main_texture : r.sprite;
}

// Whether any of `r` is inside the screen; what is not costs no drawing.
bool on_screen(const SDL_FRect& r, const eng::Screen& s) {
  return r.x < static_cast<float>(s.width) && r.y < static_cast<float>(s.height) && r.x + r.w > 0 &&
         r.y + r.h > 0;
}

// Where a renderer's picture goes. A sprite faces the screen, centred on
// its object's projected position, so height lifts it up the screen; its
// height follows the z scale, which the squash-and-stretch wobble of the
// object's first child changes together with x. A ground quad lies flat
// and is foreshortened like the board.
SDL_FRect placement(const eng::Renderer& r, const eng::Camera& camera) {
  const eng::Object& o = *r.object();
  const eng::Vec3 p = o.position();
  const eng::Vec3 s = o.world_scale();
  const float half_w = r.size.x * std::abs(s.x) * 0.5f;
  const float half_d = r.size.y * std::abs(s.z) * 0.5f;
  if (r.shape == eng::Renderer::kQuad) {
    const eng::Vec2 a = camera.world_to_screen({p.x - half_w, p.y, p.z + half_d});
    const eng::Vec2 b = camera.world_to_screen({p.x + half_w, p.y, p.z - half_d});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  const float ppu = camera.pixels_per_unit();
  const eng::Vec2 c = camera.world_to_screen(p);
  return {c.x - half_w * ppu, c.y - half_d * ppu, 2 * half_w * ppu, 2 * half_d * ppu};
}

SDL_FRect to_frect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// Whole pixels with the edges rounded, so that neighbours meet without gaps.
SDL_Rect rounded(const SDL_FRect& r) {
  const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  return {x, y, static_cast<int>(std::lround(r.x + r.w)) - x, static_cast<int>(std::lround(r.y + r.h)) - y};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::string& asset_dir)
    : renderer_(renderer), textures_(renderer, asset_dir), text_(renderer) {}

void SceneRenderer::draw(eng::World& world) {
  record(world);
  show_frame();
  end_frame();
}

SDL_Rect SceneRenderer::draw_changes(eng::World& world, bool keeps_pixels) {
  record(world);
  const SDL_Rect whole{0, 0, world.screen().width, world.screen().height};
  const SDL_Rect changed = shown_valid_ ? frame_.changed_area(shown_) : whole;
  if (changed.w > 0) {
    show_frame(keeps_pixels ? changed : SDL_Rect{});
  } else {
    // Not drawn, this frame still makes the picture shown and stands for
    // it from now on, so the textures only the last frame drew may go.
    std::swap(frame_, shown_);
  }
  end_frame();
  return changed;
}

void SceneRenderer::draw_view(eng::World& world, const eng::Camera& camera) {
  frame_.begin(world.screen().width, world.screen().height);
  record_view(world, camera);
  frame_.play(renderer_);
  // The target no longer shows the last whole frame.
  shown_valid_ = false;
  end_frame();
}

void SceneRenderer::draw_ui_tree(eng::World& world, const eng::Object& root) {
  frame_.begin(world.screen().width, world.screen().height);
  frame_.clear({0, 0, 0, 255});
  front::draw_ui_tree(world, root, frame_, textures_, text_);
  frame_.play(renderer_);
  shown_valid_ = false;
  end_frame();
}

void SceneRenderer::record(eng::World& world) {
  frame_.begin(world.screen().width, world.screen().height);
  if (const eng::Camera* camera = eng::Camera::main(world))
    record_view(world, *camera);
  else
    frame_.clear({0, 0, 0, 255});
  draw_ui(world, frame_, textures_, text_);
  if (const eng::Camera* camera = eng::Camera::main(world)) draw_overlay_particles(world, *camera);
}

void SceneRenderer::record_view(eng::World& world, const eng::Camera& camera) {
  frame_.clear(to_sdl(camera.background));
  if (auto area = find_board(world)) draw_board(frame_, camera, world.materials(), *area);
  collect(world, camera);
  for (const Item& item : items_) draw_item(item, camera);
}

void SceneRenderer::show_frame(const SDL_Rect& area) {
  frame_.play(renderer_, area);
  std::swap(frame_, shown_);
  shown_valid_ = true;
}

void SceneRenderer::end_frame() {
  text_.end_frame();
  textures_.end_frame();
}

void SceneRenderer::collect(eng::World& world, const eng::Camera& camera) {
  items_.clear();
  for (const eng::Renderer* r : world.find_all<eng::Renderer>())
    if (r->visible && r->active_and_enabled())
      items_.push_back({camera.depth(r->object()->position()) + r->sort_offset,
                        r->shape == eng::Renderer::kQuad ? Item::Layer::Ground : Item::Layer::Standing,
                        Item::Kind::Sprite, r, 0, items_.size()});
  for (const eng::ParticleEmitter* e : world.find_all<eng::ParticleEmitter>()) {
    if (e->overlay) continue;
    const auto& particles = e->particles();
    for (size_t i = 0; i < particles.size(); ++i)
      items_.push_back({camera.depth(particles[i].position), e->ground ? Item::Layer::Stain : Item::Layer::Standing,
                        Item::Kind::Particle, e, i, items_.size()});
  }
  for (const eng::TextMesh* t : world.find_all<eng::TextMesh>())
    if (t->active_and_enabled() && !t->text.empty())
      items_.push_back({camera.depth(t->object()->position()), Item::Layer::Standing, Item::Kind::Label, t, 0,
                        items_.size()});
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
}

// A square with its corners cut, from three rectangles that do not overlap:
// round enough for a spark, and plain fills are the software renderer's
// cheapest blended drawing.
void SceneRenderer::draw_spark(const SDL_Rect& r, eng::Color colour) {
  const SDL_Color c = to_sdl(colour);
  const int cut = r.w / 4;
  if (cut == 0) {
    frame_.fill(to_frect(r), c, SDL_BLENDMODE_BLEND);
    return;
  }
  const SDL_Rect parts[] = {
      {r.x, r.y + cut, cut, r.h - 2 * cut},
      {r.x + cut, r.y, r.w - 2 * cut, r.h},
      {r.x + r.w - cut, r.y + cut, cut, r.h - 2 * cut},
  };
  for (const SDL_Rect& part : parts) frame_.fill(to_frect(part), c, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::draw_overlay_particles(eng::World& world, const eng::Camera& camera) {
  for (const eng::ParticleEmitter* e : world.find_all<eng::ParticleEmitter>())
    if (e->overlay)
      for (const eng::Particle& p : e->particles()) draw_particle(*e, p, camera);
}

void SceneRenderer::draw_particle(const eng::ParticleEmitter& e, const eng::Particle& p, const eng::Camera& camera) {
  const float half = e.size_of(p) * 0.5f;
  const float ppu = camera.pixels_per_unit();
  SDL_FRect dst;
  if (e.ground) {
    // Lies on the floor (whatever height it was sent from), foreshortened
    // like the board.
    const eng::Vec2 a = camera.world_to_screen({p.position.x - half, 0, p.position.z + half});
    const eng::Vec2 b = camera.world_to_screen({p.position.x + half, 0, p.position.z - half});
    dst = {a.x, a.y, b.x - a.x, b.y - a.y};
  } else {
    dst = {0, 0, 2 * half * ppu, 2 * half * ppu};
    eng::Vec2 c;
    if (e.overlay) {
      // Over the screens a burst plays around the screen's middle, by each
      // particle's way from the emitter: across and up.
      const eng::Screen& screen = camera.world().screen();
      const eng::Vec3 from = p.position - e.object()->position();
      c = {screen.width * 0.5f + from.x * ppu, screen.height * 0.5f - from.y * ppu};
    } else {
      c = camera.world_to_screen(p.position);
    }
    dst.x = c.x - dst.w * 0.5f;
    dst.y = c.y - dst.h * 0.5f;
  }
  if (!on_screen(dst, camera.world().screen())) return;
  const eng::Color colour = e.colour_of(p);
  if (e.sprite.empty()) {
    draw_spark(rounded(dst), colour);
    return;
  }
  const SheetTexture& sheet = textures_.sheet(e.sprite);
  const eng::Vec2 tile{1.0f / static_cast<float>(std::max(e.frames, 1)), 1.0f / static_cast<float>(std::max(e.variants, 1))};
  const eng::Vec2 offset{static_cast<float>(e.frame_of(p)) * tile.x, 1 - static_cast<float>(p.variant + 1) * tile.y};
  const SDL_Rect src = tile_rect(sheet, offset, tile, false);
  const SDL_Rect whole = rounded(dst);
  if (textures_.fits_tiles()) {
    // Fading particles take a new colour every frame: coarse steps keep the
    // fitted tiles few.
    SDL_Color stepped = to_sdl(colour);
    for (uint8_t* channel : {&stepped.r, &stepped.g, &stepped.b, &stepped.a})
      *channel = static_cast<uint8_t>(*channel / 16 * 17);
    if (SDL_Texture* fitted = textures_.fitted_tile(e.sprite, false, src, whole.w, whole.h, stepped)) {
      frame_.copy(fitted, nullptr, to_frect(whole), kOpaqueWhite);
      return;
    }
  }
  frame_.copy(sheet.picture, &src, dst, to_sdl(colour));
}

void SceneRenderer::draw_item(const Item& item, const eng::Camera& camera) {
  const eng::Screen& screen = camera.world().screen();
  switch (item.kind) {
    case Item::Kind::Sprite: {
      const auto& r = *static_cast<const eng::Renderer*>(item.source);
      const eng::Color colour = material_colour(r.shared_material());
      const SDL_FRect dst = placement(r, camera);
      if (colour.a <= 0 || !on_screen(dst, screen)) return;
      const std::string& name = sheet_name(r);
      if (name.empty()) {
        frame_.fill(dst, to_sdl(colour), SDL_BLENDMODE_BLEND);
        return;
      }
      const SheetTexture& sheet = textures_.sheet(name);
      const bool mirrored = r.object()->world_scale().x < 0;
      const SDL_Rect src = material_tile(sheet, r.shared_material(), r.tiles, mirrored);
      if (textures_.fits_tiles()) {
        const SDL_Rect whole = rounded(dst);
        if (SDL_Texture* fitted = textures_.fitted_tile(name, mirrored, src, whole.w, whole.h, to_sdl(colour))) {
          frame_.copy(fitted, nullptr, to_frect(whole), kOpaqueWhite);
          return;
        }
      }
      frame_.copy(mirrored ? sheet.mirrored : sheet.picture, &src, dst, to_sdl(colour));
      return;
    }
    case Item::Kind::Particle: {
      const auto& e = *static_cast<const eng::ParticleEmitter*>(item.source);
      draw_particle(e, e.particles()[item.particle], camera);
      return;
    }
    case Item::Kind::Label: {
      const auto& t = *static_cast<const eng::TextMesh*>(item.source);
      // One world unit of line height per unit of character size.
      const int pixels = static_cast<int>(std::lround(t.character_size * camera.pixels_per_unit()));
      const auto text = text_.render(t.text, pixels, 0, t.alignment);
      if (!text) return;
      const eng::Vec2 c = camera.world_to_screen(t.object()->position());
      const SDL_FRect dst{c.x - text->width * 0.5f, c.y - text->height * 0.5f, static_cast<float>(text->width),
                          static_cast<float>(text->height)};
      frame_.copy(text->texture, nullptr, dst, to_sdl(t.colour));
      return;
    }
  }
}

}  // namespace front
