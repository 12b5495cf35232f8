#pragma once
// Pieces that many sprites share: ground shadows, stars and bursts, simple
// glyphs, and the last step of every sprite (outline, then onto the tile).

#include "tools/asset_gen/canvas.h"

namespace grimstep::assets {

// A soft dark ellipse on the ground under an object.
void ground_shadow(Canvas& tile, float cx, float cy, float rx, float ry, float strength = 0.32f);

// Outlines the art and lays it on the tile.
void finish(Canvas& tile, Canvas art);

// A star with `points` spikes between radius `inner` and `outer`, turned by
// `degrees`.
void star(Canvas& c, Point centre, float outer, float inner, int points, Colour colour,
          float degrees = 0);

// A little four-pointed glint.
void sparkle(Canvas& c, Point centre, float size, Colour colour);

// Glyphs drawn with strokes inside a box of `size` pixels whose top left is
// `at`.
void glyph_plus(Canvas& c, Point at, float size, float stroke, Colour colour);
void glyph_arrow_up(Canvas& c, Point at, float size, Colour colour);
void glyph_question(Canvas& c, Point at, float size, float stroke, Colour colour);
void glyph_exclamation(Canvas& c, Point at, float size, float stroke, Colour colour);
void glyph_h(Canvas& c, Point at, float size, float stroke, Colour colour);
void glyph_z(Canvas& c, Point at, float size, float stroke, Colour colour);
void glyph_bolt(Canvas& c, Point at, float size, Colour colour);

// Point on a circle of radius r at `degrees` (0 = right, clockwise on screen).
Point on_circle(Point centre, float r, float degrees);

}  // namespace grimstep::assets
