/*
 * Builds shadows, stars and glyphs from the polygon, line, rect and ellipse calls of Canvas, all
 * blended over what the canvas already holds. Glyph corners are fractions of the box size, so one
 * shape serves many sizes. Art that needs an edge is drawn on its own canvas and passed to
 * finish(), which outlines it before it meets the tile.
 */
#include "tools/asset_gen/art_parts.h"

#include <cmath>
#include <vector>

namespace grimstep::assets {

// Screen y grows downwards, so 90 degrees lies straight below the centre and -90 straight above.
Point on_circle(Point centre, float r, float degrees) {
  const float a = degrees * 3.14159265f / 180;
  return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

void ground_shadow(Canvas& tile, float cx, float cy, float rx, float ry, float strength) {
  tile.ellipse(cx, cy, rx, ry, hex(0x000000, strength * 0.6f), Shade::flat);
  tile.ellipse(cx, cy, rx * 0.7f, ry * 0.7f, hex(0x000000, strength * 0.5f), Shade::flat);
}

// The art comes by value, so the caller's canvas gets no outline. Outlining after the draw would
// trace whatever else the tile holds too.
void finish(Canvas& tile, Canvas art) {
  art.outline();
  tile.draw(art);
}

void star(Canvas& c, Point centre, float outer, float inner, int points, Colour colour,
          float degrees) {
  std::vector<Point> corners;
  // Outer and inner corners alternate 180/points degrees apart, starting at the top: with 4
  // points, outer at -90, inner at -45, outer at 0.
  for (int i = 0; i < points * 2; ++i)
    corners.push_back(
        on_circle(centre, i % 2 == 0 ? outer : inner, degrees - 90 + i * 180.f / points));
  c.polygon(corners, colour);
}

void sparkle(Canvas& c, Point centre, float size, Colour colour) {
  star(c, centre, size, size * 0.25f, 4, colour);
}

void glyph_plus(Canvas& c, Point at, float size, float stroke, Colour colour) {
  const float mid = size / 2;
  c.rect(at.x + mid - stroke / 2, at.y, at.x + mid + stroke / 2, at.y + size, colour);
  c.rect(at.x, at.y + mid - stroke / 2, at.x + size, at.y + mid + stroke / 2, colour);
}

void glyph_arrow_up(Canvas& c, Point at, float size, Colour colour) {
  const float s = size;
  c.polygon({{at.x + s / 2, at.y},
             {at.x + s, at.y + s * 0.5f},
             {at.x + s * 0.68f, at.y + s * 0.5f},
             {at.x + s * 0.68f, at.y + s},
             {at.x + s * 0.32f, at.y + s},
             {at.x + s * 0.32f, at.y + s * 0.5f},
             {at.x, at.y + s * 0.5f}},
            colour);
}

void glyph_question(Canvas& c, Point at, float size, float stroke, Colour colour) {
  const float s = size;
  std::vector<Point> hook;
  // Nine points from 180 to 420 degrees run clockwise from the left, over the top, to the lower
  // right.
  for (int i = 0; i <= 8; ++i)
    hook.push_back(on_circle({at.x + s / 2, at.y + s * 0.3f}, s * 0.27f, 180 + i * 30.f));
  hook.push_back({at.x + s / 2, at.y + s * 0.62f});
  c.path(hook, stroke, colour);
  c.ellipse(at.x + s / 2, at.y + s * 0.88f, stroke * 0.62f, stroke * 0.62f, colour, Shade::flat);
}

void glyph_exclamation(Canvas& c, Point at, float size, float stroke, Colour colour) {
  const float s = size;
  // Starting half a stroke down keeps the line's round end inside the box.
  c.line({at.x + s / 2, at.y + stroke / 2}, {at.x + s / 2, at.y + s * 0.62f}, stroke, colour);
  c.ellipse(at.x + s / 2, at.y + s * 0.88f, stroke * 0.62f, stroke * 0.62f, colour, Shade::flat);
}

void glyph_h(Canvas& c, Point at, float size, float stroke, Colour colour) {
  const float s = size;
  c.rect(at.x, at.y, at.x + stroke, at.y + s, colour);
  c.rect(at.x + s - stroke, at.y, at.x + s, at.y + s, colour);
  c.rect(at.x, at.y + s / 2 - stroke / 2, at.x + s, at.y + s / 2 + stroke / 2, colour);
}

void glyph_z(Canvas& c, Point at, float size, float stroke, Colour colour) {
  const float s = size;
  c.path({{at.x, at.y}, {at.x + s, at.y}, {at.x, at.y + s}, {at.x + s, at.y + s}}, stroke, colour);
}

void glyph_bolt(Canvas& c, Point at, float size, Colour colour) {
  const float s = size;
  c.polygon({{at.x + s * 0.62f, at.y},
             {at.x + s * 0.12f, at.y + s * 0.58f},
             {at.x + s * 0.46f, at.y + s * 0.58f},
             {at.x + s * 0.32f, at.y + s},
             {at.x + s * 0.88f, at.y + s * 0.38f},
             {at.x + s * 0.54f, at.y + s * 0.38f}},
            colour);
}

}  // namespace grimstep::assets
