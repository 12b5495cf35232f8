#pragma once
// Pictures in memory and their PNG form: screenshots the player saves and
// images read back from the data folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One pixel, 8 bits per channel, alpha not premultiplied.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// A picture of RGBA8 pixels, rows from the top down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // A picture of the given size in one colour (empty when a side is not positive).
  static Picture filled(int width, int height, Rgba colour = {});
  // True when the size is positive and the pixel bytes match it.
  bool valid() const;
  // True when (x, y) lies inside the picture.
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The pixel at (x, y), (0, 0) being the top left; transparent black outside.
  Rgba pixel(int x, int y) const;
  // Changes the pixel at (x, y); ignored outside the picture.
  void set_pixel(int x, int y, Rgba colour);
};

// PNG bytes of a valid picture (8-bit RGBA); false for an invalid one.
bool encode_png(const Picture& picture, std::vector<uint8_t>& out);

// Reads a PNG of any colour type and bit depth into RGBA8. False for anything
// that is not a whole, sound PNG, and for pictures above 16384 pixels on a
// side or 64 million pixels in all; `out` is then left as it was.
bool decode_png(const uint8_t* data, size_t size, Picture& out);

// Writes the picture as a PNG file, replacing any old file atomically.
bool save_png(const std::string& path, const Picture& picture);

// Reads a PNG file; false when it is missing or not a sound PNG.
bool load_png(const std::string& path, Picture& out);

}  // namespace eng
