#include "engine/content_json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/content_limits.h"

namespace eng {

namespace {

// Where the parser is in the text. A newline belongs to the line it ends, so
// a number read together with the newline after it still reports its own line.
struct LineTracker {
  int next_line = 1;  // line of the next character to be read
  int last_line = 1;  // line of the last character read
};

// Walks the text for the parser and keeps the line count as it goes.
class LineCountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  LineCountingIterator(const char* at, LineTracker* lines) : at_(at), lines_(lines) {}
  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
    lines_->last_line = lines_->next_line;
    if (*at_ == '\n') ++lines_->next_line;
    ++at_;
    return *this;
  }
  bool operator==(const LineCountingIterator& o) const { return at_ == o.at_; }
  bool operator!=(const LineCountingIterator& o) const { return at_ != o.at_; }

 private:
  const char* at_;
  LineTracker* lines_;
};

// Builds the ContentValue tree from the parser's events. Every token ends on
// the line it starts on, so the line of the last character read is the line
// of the value just reported.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  TreeBuilder(const LineTracker& lines, const std::string& file) : lines_(lines), file_(file) {}

  bool null() override { return add(make(ContentValue::Kind::Null)); }
  bool boolean(bool v) override {
    ContentValue c = make(ContentValue::Kind::Bool);
    c.b = v;
    return add(std::move(c));
  }
  bool number_integer(number_integer_t v) override {
    if (std::fabs(static_cast<double>(v)) > kMaxNumberMagnitude) out_of_range(std::to_string(v));
    ContentValue c = make(ContentValue::Kind::Int);
    c.i = v;
    return add(std::move(c));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (static_cast<double>(v) > kMaxNumberMagnitude) out_of_range(std::to_string(v));
    return number_integer(static_cast<int64_t>(v));
  }
  bool number_float(number_float_t v, const string_t& text) override {
    if (!(std::fabs(v) <= kMaxNumberMagnitude))
      out_of_range(text.empty() ? std::to_string(v) : text);
    ContentValue c = make(ContentValue::Kind::Float);
    c.f = v;
    return add(std::move(c));
  }
  bool string(string_t& v) override {
    check_size(v, "string");
    ContentValue c = make(ContentValue::Kind::String);
    c.s = std::move(v);
    return add(std::move(c));
  }
  bool binary(binary_t&) override { return true; }  // JSON text has none
  bool start_object(std::size_t) override {
    check_depth();
    open_.push_back(make(ContentValue::Kind::Object));
    return true;
  }
  bool key(string_t& k) override {
    check_size(k, "key");
    keys_.push_back(std::move(k));
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    check_depth();
    open_.push_back(make(ContentValue::Kind::Array));
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
    throw ContentError(file_, lines_.last_line, without_position(ex.what()));
  }

  ContentValue take_root() { return std::move(root_); }

 private:
  ContentValue make(ContentValue::Kind kind) const {
    ContentValue c;
    c.kind = kind;
    c.line = lines_.last_line;
    return c;
  }

  // Limits are checked while reading, before a deep or long value is built.
  void check_depth() const {
    if (open_.size() >= static_cast<size_t>(kMaxContentNesting))
      fail("arrays and objects are nested deeper than " + std::to_string(kMaxContentNesting) +
           " levels");
  }
  void check_size(const std::string& s, const char* what) const {
    if (s.size() > kMaxStringBytes)
      fail(std::string("a ") + what + " of " + std::to_string(s.size()) + " bytes is longer than " +
           std::to_string(kMaxStringBytes));
  }
  void check_length(const ContentValue& parent) const {
    const size_t n =
        parent.kind == ContentValue::Kind::Array ? parent.items.size() : parent.members.size();
    if (n >= kMaxListLength)
      fail(std::string(parent.kind == ContentValue::Kind::Array ? "an array" : "an object") +
           " on line " + std::to_string(parent.line) + " holds more than " +
           std::to_string(kMaxListLength) + " values");
  }
  [[noreturn]] void out_of_range(const std::string& number) const {
    fail("the number " + number + " is out of range (at most " +
         std::to_string(static_cast<int64_t>(kMaxNumberMagnitude)) + " either way)");
  }
  [[noreturn]] void fail(const std::string& message) const {
    throw ContentError(file_, lines_.last_line, message);
  }

  bool close() {
    ContentValue done = std::move(open_.back());
    open_.pop_back();
    return add(std::move(done));
  }

  bool add(ContentValue v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return true;
    }
    ContentValue& parent = open_.back();
    check_length(parent);
    if (parent.kind == ContentValue::Kind::Array) {
      parent.items.push_back(std::move(v));
      return true;
    }
    std::string k = std::move(keys_.back());
    keys_.pop_back();
    if (parent.find(k)) throw ContentError(file_, v.line, "duplicate key '" + k + "'");
    parent.members.emplace_back(std::move(k), std::move(v));
    return true;
  }

  // The library's text starts with its error code and the position, which
  // our own line number replaces.
  static std::string without_position(const std::string& what) {
    size_t column = what.find("column ");
    size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    size_t code_end = what.find("] ");
    return code_end == std::string::npos ? what : what.substr(code_end + 2);
  }

  const LineTracker& lines_;
  const std::string& file_;
  std::vector<ContentValue> open_;  // arrays and objects being filled
  std::vector<std::string> keys_;   // the pending key of each open object
  ContentValue root_;
};

}  // namespace

ContentValue parse_content(const std::string& text, const std::string& file_name) {
  LineTracker lines;
  TreeBuilder builder(lines, file_name);
  const char* begin = text.data();
  LineCountingIterator first(begin, &lines), last(begin + text.size(), &lines);
  nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                            /*strict=*/true, /*ignore_comments=*/true);
  return builder.take_root();
}

}  // namespace eng
