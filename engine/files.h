#pragma once
// Small helpers for the files the game keeps in the user's data folder:
// saves, screenshots and the like. Every helper reports failure by its return
// value and never throws.

#include <string>
#include <vector>

namespace eng {

// The folder for this game's user data: $XDG_DATA_HOME/<app_name> when that is
// set to an absolute path, otherwise ~/.local/share/<app_name> (the temporary
// folder stands in for a user without a home).
std::string default_data_dir(const std::string& app_name);

// Makes sure the folder and all of its parents exist; true when it is a folder
// afterwards.
bool ensure_dir(const std::string& path);

// Reads a whole file into `out`; false (and `out` untouched) when it cannot.
bool read_file(const std::string& path, std::string& out);

// Replaces the file with `bytes` so that a crash at any moment leaves either
// the old or the new content, never a mix: writes a temporary file beside it,
// flushes it to disk, renames it over the old one and flushes the folder.
bool write_file_atomic(const std::string& path, const std::string& bytes);

// Appends `line` to the file, which is made when missing. A last line left
// without its line feed (an append cut short by a kill) is closed first, so
// that the new one stands on a line of its own.
bool append_line(const std::string& path, const std::string& line);

// True for a regular file (or a link to one); false for folders and for
// anything missing.
bool file_exists(const std::string& path);

// The paths of the regular files directly inside `dir` whose extension matches
// `extension` ("png" or ".png", any letter case; empty means every file),
// sorted by name. Empty when the folder cannot be read.
std::vector<std::string> list_files(const std::string& dir, const std::string& extension);

// Removes a file; true when no file is left at the path (also when there was
// none). Folders are refused.
bool remove_file(const std::string& path);

}  // namespace eng
