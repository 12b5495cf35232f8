#pragma once
// One frame's drawing as a list of plain commands, recorded before any of it
// reaches the renderer. Drawing and presenting a window's pixels is nearly
// all of a frame's cost, so a window compares the frame just recorded with
// the last one it showed and leaves an unchanged picture alone.
//
// Textures are compared by address: every texture a command names was drawn
// in the frame the list was recorded and lives until the caches' end of the
// following frame, so no new texture can take its address in between.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace front {

class DrawList {
 public:
  // Forgets the last frame's commands (keeping their memory) and starts one
  // of `width` x `height` pixels.
  void begin(int width, int height);

  // The whole target in one colour, unblended.
  void clear(SDL_Color colour);
  void fill(const SDL_FRect& where, SDL_Color colour, SDL_BlendMode blend);
  // A one-pixel frame along the inside of `where`, blended.
  void outline(const SDL_FRect& where, SDL_Color colour);
  // `source` of the texture (the whole of it without one), tinted by `colour`
  // and turned `angle` degrees clockwise about the middle of `where`.
  void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& where, SDL_Color colour,
            double angle = 0);
  // Triangles of three vertices each, textured or (without a texture) in
  // their colours; a texture is tinted by `colour` as a copy is.
  void triangles(SDL_Texture* texture, SDL_Color colour, std::span<const SDL_Vertex> vertices);

  // The commands after this one draw only inside `area` (anywhere without one).
  void clip(const SDL_Rect* area);

  // Draws the commands in their order, only inside `within` unless it is
  // empty (zero width).
  void play(SDL_Renderer* renderer, const SDL_Rect& within = {}) const;
  // The part of the picture where this list and `last` differ: the bounds
  // of every command that one draws and the other does not, within the
  // target; empty (zero width) when both draw the same picture.
  SDL_Rect changed_area(const DrawList& last) const;
  size_t size() const { return commands_.size(); }

 private:
  // How far ahead a comparison looks for the place where two lists meet again.
  static constexpr size_t kLookAhead = 16;
  enum class Op : uint8_t { Clear, Fill, Outline, Copy, Triangles, Clip };
  struct Command {
    Op op = Op::Clear;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color colour{};
    SDL_Texture* texture = nullptr;
    bool whole_texture = true;  // a Clip's: none, drawing anywhere
    SDL_Rect source{};          // a Clip's rectangle
    double angle = 0;
    SDL_FRect where{};
    uint32_t first_vertex = 0;
    uint32_t vertex_count = 0;
  };
  // Whether command i of this list draws what command j of `other` does.
  bool same(size_t i, const DrawList& other, size_t j) const;
  // The pixels command i may touch, unclipped.
  SDL_Rect bounds(size_t i) const;
  void play(SDL_Renderer* renderer, const Command& c, const SDL_Rect& within) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace front
