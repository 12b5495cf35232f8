/*
 * Draws shapes in software on a grid of float colours with straight alpha. Each shape hands fill()
 * a bounding box and a function that gives the colour at a point, or none; fill() asks it at pixel
 * centres and blends the answers in, so edges are hard, without smoothing. Drawing obeys the clip
 * rectangle, while outline(), tint() and fade() work on the whole grid. Values become bytes only
 * in to_picture().
 */
#include "tools/asset_gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace grimstep::assets {

namespace {

constexpr float kPi = 3.14159265f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// The light of a surface with normal (nx, ny, facing the viewer), cut into
// four bands: the flat steps are what makes it read as pixel art.
float banded_light(float nx, float ny) {
  // The depth completes the normal to length 1. The max() matters near the corners of a rounded
  // rect, where 0.95 and 0.35 square to a sum above 1.
  const float nz = std::sqrt(std::max(0.f, 1.f - nx * nx - ny * ny));
  // Light from the upper left and in front.
  const float lx = -0.48f, ly = -0.62f, lz = 0.62f;
  // A surface facing the viewer gets 0.62 and keeps its colour; the right edge of a shaded rect,
  // normal (0.95, 0), gets about -0.26 and the darkest band.
  const float intensity = nx * lx + ny * ly + nz * lz;
  if (intensity > 0.78f) return 1.22f;
  if (intensity > 0.3f) return 1.f;
  if (intensity > -0.12f) return 0.8f;
  return 0.64f;
}

float distance_to_segment(Point p, Point a, Point b, float* side) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping to the segment's ends is what gives lines their round caps. A segment of no length
  // acts as a point.
  t = std::clamp(t, 0.f, 1.f);
  const float qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  // Which side of the segment the point lies on, for tube shading.
  *side = length2 > 0 ? (dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(length2) : 0;
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Colour lit(Colour c, float factor) {
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  // Above 1 the colour moves towards white instead of being multiplied, so no channel passes 1: at
  // 1.22 a channel of 0.8 becomes 0.844.
  const float t = std::min(1.f, factor - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Colour mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Colour with_alpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Members are set in the order the class declares them, so width_ and height_ must be declared
// before the clip and pixels that use them. Sizes below 1 become 1.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      clip_x1_(width_),
      clip_y1_(height_),
      pixels_(size_t(width_) * height_) {}

Colour Canvas::at(int x, int y) const {
  // Reading outside the canvas is allowed, which outline() and transformed() rely on at the edges.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[size_t(y) * width_ + x];
}

bool Canvas::writable(int x, int y) const {
  // This is also the bounds check for writes, since clip() keeps the rectangle inside the canvas.
  return x >= clip_x0_ && y >= clip_y0_ && x < clip_x1_ && y < clip_y1_;
}

void Canvas::set(int x, int y, Colour c) {
  if (writable(x, y)) pixels_[size_t(y) * width_ + x] = c;
}

void Canvas::blend(int x, int y, Colour c) {
  if (!writable(x, y) || c.a <= 0) return;
  Colour& d = pixels_[size_t(y) * width_ + x];
  // Half-opaque paint over a half-opaque pixel gives alpha 0.75, with the new colour weighing 0.5
  // / 0.75, two thirds. Dividing by the alpha keeps the stored colour unweighted.
  const float a = c.a + d.a * (1 - c.a);
  if (a <= 0) return;
  auto channel = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
  d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), a};
}

// Replaces the earlier clip rather than narrowing it. The right and bottom limits are exclusive,
// and a rectangle that ends before it starts blocks all drawing.
void Canvas::clip(int x0, int y0, int x1, int y1) {
  clip_x0_ = std::max(0, x0);
  clip_y0_ = std::max(0, y0);
  clip_x1_ = std::min(width_, x1);
  clip_y1_ = std::min(height_, y1);
}

void Canvas::unclip() { clip(0, 0, width_, height_); }

void Canvas::fill(float x0, float y0, float x1, float y1, auto&& colour_at) {
  const int ix0 = std::max(clip_x0_, int(std::floor(x0)));
  const int iy0 = std::max(clip_y0_, int(std::floor(y0)));
  // The box may be too large, as colour_at turns down points outside the shape, but a box too
  // small would cut the shape off.
  const int ix1 = std::min(clip_x1_, int(std::ceil(x1)) + 1);
  const int iy1 = std::min(clip_y1_, int(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x)
      if (std::optional<Colour> c = colour_at(x + 0.5f, y + 0.5f)) blend(x, y, *c);
}

void Canvas::rect(float x0, float y0, float x1, float y1, Colour c, Shade shade) {
  const float cx = (x0 + x1) / 2, hw = std::max(0.5f, (x1 - x0) / 2);
  fill(x0, y0, x1, y1, [&](float x, float y) -> std::optional<Colour> {
    // Right and bottom edges are left out, so two rects sharing an edge don't both paint the same
    // pixels.
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return std::nullopt;
    if (shade == Shade::flat) return c;
    return lit(c, banded_light((x - cx) / hw * 0.95f, 0));
  });
}

void Canvas::rounded_rect(float x0, float y0, float x1, float y1, float radius, Colour c,
                          Shade shade) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hw = std::max(0.5f, (x1 - x0) / 2), hh = std::max(0.5f, (y1 - y0) / 2);
  fill(x0, y0, x1, y1, [&](float x, float y) -> std::optional<Colour> {
    // Measures how far the point reaches past the inner box that is left after taking the radius
    // off each side. In a 10 by 10 rect with radius 3, the offset (4.5, 4.5) gives 2.5 both ways,
    // and 12.5 > 9 puts it outside; (4.5, 0.5) gives 6.25 and stays in.
    const float qx = std::max(0.f, std::abs(x - cx) - (hw - radius));
    const float qy = std::max(0.f, std::abs(y - cy) - (hh - radius));
    if (std::abs(x - cx) > hw || std::abs(y - cy) > hh) return std::nullopt;
    if (qx * qx + qy * qy > radius * radius) return std::nullopt;
    if (shade == Shade::flat) return c;
    return lit(c, banded_light((x - cx) / hw * 0.95f, (y - cy) / hh * 0.35f));
  });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour c, Shade shade) {
  rx = std::max(rx, 0.5f);
  ry = std::max(ry, 0.5f);
  fill(cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) -> std::optional<Colour> {
    const float nx = (x - cx) / rx, ny = (y - cy) / ry;
    if (nx * nx + ny * ny > 1) return std::nullopt;
    if (shade == Shade::flat) return c;
    return lit(c, banded_light(nx, ny));
  });
}

void Canvas::ring(float cx, float cy, float rx, float ry, float thickness, Colour c) {
  // A thickness of the full radius or more still leaves a hole of radius 0.1, which keeps the
  // divisions below from dividing by zero.
  const float irx = std::max(0.1f, rx - thickness), iry = std::max(0.1f, ry - thickness);
  fill(cx - rx, cy - ry, cx + rx, cy + ry, [&](float x, float y) -> std::optional<Colour> {
    const float ox = (x - cx) / rx, oy = (y - cy) / ry;
    const float ix = (x - cx) / irx, iy = (y - cy) / iry;
    if (ox * ox + oy * oy > 1 || ix * ix + iy * iy < 1) return std::nullopt;
    return c;
  });
}

void Canvas::polygon(std::initializer_list<Point> points, Colour c) {
  polygon(std::vector<Point>(points), c);
}

void Canvas::polygon(const std::vector<Point>& points, Colour c) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  fill(x0, y0, x1, y1, [&](float x, float y) -> std::optional<Colour> {
    bool inside = false;  // even-odd rule
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[i], b = points[j];
      // Counts the edges crossed to the right of the point. Level edges fail the first test, so
      // the division never meets a zero height.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside ? std::optional<Colour>(c) : std::nullopt;
  });
}

