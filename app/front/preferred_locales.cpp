/*
 * Copies SDL's locale array into strings of our own, then frees it.
 */
#include "app/front/preferred_locales.h"

#include <SDL.h>

namespace front {

std::vector<std::string> preferred_locales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return locales;
  // The array ends at an entry with a null language; a null country leaves the language alone.
  for (const SDL_Locale* l = list; l->language; ++l)
    locales.push_back(l->country ? std::string(l->language) + "_" + l->country
                                 : std::string(l->language));
  SDL_free(list);
  return locales;
}

}  // namespace front
