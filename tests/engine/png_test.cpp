/*
 * Exercises the PNG code from three sides. Pictures built in memory go through encode and decode,
 * or save and load, and must come back with the same bytes. Damaged, cut or oversized files must
 * be refused, with the caller's output left as it was where that is checked. For layouts other
 * than the 8-bit RGBA the pictures hold, a small writer drives libpng directly: a description of
 * the file goes through write_raw_png and write_raw into a byte vector, which decode_png then
 * reads. Its error callback jumps back into write_raw, so setjmp must run before the libpng calls
 * made there.
 */
#include "engine/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <functional>
#include <optional>

#include "tests/engine/scratch_dir.h"

namespace eng {
namespace {

using test_support::ScratchDir;

// A picture whose every pixel differs from its neighbours, alpha included.
Picture pattern(int width, int height) {
  Picture picture = Picture::filled(width, height);
  // The casts wrap modulo 256, so large pictures stay well defined. Pixel (1, 0) is {37, 3, 1,
  // 246} and pixel (0, 1) is {1, 53, 7, 254}; swapped axes or channels would show up in a
  // comparison.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.set_pixel(x, y,
                        {uint8_t(x * 37 + y), uint8_t(y * 53 + x * 3), uint8_t(x ^ (y * 7)),
                         uint8_t(255 - x * 9 - y)});
  return picture;
}

std::vector<uint8_t> encoded(const Picture& picture) {
  std::vector<uint8_t> bytes;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns the bytes.
  EXPECT_TRUE(encode_png(picture, bytes));
  return bytes;
}

TEST(Picture, PixelAccess) {
  Picture picture = Picture::filled(3, 2, {1, 2, 3, 4});
  ASSERT_TRUE(picture.valid());
  EXPECT_EQ(picture.rgba.size(), 24u);
  EXPECT_EQ(picture.pixel(2, 1), (Rgba{1, 2, 3, 4}));
  picture.set_pixel(2, 0, {9, 8, 7, 6});
  EXPECT_EQ(picture.pixel(2, 0), (Rgba{9, 8, 7, 6}));
  // Pixels are stored row by row at four bytes each, so the offset is 4 * (0 * 3 + 2) = 8.
  EXPECT_EQ(picture.rgba[8], 9);  // row 0, column 2
  EXPECT_EQ(picture.pixel(2, 1), (Rgba{1, 2, 3, 4}));
  // One point just past each edge. A flat index alone would not catch (3, 0): in a picture three
  // wide it lands on (0, 1), which is a real pixel. Writes outside are dropped and reads outside
  // give a zero Rgba.
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
    picture.set_pixel(x, y, {5, 5, 5, 5});
    EXPECT_EQ(picture.pixel(x, y), Rgba{}) << x << "," << y;
  }
  EXPECT_EQ(picture.pixel(0, 0), (Rgba{1, 2, 3, 4}));
  EXPECT_FALSE(Picture::filled(0, 5).valid());
  EXPECT_FALSE(Picture::filled(5, -1).valid());
}

TEST(Png, RoundTripKeepsEveryPixel) {
  // The 300 rows of the last size need more than one byte of the height field.
  for (auto [width, height] : {std::pair{1, 1}, {3, 2}, {64, 17}, {1, 300}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Picture original = pattern(width, height);
    std::vector<uint8_t> bytes = encoded(original);
    Picture decoded;
    ASSERT_TRUE(decode_png(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.rgba, original.rgba);
  }
}

TEST(Png, EncodeRefusesInvalidPictures) {
  Picture mismatched = Picture::filled(4, 4);
  // Leaves 63 bytes where a 4 by 4 picture needs 64, while width and height still look right.
  mismatched.rgba.pop_back();
  Picture negative = Picture::filled(2, 2);
  negative.width = -2;
  for (const Picture& picture : {Picture{}, mismatched, negative}) {
    // Filled beforehand to show that a refused encode neither clears nor appends to the caller's
    // buffer.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(encode_png(picture, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
  }
}

TEST(Png, DecodeRefusesDamagedData) {
  const std::vector<uint8_t> good = encoded(pattern(20, 20));
  const std::vector<uint8_t> signature(good.begin(), good.begin() + 8);
  std::vector<uint8_t> garbage(500);
  // A fixed formula keeps the run repeatable. The first byte is 7, while a PNG signature starts
  // with 137.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 131 + 7);
  std::vector<uint8_t> signature_then_garbage = signature;
  signature_then_garbage.insert(signature_then_garbage.end(), garbage.begin(), garbage.end());
  std::vector<uint8_t> flipped_pixel_byte = good;
  flipped_pixel_byte[good.size() / 2] ^= 0x40;  // inside the image data, so its checksum fails
  std::vector<uint8_t> zero_width = good;
  // The width sits at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk type.
  zero_width[16] = zero_width[17] = zero_width[18] = zero_width[19] = 0;

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"garbage", garbage},
      {"signature only", signature},
      {"signature then garbage", signature_then_garbage},
      {"damaged pixel data", flipped_pixel_byte},
      {"zero width", zero_width},
  };
  // 12 bytes end inside the header chunk, right after its length; 33 end just after that chunk (8
  // + 25), before any pixels. Dropping 12 removes the closing IEND chunk whole, and dropping 1
  // leaves its checksum a byte short.
  for (size_t length : {size_t{12}, size_t{33}, good.size() / 2, good.size() - 12, good.size() - 1})
    cases.push_back({"cut to " + std::to_string(length) + " bytes",
                     std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(length))});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A recognisable picture, so that a failed decode which had already touched its output would
    // be noticed.
    Picture out = Picture::filled(1, 1, {7, 7, 7, 7});
    EXPECT_FALSE(decode_png(c.bytes.data(), c.bytes.size(), out));
    EXPECT_EQ(out.width, 1);
    EXPECT_EQ(out.pixel(0, 0), (Rgba{7, 7, 7, 7}));
  }
  Picture out;
  EXPECT_FALSE(decode_png(nullptr, 0, out));
}

