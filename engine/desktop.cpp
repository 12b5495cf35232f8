/*
 * Forwards each request to the callback that set_desktop() installed last; an empty one is not
 * called and counts as failure.
 */
#include "engine/desktop.h"

#include <utility>

namespace eng {

namespace {
Desktop& desktop() {
  static Desktop installed;
  return installed;
}
}  // namespace

bool open_folder(const std::string& folder) { return desktop().open_folder && desktop().open_folder(folder); }

bool copy_to_clipboard(const std::string& text) { return desktop().copy_text && desktop().copy_text(text); }

void set_desktop(Desktop d) { desktop() = std::move(d); }

}  // namespace eng
