/*
 * Turns the command-line words into an Options value in one pass from left to right, then checks
 * the combinations that a single word cannot show. The helpers at the top convert counts, sizes,
 * dates and seeds and report only success or failure; parse_options adds the message that names
 * the flag. The first fault ends the parse with nullopt, so a caller gets either a complete
 * Options or an error text. The usage and help texts at the end are separate constants, so a new
 * flag needs a branch in the loop and a line there.
 */
#include "app/options.h"

#include <charconv>
#include <utility>

namespace app {

namespace {
// The end test refuses trailing characters and ec reports empty text and overflow: "12" passes,
// while "12a", " 12" and "+12" fail. A number such as "-5" does parse and is refused only by the
// last test, after `out` was written, so callers must drop `out` on false.
bool parse_count(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "WIDTHxHEIGHT", each side from 16 to 8192 pixels.
bool parse_size(const std::string& text, int& width, int& height) {
  // Only the first x splits the text: "640x480x2" leaves "480x2" as the height, which parse_count
  // refuses, as it does the empty width of "x480".
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parse_count(text.substr(0, x), w) || !parse_count(text.substr(x + 1), h)) return false;
  // The range is tested while the sides are still long, so the casts below cannot cut a value off.
  // Both results are written only after every test has passed.
  constexpr long kSmallest = 16, kLargest = 8192;
  if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// "YYYY-MM-DD", a real day of the years 1 to 9999.
bool parse_date(const std::string& text, eng::DateTime& out) {
  long y = 0, m = 0, d = 0;
  // The fixed length and dash positions keep the substr calls within the text and make leading
  // zeros compulsory: "2026-1-05" has nine characters and fails.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!parse_count(text.substr(0, 4), y) || !parse_count(text.substr(5, 2), m) ||
      !parse_count(text.substr(8, 2), d))
    return false;
  out = {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
  // The last day depends on both month and year: 2028-02-29 passes, 2026-02-29 does not. Four
  // digits can also spell year 0, hence the lower limit on y.
  return y >= 1 && d >= 1 && d <= eng::DateTime::days_in_month(out.year, out.month);
}

// Unlike parse_count this takes negative numbers, over the full int64_t range; a number beyond it
// fails instead of wrapping.
bool parse_seed(const std::string& text, int64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing `i` here makes the loop skip the word just taken. That word is taken whatever it
    // looks like, so "--level --stats" names a level "--stats" and prints no summary.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Holds values that still need converting; plain text goes straight into its field. A repeated
    // flag overwrites the earlier value, and an empty text value counts as not given in the checks
    // after the loop.
    std::string v;
    if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check-content") {
      o.check_content = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!parse_count(v, n)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
      // Stored as an optional, so "--frames 0" stays distinct from no --frames.
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(o.content_dir)) return std::nullopt;
    } else if (a == "--test-content") {
      if (!value(o.test_content)) return std::nullopt;
    } else if (a == "--level") {
      if (!value(o.level)) return std::nullopt;
    } else if (a == "--input") {
      if (!value(o.input)) return std::nullopt;
    } else if (a == "--dump-state") {
      if (!value(o.dump_state)) return std::nullopt;
    } else if (a == "--trace") {
      if (!value(o.trace)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!parse_size(v, o.screen_width, o.screen_height)) {
        error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--date") {
      eng::DateTime date;
      if (!value(v)) return std::nullopt;
      if (!parse_date(v, date)) {
        error = "--date needs a day as YYYY-MM-DD, got '" + v + "'";
        return std::nullopt;
      }
      o.date = date;
    } else if (a == "--daily-board") {
      if (!value(o.daily_board)) return std::nullopt;
    } else if (a == "--to") {
      if (!value(o.daily_board_to)) return std::nullopt;
    } else if (a == "--seed") {
      int64_t seed = 0;
      if (!value(v)) return std::nullopt;
      if (!parse_seed(v, seed)) {
        error = "--seed needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Checks between flags wait until the whole line is read, so the order of the flags does not
  // matter. The daily board dates are still unparsed text here; only their presence is tested.
  if (!o.daily_board_to.empty() && o.daily_board.empty()) {
    error = "--to ends the dates of --daily-board";
    return std::nullopt;
  }
  // A window writes its dump when it closes; elsewhere a dump needs a play.
  const bool window_run = !o.headless && o.screenshot.empty();
  if (!o.plays_script()) {
    // The order of the rows decides which flag is named when several are given. With no level or
    // script, "--dump-state f" alone passes as a window run, but adding --headless makes it a
    // fault.
    const std::pair<bool, const char*> play_only[] = {{!o.dump_state.empty() && !window_run, "--dump-state"},
                                                      {o.seed.has_value(), "--seed"},
                                                      {!o.trace.empty(), "--trace"}};
    for (auto [given, flag] : play_only)
      if (given) {
        error = std::string(flag) + " belongs to a headless play and needs --level or --input";
        return std::nullopt;
      }
  }
  // Each text is the start of a sentence that the error below completes. A --trace without --level
  // or --input has already been refused above, so its row here catches runs such as "--level A
  // --trace f".
  const std::pair<bool, const char*> headless_only[] = {{!o.input.empty(), "--input plays a script headless"},
                                                       {!o.trace.empty(), "--trace records a headless play"}};
  if (!o.headless && o.screenshot.empty())
    for (auto [given, what] : headless_only)
      if (given) {
        error = std::string(what) + " and needs --headless (or --screenshot)";
        return std::nullopt;
      }
  return o;
}

namespace {
constexpr const char* kUsage =
    "usage: grimstep [--check-content] [--headless] [--frames N] [--data-dir DIR] [--content-dir DIR]\n"
    "                [--test-content DIR]\n"
    "       grimstep --headless [--level NAME] [--input FILE] [--dump-state FILE] [--trace FILE] [--seed N]\n"
    "                [--frames N] [--test-content DIR]\n"
    "       grimstep --screenshot FILE [--level NAME] [--input FILE] [--seed N] [--frames N] [--size WxH]\n"
    "                [--date YYYY-MM-DD]\n"
    "       grimstep --stats [--data-dir DIR]\n"
    "       grimstep --daily-board YYYY-MM-DD [--to YYYY-MM-DD]\n"
    "       grimstep --help | --version\n";

constexpr const char* kOptions =
    "options:\n"
    "  --headless         run without a window, at a fixed frame time of 1/60 s\n"
    "  --frames N         stop after N frames\n"
    "  --data-dir DIR     keep the player's data in DIR instead of ~/.local/share/grimstep\n"
    "  --content-dir DIR  read the game's content from DIR instead of the one installed with it\n"
    "  --check-content    load every content file, check every name the code reaches, and exit\n"
    "  --stats            print a summary of the player's analytics events (analytics.jsonl in\n"
    "                     the data folder), and exit\n"
    "  --level NAME       start on the level NAME (headless: play it from the input script)\n"
    "  --input FILE       the input script of a headless play\n"
    "  --dump-state FILE  write the state dump to FILE after a headless play, or when the window closes\n"
    "  --trace FILE       in a headless play: write every event started and every sound asked for, with its frame\n"
    "  --test-content DIR also load scenes and levels from DIR (the tests' own boards)\n"
    "  --seed N           in a headless play: seed the game's random generator with N (default 0)\n"
    "  --date YYYY-MM-DD  run on that date (its daily challenge is today's); the time of day is\n"
    "                     the real one, noon in a headless play\n"
    "  --screenshot FILE  render the last frame offscreen into the PNG FILE\n"
    "  --size WxH         the screen size a run without a window lays out for, and\n"
    "                     the screenshot's (default 1280x720)\n"
    "  --daily-board DATE print the daily board of DATE (YYYY-MM-DD) as text with its fingerprint, and exit\n"
    "  --to DATE          with --daily-board: print every date's board up to DATE\n"
    "  --help             print this help and exit\n"
    "  --version          print the version and exit\n";
}  // namespace

const char* usage() { return kUsage; }

const char* help_text() {
  // Built once, on the first call, and static so that the returned pointer stays valid until the
  // program ends; a plain local would leave it dangling.
  static const std::string text = std::string(kUsage) + "\n" + kOptions;
  return text.c_str();
}

}  // namespace app