// A PNG of any layout, written with libpng directly so that the decoder meets
// files it did not write itself.
struct RawPng {
  // The cases fill this struct by position, so the order of the fields matters; the trailing ones
  // have defaults and can be left out.
  int width, height, colour_type, bit_depth;
  std::vector<uint8_t> rows;  // packed rows, as stored in the file
  bool interlaced = false;
  std::vector<png_color> palette = {};
  // May be shorter than the palette: entries without an alpha of their own are opaque.
  std::vector<uint8_t> palette_alpha = {};
  std::optional<png_color_16> transparent = {};
};

// libpng requires that an error handler does not return, so this jumps to the setjmp in write_raw,
// which then reports false.
[[noreturn]] void raw_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Write callback for libpng. The io pointer is the vector that write_raw handed to
// png_set_write_fn.
void append_bytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Does not own png or info. A libpng error ends here as a false result, and the caller still gets
// to destroy both.
bool write_raw(png_structp png, png_infop info, const RawPng& raw, std::vector<uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, append_bytes, nullptr);
  png_set_IHDR(png, info, raw.width, raw.height, raw.bit_depth, raw.colour_type,
               raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // These setters just record values in info; png_write_info turns them into chunks, so they have
  // to come before it.
  if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), int(raw.palette.size()));
  if (!raw.palette_alpha.empty())
    png_set_tRNS(png, info, raw.palette_alpha.data(), int(raw.palette_alpha.size()), nullptr);
  if (raw.transparent) png_set_tRNS(png, info, nullptr, 0, &*raw.transparent);
  png_write_info(png, info);
  // The row size comes from the data, so the length of rows must be a multiple of the height: 324
  // bytes over 9 rows give 36, and the 2-bit palette case has 2 bytes over 2 rows.
  const size_t row_bytes = raw.rows.size() / size_t(raw.height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < raw.height; ++y)
    rows.push_back(const_cast<png_bytep>(raw.rows.data()) + y * row_bytes);
  // Takes pointers to all rows at once because an interlaced file needs several passes over the
  // picture.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

std::vector<uint8_t> write_raw_png(const RawPng& raw) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, raw_png_error, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> out;
  // A failure is recorded without returning, so the structs below are still destroyed.
  EXPECT_TRUE(write_raw(png, info, raw, out));
  png_destroy_write_struct(&png, &info);
  return out;
}

