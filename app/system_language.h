#pragma once
// The device's language as the language tables name it in their
// "systemLanguage" entry ("English", "German", ...), from the locales the
// system prefers.

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The language of a locale such as "de_DE.UTF-8", "es-MX" or "en"; "" for
// the C locale and for languages without a name here.
std::string language_of_locale(std::string_view locale);

// The locale the environment asks for: LC_ALL, else LC_MESSAGES, else LANG
// (the first that is set and not empty), as the C library reads them; ""
// when none is set.
std::string locale_from_environment();

// The language of the first of the locales, most preferred first, that
// has one; "English" when none has.
std::string system_language(const std::vector<std::string>& preferred_locales);

}  // namespace app
