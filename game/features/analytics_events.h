#pragma once
// The analytics events the game writes: each event's name is the version of
// the build followed by one of these suffixes, so that every release writes
// under names of its own, and most events carry one value under its key.
// The writer (analytic) and the reader (the summary of --stats) share them.

namespace grimstep::analytics_event {

// A level finished for the first time, the newest of its episode.
inline constexpr const char* fin_level = "_fin_level";
// The death screen of a story level.
inline constexpr const char* fail_level = "_fail_level";
inline constexpr const char* unlock_character = "_unlock_character";
inline constexpr const char* helppoint = "_helppoint";
inline constexpr const char* screen_orientation = "_screen_orientation";
inline constexpr const char* share_selfie = "_share_selfie";
// The first gamepad the installation ever saw.
inline constexpr const char* gamepad_enable = "_gamepad_enable";
inline constexpr const char* daily_start = "_daily_start";
inline constexpr const char* daily_end = "_daily_end";
inline constexpr const char* language = "_language";
inline constexpr const char* hackconsole_result = "_hackconsole_result";

// The keys of the values, and the values that are fixed words.
inline constexpr const char* lvl_name = "lvl_name";
inline constexpr const char* char_name = "char_name";
inline constexpr const char* orientation = "orientation";
inline constexpr const char* horizontal = "horizontal";
inline constexpr const char* vertical = "vertical";
inline constexpr const char* place = "place";
inline constexpr const char* language_key = "language";
inline constexpr const char* result = "result";
inline constexpr const char* success = "success";
inline constexpr const char* fail = "fail";

}  // namespace grimstep::analytics_event
