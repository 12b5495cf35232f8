#pragma once
// A small raster for pixel art: filled shapes with banded light from the
// upper left, dark outlines, and copies that are turned or squashed. Every
// sprite of the game is drawn with these few tools.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/png.h"

namespace grimstep::assets {

// A colour with straight alpha, each channel 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;
};

// An opaque colour from 0xRRGGBB, with an optional alpha.
constexpr Colour hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}
// Darker below 1, towards white above 1 (2 is white); alpha kept.
Colour lit(Colour c, float factor);
// From a (t = 0) to b (t = 1), alpha included.
Colour mix(Colour a, Colour b, float t);
// The colour with another alpha.
Colour with_alpha(Colour c, float alpha);

struct Point {
  float x = 0, y = 0;
};

// How a shape is lit: one flat colour, or bands of light as on a rounded body.
enum class Shade { flat, round };

class Canvas {
 public:
  // A transparent canvas; sides below 1 are taken as 1.
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Transparent outside the canvas.
  Colour at(int x, int y) const;
  // Replaces a pixel; ignored outside the canvas or the clip.
  void set(int x, int y, Colour c);
  // Lays a pixel over the one below (source over); ignored outside.
  void blend(int x, int y, Colour c);
  // Limits drawing to [x0, x1) x [y0, y1) until unclip().
  void clip(int x0, int y0, int x1, int y1);
  void unclip();

  // Shapes fill the pixels whose centres lie inside them.
  void rect(float x0, float y0, float x1, float y1, Colour c, Shade shade = Shade::flat);
  void rounded_rect(float x0, float y0, float x1, float y1, float radius, Colour c,
                    Shade shade = Shade::flat);
  void ellipse(float cx, float cy, float rx, float ry, Colour c, Shade shade = Shade::round);
  // An elliptic band `thickness` pixels wide inside the given radii.
  void ring(float cx, float cy, float rx, float ry, float thickness, Colour c);
  void polygon(std::initializer_list<Point> points, Colour c);
  void polygon(const std::vector<Point>& points, Colour c);
  // A thick segment with round ends; round shading makes it a tube.
  void line(Point a, Point b, float width, Colour c, Shade shade = Shade::flat);
  // A thick polyline.
  void path(const std::vector<Point>& points, float width, Colour c, Shade shade = Shade::flat);

  // Rims the opaque shape with a darker copy of its own edge colours, one
  // pixel wide, so every sprite reads against any floor.
  void outline(float darkness = 0.28f);
  // Lays `other` over this canvas with its top left at (dx, dy).
  void draw(const Canvas& other, int dx = 0, int dy = 0);
  // A copy of the same size, scaled by (sx, sy) and then turned clockwise by
  // `degrees` about `pivot` (nearest pixel, so the art stays crisp).
  Canvas transformed(float degrees, float sx, float sy, Point pivot) const;
  // Moves every opaque pixel's colour towards c by `amount`.
  void tint(Colour c, float amount);
  // Multiplies every alpha by `factor`.
  void fade(float factor);
  // True when some pixel is at least half opaque.
  bool has_ink() const;

  // The canvas as 8-bit RGBA.
  eng::Picture to_picture() const;

 private:
  bool writable(int x, int y) const;
  void fill(float x0, float y0, float x1, float y1, auto&& colour_at);

  int width_, height_;
  int clip_x0_ = 0, clip_y0_ = 0, clip_x1_, clip_y1_;
  std::vector<Colour> pixels_;
};

}  // namespace grimstep::assets
