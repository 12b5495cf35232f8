#pragma once
// The locales the system prefers for the game's texts, most preferred first,
// as SDL reports them ("de_DE", "en"); empty when it reports none.

#include <string>
#include <vector>

namespace front {

std::vector<std::string> preferred_locales();

}  // namespace front