void Canvas::line(Point a, Point b, float width, Colour c, Shade shade) {
  const float r = std::max(0.5f, width / 2);
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  // The tube's normal at a side offset, for its light.
  const float px = length > 0 ? -(b.y - a.y) / length : 0,
              py = length > 0 ? (b.x - a.x) / length : 0;
  fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
       std::max(a.y, b.y) + r, [&](float x, float y) -> std::optional<Colour> {
         float side = 0;
         if (distance_to_segment({x, y}, a, b, &side) > r) return std::nullopt;
         if (shade == Shade::flat) return c;
         // The side offset and the normal both change sign when a and b are swapped, so a line is
         // lit the same whichever way it is drawn.
         const float t = std::clamp(side / r, -1.f, 1.f) * 0.95f;
         return lit(c, banded_light(px * t, py * t));
       });
}

void Canvas::path(const std::vector<Point>& points, float width, Colour c, Shade shade) {
  // Round caps overlap at the joints and close the gaps, but a see-through colour blends twice
  // there.
  for (size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i], width, c, shade);
}

void Canvas::outline(float darkness) {
  // Edges are written to a copy while solid() reads the old pixels; otherwise each new edge pixel
  // would count as solid and the outline would spread.
  std::vector<Colour> out = pixels_;
  auto solid = [&](int x, int y) { return at(x, y).a >= 0.5f; };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (solid(x, y)) continue;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      std::optional<Colour> darkest;
      for (int i = 0; i < 4; ++i) {
        if (!solid(nx[i], ny[i])) continue;
        const Colour n = at(nx[i], ny[i]);
        if (!darkest || n.r + n.g + n.b < darkest->r + darkest->g + darkest->b) darkest = n;
      }
      // The edge replaces the faint or empty pixel beside the art at full opacity, so art touching
      // the canvas border has no outline on that side.
      if (darkest) out[size_t(y) * width_ + x] = with_alpha(lit(*darkest, darkness), 1);
    }
  pixels_ = std::move(out);
}

