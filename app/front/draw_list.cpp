/*
 * Records a frame's drawing as a list of commands, which can then be replayed on a renderer or
 * compared with the previous frame's list. A frame starts with begin, after which the recording
 * calls append in painting order. changed_area finds the rectangle in which two lists may differ,
 * and play can be limited to that rectangle. Triangle commands share one vertex array and refer to
 * their part of it by index.
 */
#include "app/front/draw_list.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }
bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return same(a.position, b.position) && same(a.color, b.color) && same(a.tex_coord, b.tex_coord);
}

void set_colour(SDL_Renderer* renderer, SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

void set_tint(SDL_Texture* texture, SDL_Color c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

// Both arrays are emptied together because triangle commands index into the vertices. The size is
// kept for bounds and changed_area.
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

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& where, SDL_Color colour,
                    double angle) {
  // A null texture records nothing. Otherwise the bare pointer is stored, so the texture must
  // outlive every replay, and comparing lists looks at the pointer, not the pixels.
  if (!texture) return;
  commands_.push_back({.op = Op::Copy,
                       .colour = colour,
                       .texture = texture,
                       .whole_texture = source == nullptr,
                       .source = source ? *source : SDL_Rect{},
                       .angle = angle,
                       .where = where});
}

void DrawList::clip(const SDL_Rect* area) {
  // The texture fields are reused here: whole_texture means that clipping ends, and source holds
  // the clip area.
  commands_.push_back({.op = Op::Clip, .whole_texture = area == nullptr, .source = area ? *area : SDL_Rect{}});
}

void DrawList::triangles(SDL_Texture* texture, SDL_Color colour, std::span<const SDL_Vertex> vertices) {
  // Leaving out empty lists lets bounds read the first vertex of a triangle command without
  // checking.
  if (vertices.empty()) return;
  commands_.push_back({.op = Op::Triangles,
                       .colour = colour,
                       .texture = texture,
                       .first_vertex = static_cast<uint32_t>(vertices_.size()),
                       .vertex_count = static_cast<uint32_t>(vertices.size())});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

// A `within` of zero width means no limit. The clip is removed at the end so that a recorded one
// does not affect later drawing.
void DrawList::play(SDL_Renderer* renderer, const SDL_Rect& within) const {
  SDL_RenderSetClipRect(renderer, within.w > 0 ? &within : nullptr);
  for (const Command& c : commands_) play(renderer, c, within);
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::play(SDL_Renderer* renderer, const Command& c, const SDL_Rect& within) const {
  switch (c.op) {
    case Op::Clear:
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      set_colour(renderer, c.colour);
      // Clearing would ignore the clip of a partial redraw.
      if (SDL_RenderIsClipEnabled(renderer))
        SDL_RenderFillRect(renderer, nullptr);
      else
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
      if (c.angle != 0)
        SDL_RenderCopyExF(renderer, c.texture, c.whole_texture ? nullptr : &c.source, &c.where, c.angle, nullptr,
                          SDL_FLIP_NONE);
      else
        SDL_RenderCopyF(renderer, c.texture, c.whole_texture ? nullptr : &c.source, &c.where);
      return;
    case Op::Triangles:
      // Without a texture the command's colour is not used, and the vertices' own colours paint
      // the shape.
      if (c.texture) set_tint(c.texture, c.colour);
      SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.first_vertex, static_cast<int>(c.vertex_count),
                         nullptr, 0);
      return;
    case Op::Clip: {
      if (c.whole_texture) {
        // Ending a recorded clip falls back to the redraw area, not the whole target; otherwise
        // later commands would paint outside a partial redraw.
        SDL_RenderSetClipRect(renderer, within.w > 0 ? &within : nullptr);
        return;
      }
      SDL_Rect area = c.source;
      // An empty meeting still clips: it leaves nothing to draw.
      if (within.w > 0 && !SDL_IntersectRect(&area, &within, &area)) area = {0, 0, 0, 0};
      SDL_RenderSetClipRect(renderer, &area);
      return;
    }
  }
}

// The first vertex's index is deliberately not compared: it shifts when earlier commands come or
// go, although the shape itself is unchanged.
bool DrawList::same(size_t i, const DrawList& other, size_t j) const {
  const Command& a = commands_[i];
  const Command& b = other.commands_[j];
  if (a.op != b.op || a.blend != b.blend || !front::same(a.colour, b.colour) || a.texture != b.texture ||
      a.whole_texture != b.whole_texture || !front::same(a.source, b.source) || !front::same(a.where, b.where) ||
      a.angle != b.angle || a.vertex_count != b.vertex_count)
    return false;
  for (uint32_t v = 0; v < a.vertex_count; ++v)
    if (!front::same(vertices_[a.first_vertex + v], other.vertices_[b.first_vertex + v])) return false;
  return true;
}

SDL_Rect DrawList::bounds(size_t i) const {
  const Command& c = commands_[i];
  // A clip that differs changes what every command after it leaves, inside
  // the clip and out.
  if (c.op == Op::Clear || c.op == Op::Clip) return {0, 0, width_, height_};
  SDL_FRect box = c.where;
  if (c.angle != 0) {
    // Turned about its middle, a picture stays within the circle through its corners.
    const float radius = std::hypot(box.w, box.h) * 0.5f;
    // A 30 by 40 picture has a diagonal of 50, so its box becomes a 50 by 50 square about the same
    // middle, whatever the angle.
    box = {box.x + box.w * 0.5f - radius, box.y + box.h * 0.5f - radius, 2 * radius, 2 * radius};
  }
  if (c.op == Op::Triangles) {
    float left = vertices_[c.first_vertex].position.x, right = left;
    float top = vertices_[c.first_vertex].position.y, bottom = top;
    for (uint32_t v = 1; v < c.vertex_count; ++v) {
      const SDL_FPoint p = vertices_[c.first_vertex + v].position;
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    box = {left, top, right - left, bottom - top};
  }
  // A pixel of margin for the renderers' rounding of fractional edges.
  const int x = static_cast<int>(std::floor(box.x)) - 1, y = static_cast<int>(std::floor(box.y)) - 1;
  // For a box from 10.3 to 14.8, x is 9 and the right edge 16, giving a width of 7.
  return {x, y, static_cast<int>(std::ceil(box.x + box.w)) + 1 - x, static_cast<int>(std::ceil(box.y + box.h)) + 1 - y};
}

// A result of zero width means that nothing differs. play reads the same value as no limit, so a
// caller has to tell the two apart before replaying.
SDL_Rect DrawList::changed_area(const DrawList& last) const {
  const SDL_Rect target{0, 0, width_, height_};
  if (width_ != last.width_ || height_ != last.height_) return target;
  SDL_Rect area{0, 0, 0, 0};
  auto add = [&](SDL_Rect r) {
    // Parts off the target are cut away, and a change wholly outside it adds nothing.
    if (!SDL_IntersectRect(&r, &target, &r)) return;
    // Every rectangle that gets here has a width, so zero can only mean that none was added yet.
    // The result is one rectangle, so two small changes in opposite corners cover nearly the whole
    // target.
    if (area.w == 0)
      area = r;
    else
      SDL_UnionRect(&area, &r, &area);
  };
  // Outside the bounds of the commands that differ, both lists leave the
  // same pixels. The lists are walked side by side; where they part, a
  // short look ahead tells commands only one of them has (a spark born or
  // gone) from commands that changed in place (a spark that flew on).
  const size_t n = commands_.size(), m = last.commands_.size();
  size_t i = 0, j = 0;
  auto found_ahead = [&](auto matches) {
    // The count starts at 1 so that 0 is free to mean no match, and the nearest match wins.
    for (size_t k = 1; k <= kLookAhead; ++k)
      if (matches(k)) return k;
    return size_t{0};
  };
  while (i < n && j < m) {
    if (same(i, last, j)) {
      ++i, ++j;
      continue;
    }
    // With A B C now and A C before, the walk parts at B against C. Looking one ahead here finds
    // C, so only B's bounds are added and the lists are in step again.
    const size_t only_here = found_ahead([&](size_t k) { return i + k < n && same(i + k, last, j); });
    const size_t only_there = found_ahead([&](size_t k) { return j + k < m && same(i, last, j + k); });
    // The shorter skip is taken, since it leaves fewer commands unmatched; a tie skips in this
    // list.
    if (only_here && (!only_there || only_here <= only_there)) {
      for (const size_t end = i + only_here; i < end; ++i) add(bounds(i));
    } else if (only_there) {
      for (const size_t end = j + only_there; j < end; ++j) add(last.bounds(j));
    } else {
      // Both places are added: the old one has to be painted over and the new one drawn.
      add(bounds(i++));
      add(last.bounds(j++));
    }
  }
  // One list has run out by now, so whatever remains in the other has no partner and counts as
  // changed.
  for (; i < n; ++i) add(bounds(i));
  for (; j < m; ++j) add(last.bounds(j));
  return area;
}

}  // namespace front
