#pragma once
// How big content may be. Content is text anyone can edit, and the game
// sizes memory and recurses by what it says; these bounds keep a damaged or
// hostile file a load error with its file and line, never a crash. They sit
// far above what the game's own content needs.

#include <cstddef>
#include <string_view>

namespace eng {

// Arrays and objects inside one another in one file. Loading and freeing a
// value recurses once per level, so this also bounds the stack they use.
inline constexpr int kMaxContentNesting = 64;
// Objects inside one another ("children"), counted across included files.
inline constexpr int kMaxObjectNesting = 24;
// Items of one array, members of one object.
inline constexpr size_t kMaxListLength = 10000;
// Bytes of one string or key.
inline constexpr size_t kMaxStringBytes = 4096;
// Any number in content, so that every one fits an int and a float.
inline constexpr double kMaxNumberMagnitude = 1e9;
// A coordinate of an object's position, far beyond any board.
inline constexpr float kMaxCoordinate = 4096;
// Rows, and characters in a row, of a board.
inline constexpr int kMaxBoardSide = 256;

// A name that content uses to pick a file of a folder: a plain file name,
// never a path (no folder separator, not hidden, not "." or "..").
inline bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace eng