// 16-bit samples must be rounded to 8 bits, not cut to their high byte. 0x12FF is 4863, and 4863 /
// 257 is 18.9, giving 19 where the high byte is 18; 0xAB10 gives 170 where the high byte is 171.
TEST(Png, DecodesEveryColourTypeToRgba8) {
  struct Case {
    const char* name;
    RawPng raw;
    std::vector<Rgba> expected;  // row by row
  };
  const Picture interlaced_source = pattern(9, 9);
  std::vector<Rgba> interlaced_pixels;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) interlaced_pixels.push_back(interlaced_source.pixel(x, y));
  // Marks one grey sample as see-through: a pixel of exactly 200 decodes with alpha 0, the others
  // stay opaque.
  png_color_16 transparent_grey{};
  transparent_grey.gray = 200;

  // Small samples are packed from the high bit down and stretched to 0..255. 0x1F holds the 4-bit
  // greys 1 and 15, which times 17 give 17 and 255. In the 2-bit palette case 0b00011000 reads as
  // entries 0, 1, 2 plus two padding bits, and the second row starts on a new byte with 2, 1, 0.
  const Case cases[] = {
      {"grey, 1 bit",
       {3, 1, PNG_COLOR_TYPE_GRAY, 1, {0b1010'0000}},
       {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"grey, 4 bits",
       {2, 1, PNG_COLOR_TYPE_GRAY, 4, {0x1F}},
       {{17, 17, 17, 255}, {255, 255, 255, 255}}},
      {"grey, 8 bits",
       {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}},
       {{0, 0, 0, 255}, {200, 200, 200, 255}}},
      {"grey, 8 bits, one transparent grey",
       {2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200}, false, {}, {}, transparent_grey},
       {{0, 0, 0, 255}, {200, 200, 200, 0}}},
      {"grey, 16 bits",
       {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0xFF, 0x80, 0x80}},
       {{255, 255, 255, 255}, {128, 128, 128, 255}}},
      {"grey and alpha",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 20, 30, 40}},
       {{10, 10, 10, 20}, {30, 30, 30, 40}}},
      {"RGB, 8 bits",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}},
       {{1, 2, 3, 255}, {4, 5, 6, 255}}},
      {"RGB, 16 bits",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0xFF, 0xAB, 0x10, 0, 0}},
       {{19, 170, 0, 255}}},
      {"RGBA, 16 bits",
       {1, 1, PNG_COLOR_TYPE_RGBA, 16, {0xFF, 0xFF, 0, 0, 0x80, 0x80, 0x80, 0x80}},
       {{255, 0, 128, 128}}},
      {"palette, 2 bits, first entry half transparent",
       {3,
        2,
        PNG_COLOR_TYPE_PALETTE,
        2,
        {0b0001'1000, 0b1001'0000},
        false,
        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
        {128}},
       {{255, 0, 0, 128},
        {0, 255, 0, 255},
        {0, 0, 255, 255},
        {0, 0, 255, 255},
        {0, 255, 0, 255},
        {255, 0, 0, 128}}},
      {"palette, 8 bits",
       {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, false, {{9, 8, 7}, {1, 2, 3}}},
       {{1, 2, 3, 255}, {9, 8, 7, 255}}},
      {"RGBA, interlaced",
       {9, 9, PNG_COLOR_TYPE_RGBA, 8, interlaced_source.rgba, true},
       interlaced_pixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = write_raw_png(c.raw);
    Picture decoded;
    ASSERT_TRUE(decode_png(bytes.data(), bytes.size(), decoded));
    ASSERT_EQ(decoded.width, c.raw.width);
    ASSERT_EQ(decoded.height, c.raw.height);
    ASSERT_TRUE(decoded.valid());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // Turns the list index back into a position: index 4 in a picture 3 wide is column 1, row 1.
      Rgba got = decoded.pixel(int(i) % c.raw.width, int(i) / c.raw.width);
      EXPECT_EQ(got, c.expected[i]) << "pixel " << i << " is " << int(got.r) << "," << int(got.g)
                                    << "," << int(got.b) << "," << int(got.a);
    }
  }
}

TEST(Png, RefusesHugeDeclaredSizes) {
  // A tiny file may claim a size that would take gigabytes; it is refused
  // before anything is allocated.
  for (auto [width, height] : {std::pair{20000u, 1u}, {10000u, 10000u}}) {
    // As RGBA the first size needs just 80,000 bytes and the second 400,000,000, so the pair
    // covers one overlong side as well as a large area.
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::vector<uint8_t> bytes = write_raw_png({1, 1, PNG_COLOR_TYPE_GRAY, 8, {0}});
    auto put_be32 = [&](size_t at, uint32_t v) {
      // PNG integers are big-endian: 20000 is written as 00 00 4E 20.
      for (size_t i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    put_be32(16, width);
    put_be32(20, height);
    // The checksum covers the chunk type and 13 data bytes, 17 from byte 12, and is stored right
    // after them at 29. Left stale, it would be a reason of its own to refuse the file, and the
    // size would not be what is tested.
    put_be32(29, uint32_t(crc32(0, bytes.data() + 12, 17)));  // keep the header's checksum right
    Picture out;
    EXPECT_FALSE(decode_png(bytes.data(), bytes.size(), out));
  }
}

TEST(Png, SaveAndLoadFiles) {
  ScratchDir dir;
  Picture original = pattern(13, 7);
  ASSERT_TRUE(save_png(dir.path("shot.png"), original));
  Picture loaded;
  ASSERT_TRUE(load_png(dir.path("shot.png"), loaded));
  EXPECT_EQ(loaded.rgba, original.rgba);
  EXPECT_EQ(loaded.width, 13);

  EXPECT_FALSE(load_png(dir.path("missing.png"), loaded));
  // Saving does not create missing parent folders.
  EXPECT_FALSE(save_png(dir.path("no_folder/shot.png"), original));
  EXPECT_FALSE(save_png(dir.path("empty.png"), Picture{}));
}

}  // namespace
}  // namespace eng
