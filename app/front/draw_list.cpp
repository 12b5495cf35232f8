#include "app/front/draw_list.h"

#include <algorithm>

namespace front {

namespace {

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }

void set_colour(SDL_Renderer* renderer, SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

void set_tint(SDL_Texture* texture, SDL_Color c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

void DrawList::begin(int width, int height) {
  width_ = width;
  height_ = height;
  commands_.clear();
  vertices_.clear();
}

void DrawList::clear(SDL_Color colour) {
  commands_.push_back({.op = Op::Clear, .colour = colour});
}

void DrawList::fill(const SDL_FRect& where, SDL_Color colour, SDL_BlendMode blend) {
  commands_.push_back({.op = Op::Fill, .blend = blend, .colour = colour, .where = where});
}

void DrawList::outline(const SDL_FRect& where, SDL_Color colour) {
  commands_.push_back({.op = Op::Outline, .blend = SDL_BLENDMODE_BLEND, .colour = colour, .where = where});
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& where, SDL_Color colour) {
  if (!texture) return;
  commands_.push_back({.op = Op::Copy,
                       .colour = colour,
                       .texture = texture,
                       .whole_texture = source == nullptr,
                       .source = source ? *source : SDL_Rect{},
                       .where = where});
}

void DrawList::triangles(SDL_Texture* texture, SDL_Color colour, std::span<const SDL_Vertex> vertices) {
  if (vertices.empty()) return;
  commands_.push_back({.op = Op::Triangles,
                       .colour = colour,
                       .texture = texture,
                       .first_vertex = static_cast<uint32_t>(vertices_.size()),
                       .vertex_count = static_cast<uint32_t>(vertices.size())});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void DrawList::play(SDL_Renderer* renderer) const {
  for (const Command& c : commands_) play(renderer, c);
}

void DrawList::play(SDL_Renderer* renderer, const Command& c) const {
  switch (c.op) {
    case Op::Clear:
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      set_colour(renderer, c.colour);
      SDL_RenderClear(renderer);
      return;
    case Op::Fill:
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
      set_colour(renderer, c.colour);
      SDL_RenderFillRectF(renderer, &c.where);
      return;
    case Op::Outline:
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
      set_colour(renderer, c.colour);
      SDL_RenderDrawRectF(renderer, &c.where);
      return;
    case Op::Copy:
      set_tint(c.texture, c.colour);
      SDL_RenderCopyF(renderer, c.texture, c.whole_texture ? nullptr : &c.source, &c.where);
      return;
    case Op::Triangles:
      if (c.texture) set_tint(c.texture, c.colour);
      SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.first_vertex, static_cast<int>(c.vertex_count),
                         nullptr, 0);
      return;
  }
}

bool DrawList::same(const Command& a, const Command& b) {
  return a.op == b.op && a.blend == b.blend && front::same(a.colour, b.colour) && a.texture == b.texture &&
         a.whole_texture == b.whole_texture && front::same(a.source, b.source) && front::same(a.where, b.where) &&
         a.vertex_count == b.vertex_count;
}

bool DrawList::same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return front::same(a.position, b.position) && front::same(a.color, b.color) &&
         front::same(a.tex_coord, b.tex_coord);
}

bool DrawList::same_picture(const DrawList& other) const {
  auto same_command = [](const Command& a, const Command& b) { return same(a, b); };
  auto same_vertex = [](const SDL_Vertex& a, const SDL_Vertex& b) { return same(a, b); };
  return width_ == other.width_ && height_ == other.height_ &&
         std::ranges::equal(commands_, other.commands_, same_command) &&
         std::ranges::equal(vertices_, other.vertices_, same_vertex);
}

}  // namespace front