void Canvas::draw(const Canvas& other, int dx, int dy) {
  for (int y = 0; y < other.height_; ++y)
    for (int x = 0; x < other.width_; ++x) blend(x + dx, y + dy, other.at(x, y));
}

Canvas Canvas::transformed(float degrees, float sx, float sy, Point pivot) const {
  Canvas out(width_, height_);
  const float angle = degrees * kPi / 180;
  const float cs = std::cos(angle), sn = std::sin(angle);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Undo the turn, then the scale, to find the source pixel.
      const float dx = x + 0.5f - pivot.x, dy = y + 0.5f - pivot.y;
      // Working back from each target pixel leaves no gaps when art is enlarged. At 90 degrees the
      // pixel below the pivot reads the one to its right, a clockwise turn. The scales divide, so
      // they must not be zero; a negative one mirrors.
      const float rx = dx * cs + dy * sn, ry = -dx * sn + dy * cs;
      const float ux = pivot.x + rx / sx, uy = pivot.y + ry / sy;
      out.pixels_[size_t(y) * width_ + x] = at(int(std::floor(ux)), int(std::floor(uy)));
    }
  return out;
}

void Canvas::tint(Colour c, float amount) {
  for (Colour& p : pixels_)
    if (p.a > 0) p = with_alpha(mix(p, c, amount), p.a);
}

void Canvas::fade(float factor) {
  for (Colour& p : pixels_) p.a *= factor;
}

bool Canvas::has_ink() const {
  // Uses the same half-opaque limit as outline(), so a faint shadow alone doesn't count.
  return std::any_of(pixels_.begin(), pixels_.end(), [](const Colour& p) { return p.a >= 0.5f; });
}

eng::Picture Canvas::to_picture() const {
  eng::Picture picture = eng::Picture::filled(width_, height_);
  // Clamping first keeps values beyond 0 to 1 from wrapping round in the byte; 0.5 rounds to 128.
  auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Colour& c = pixels_[size_t(y) * width_ + x];
      // Fully clear pixels are stored as clear black, so equal art gives equal bytes.
      if (c.a <= 0) continue;
      picture.set_pixel(x, y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    }
  return picture;
}

}  // namespace grimstep::assets
