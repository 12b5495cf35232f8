#include "app/options.h"

#include <charconv>

namespace app {

namespace {
bool parse_count(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}
}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-content") {
      o.check_content = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!parse_count(v, n)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.content_dir)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

const char* usage() {
  return "usage: grimstep [--check-content] [--headless] [--frames N] [--data-dir DIR] [--content-dir DIR]\n";
}

}  // namespace app
