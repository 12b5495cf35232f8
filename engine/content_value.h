#pragma once
// A parsed content value with the line it came from. The JSON parser fills
// it; everything that reads content works on this light tree, so the heavy
// JSON header stays inside the loader.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct ContentValue {
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };
  Kind kind = Kind::Null;
  int line = 0;
  bool b = false;
  int64_t i = 0;
  double f = 0;
  std::string s;
  std::vector<ContentValue> items;                            // Array
  std::vector<std::pair<std::string, ContentValue>> members;  // Object, in file order

  bool is_number() const { return kind == Kind::Int || kind == Kind::Float; }
  double number() const { return kind == Kind::Int ? static_cast<double>(i) : f; }
  const ContentValue* find(const std::string& key) const;
  static const char* kind_name(Kind k);
};

// A content fault: the file, the line and what is wrong.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, int line, std::string message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
        file_(std::move(file)), line_(line), message_(std::move(message)) {}
  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

}  // namespace eng
