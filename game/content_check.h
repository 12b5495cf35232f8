#pragma once
// The content check (grimstep --check-content): loads every content file and
// reports each name that the game's code reaches by string (see
// content_names.h) and the content does not provide.

#include <ostream>
#include <span>
#include <string>

#include "game/content_names.h"

namespace grimstep {

// Loads every template, scene and level file of content_dir and lists on
// `out` each bad file (with the loader's file:line message) and each missing
// sound, effect, template, curve, UI group and object kind, and each kind
// to come that a template carries already. Returns the exit status: 0 when
// the content is sound, 1 otherwise.
int check_content(const std::string& content_dir, std::ostream& out);

// The same check against another list of names.
int check_content(const std::string& content_dir, std::span<const ContentName> names,
                  std::ostream& out);

}  // namespace grimstep
