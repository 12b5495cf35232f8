/*
 * Reduces locale names to short codes and looks them up in one table of English language names.
 * system_language tries the caller's locales in order through language_of_locale and stops at the
 * first hit. It does not read the environment itself; locale_from_environment is a separate source
 * of one locale.
 */
#include "app/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace app {

namespace {

// ISO 639-1 codes and the English names of the languages, as systems report
// a device's language by name.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},     {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},
    {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

std::string language_of_locale(std::string_view locale) {
  // "pt_BR.UTF-8" is cut to "pt". With no separator `end` is npos and substr keeps the whole text.
  const size_t end = locale.find_first_of("_-.@");
  std::string code(locale.substr(0, end));
  // The unsigned char matters: tolower is undefined for negative char values.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The whole code must match, so "deu" does not find "de", and "C", lowered to "c", finds
  // nothing.
  for (const auto& [iso, name] : kLanguages)
    if (iso == code) return std::string(name);
  return "";
}

std::string locale_from_environment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty does not hide the next one.
    if (value && *value) return value;
  }
  return "";
}

std::string system_language(const std::vector<std::string>& preferred_locales) {
  for (const std::string& locale : preferred_locales)
    if (std::string name = language_of_locale(locale); !name.empty()) return name;
  return "English";
}

}  // namespace app
