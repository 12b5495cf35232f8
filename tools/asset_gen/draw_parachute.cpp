#include "tools/asset_gen/draw_parachute.h"

#include <cmath>
#include <vector>

#include "tools/asset_gen/art_parts.h"

namespace grimstep::assets {

namespace {

constexpr int kPanels = 6;
const Colour kPanelColours[2] = {hex(0xff6a2a), hex(0xf4f0e6)};
const Colour kCord = hex(0x5a4a3e);

}  // namespace

void draw_parachute_tile(Canvas& tile, int) {
  const float w = float(tile.width()), h = float(tile.height());
  const float left = 4, right = w - 4, top = 3, rim = h * 0.5f;
  const float mid = w / 2;
  const Point harness{mid, h - 2};

  // The cords, from every panel seam of the rim down to the harness.
  Canvas cords(tile.width(), tile.height());
  for (int i = 0; i <= kPanels; ++i) {
    const float x = left + (right - left) * float(i) / kPanels;
    cords.line({x, rim}, {harness.x + (x - mid) * 0.08f, harness.y}, 1.2f, kCord);
  }

  // The dome: alternating panels under a half ellipse, each panel bulging
  // a little below the rim.
  Canvas dome(tile.width(), tile.height());
  const float rx = (right - left) / 2, ry = rim - top;
  dome.clip(0, 0, tile.width(), int(rim));
  dome.ellipse(mid, rim, rx, ry, kPanelColours[0]);
  for (int i = 0; i < kPanels; ++i) {
    if (i % 2 == 0) continue;
    const float x0 = left + (right - left) * float(i) / kPanels;
    const float x1 = left + (right - left) * float(i + 1) / kPanels;
    // Seams curve towards the top of the dome.
    dome.polygon({{x0, rim}, {mid + (x0 - mid) * 0.35f, top}, {mid + (x1 - mid) * 0.35f, top}, {x1, rim}},
                 kPanelColours[1]);
  }
  dome.unclip();
  for (int i = 0; i < kPanels; ++i) {
    const float x0 = left + (right - left) * float(i) / kPanels;
    const float x1 = left + (right - left) * float(i + 1) / kPanels;
    dome.ellipse((x0 + x1) / 2, rim, (x1 - x0) / 2, 3.5f, kPanelColours[i % 2], Shade::flat);
  }
  // Light from the upper left, a shade along the rim.
  dome.ellipse(mid - rx * 0.35f, top + ry * 0.45f, rx * 0.22f, ry * 0.25f, hex(0xffffff, 0.35f), Shade::flat);
  dome.rect(left, rim - 3, right, rim, hex(0x000000, 0.12f));
  dome.outline();

  tile.draw(cords);
  tile.draw(dome);
}

void draw_wind_tile(Canvas& tile, int) {
  const float h = float(tile.height());
  struct Streak {
    float x, from, length, cover;
  };
  for (const Streak& s : {Streak{4, 0.1f, 0.35f, 0.5f}, Streak{11, 0.55f, 0.5f, 0.7f}, Streak{17, 0.3f, 0.25f, 0.4f},
                          Streak{23, 0.8f, 0.4f, 0.6f}, Streak{28, 0.05f, 0.2f, 0.35f}}) {
    // A streak running past the bottom edge goes on at the top, so the
    // scrolled picture has no seam.
    for (float shift : {0.f, -1.f}) {
      const float y0 = (s.from + shift) * h, y1 = (s.from + s.length + shift) * h;
      tile.line({s.x, y0}, {s.x, y1}, 1.6f, hex(0xffffff, s.cover));
    }
  }
}

}  // namespace grimstep::assets
