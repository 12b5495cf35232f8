// The device's language from the system's locales.

#include "app/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Checks three steps on the way to a language: a locale string becomes a language name, the
// environment gives one locale string, and a list of locales gives the first name found in it. An
// empty name stands for a locale without a known language; the list lookup passes over it and
// falls back to English when nothing is left.
TEST(SystemLanguage, ALocaleNamesItsLanguage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"de_DE.UTF-8", "German"},
      {"es-MX", "Spanish"},
      {"en", "English"},
      {"fr_FR@euro", "French"},
      {"PT_br", "Portuguese"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"xx_YY", ""},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(language_of_locale(locale), language) << locale;
}

TEST(SystemLanguage, TheFirstLocaleWithALanguageWinsElseEnglish) {
  EXPECT_EQ(system_language({"C", "es_ES", "de"}), "Spanish");
  EXPECT_EQ(system_language({"xx"}), "English");
  EXPECT_EQ(system_language({}), "English");
}

// LC_ALL over LC_MESSAGES over LANG, an empty one skipped.
TEST(SystemLanguage, TheEnvironmentIsReadAsTheCLibraryReadsIt) {
  // The variables belong to the whole process, so their values are kept and put back at the end.
  // nullopt marks one that was not set, which is not the same as one set to an empty string.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  setenv("LANG", "es_ES.UTF-8", 1);
  setenv("LC_MESSAGES", "", 1);
  setenv("LC_ALL", "de_AT", 1);
  EXPECT_EQ(locale_from_environment(), "de_AT");
  unsetenv("LC_ALL");
  // LC_MESSAGES is set but empty at this point, so the answer has to come from LANG.
  EXPECT_EQ(locale_from_environment(), "es_ES.UTF-8");
  unsetenv("LANG");
  EXPECT_EQ(locale_from_environment(), "");
  for (const Saved& s : saved) {
    if (s.value)
      setenv(s.name, s.value->c_str(), 1);
    else
      unsetenv(s.name);
  }
}

}  // namespace
}  // namespace app
