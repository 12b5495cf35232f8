/*
 * Forwards picture requests to one process-wide hook, held in a function-local static so that it
 * exists before first use.
 */
#include "engine/ui_picture.h"

#include <utility>

namespace eng {

namespace {
UiPictureHook& hook() {
  static UiPictureHook installed;
  return installed;
}
}  // namespace

bool render_ui_picture(const Object& root, Picture& out) { return hook() ? hook()(root, out) : false; }

void set_ui_picture_hook(UiPictureHook h) { hook() = std::move(h); }

}  // namespace eng
