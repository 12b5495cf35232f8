#include "engine/png.h"

#include <png.h>

#include <cstring>
#include <new>

#include "engine/files.h"

namespace eng {

namespace {

// Bounds that keep a forged header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// libpng reports an error by calling this, which must not return. Jumping
// back to the setjmp of the running encode or decode keeps libpng's default
// handler from printing to the terminal.
[[noreturn]] void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void on_png_warning(png_structp, png_const_charp) {}

struct MemorySource {
  const uint8_t* data;
  size_t size;
  size_t position = 0;
};

void read_from_memory(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->position) png_error(png, "truncated");
  std::memcpy(out, source->data + source->position, length);
  source->position += length;
}

void write_to_memory(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  // An exception must not cross libpng's C frames; png_error is called only
  // after the handler is left.
  bool grown = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

void flush_memory(png_structp) {}

struct ReadStructs {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteStructs {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  ~WriteStructs() { png_destroy_write_struct(&png, &info); }
};

// Everything a decode builds lives here, outside the function that calls
// setjmp: a longjmp may leave that function's changed locals indeterminate
// and must not skip destructors.
struct DecodeJob {
  MemorySource source;
  Picture picture;
  std::vector<png_bytep> rows;
};

// Asks libpng to hand out every colour type and bit depth as 8-bit RGBA.
void request_rgba8(png_structp png, png_infop info) {
  int colour_type = png_get_color_type(png, info);
  png_set_expand(png);    // palette to RGB, small grey depths to 8 bits, tRNS to alpha
  png_set_scale_16(png);  // rounds, where stripping the low byte would not
  if (!(colour_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  // libpng skips the filler when a tRNS chunk already gave the picture alpha.
  if (!(colour_type & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

bool run_decode(png_structp png, png_infop info, DecodeJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &job.source, read_from_memory);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (uint64_t{width} * height > kMaxPixels) return false;
  request_rgba8(png, info);
  size_t row_bytes = size_t{width} * 4;
  if (png_get_rowbytes(png, info) != row_bytes) return false;
  job.picture.width = static_cast<int>(width);
  job.picture.height = static_cast<int>(height);
  job.picture.rgba.resize(row_bytes * height);
  job.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) job.rows[y] = job.picture.rgba.data() + y * row_bytes;
  png_read_image(png, job.rows.data());
  // Reading to the end checks the rest of the file too, so a PNG cut off
  // after its pixels is refused as well.
  png_read_end(png, nullptr);
  return true;
}

bool run_encode(png_structp png, png_infop info, const Picture& picture,
                std::vector<uint8_t>& bytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &bytes, write_to_memory, flush_memory);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  size_t row_bytes = size_t(picture.width) * 4;
  for (int y = 0; y < picture.height; ++y)
    png_write_row(png, picture.rgba.data() + size_t(y) * row_bytes);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Picture Picture::filled(int width, int height, Rgba colour) {
  Picture picture;
  if (width <= 0 || height <= 0) return picture;
  picture.width = width;
  picture.height = height;
  picture.rgba.reserve(size_t(width) * height * 4);
  for (size_t i = 0; i < size_t(width) * height; ++i)
    picture.rgba.insert(picture.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  return picture;
}

bool Picture::valid() const {
  return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
}

Rgba Picture::pixel(int x, int y) const {
  if (!contains(x, y)) return {};
  const uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Picture::set_pixel(int x, int y, Rgba colour) {
  if (!contains(x, y)) return;
  uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
  p[3] = colour.a;
}

bool encode_png(const Picture& picture, std::vector<uint8_t>& out) {
  if (!picture.valid()) return false;
  WriteStructs structs;
  if (!structs.info) return false;
  std::vector<uint8_t> bytes;
  if (!run_encode(structs.png, structs.info, picture, bytes)) return false;
  out = std::move(bytes);
  return true;
}

bool decode_png(const uint8_t* data, size_t size, Picture& out) {
  ReadStructs structs;
  if (!structs.info) return false;
  DecodeJob job{MemorySource{data, size}, {}, {}};
  try {
    if (!run_decode(structs.png, structs.info, job)) return false;
  } catch (const std::bad_alloc&) {
    return false;  // a sound file that is too big for this device's memory
  }
  out = std::move(job.picture);
  return true;
}

bool save_png(const std::string& path, const Picture& picture) {
  std::vector<uint8_t> bytes;
  return encode_png(picture, bytes) &&
         write_file_atomic(path, std::string(bytes.begin(), bytes.end()));
}

bool load_png(const std::string& path, Picture& out) {
  std::string bytes;
  return read_file(path, bytes) &&
         decode_png(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

}  // namespace eng
