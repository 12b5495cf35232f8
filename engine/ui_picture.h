#pragma once
// Pictures of a part of the UI, as the player sees it: a photo taken in the
// game is the element's rectangle with everything drawn inside it. The
// engine does not draw; the front end installs the hook that does.

#include <functional>

namespace eng {

class Object;
struct Picture;

// Draws the UI tree under `root` so that its rectangle fills `out`, at the
// size `out` already has (the screen rectangle's own size when `out` is
// empty); false when it cannot.
using UiPictureHook = std::function<bool(const Object& root, Picture& out)>;

// False without a hook: a world with no front end takes no pictures.
bool render_ui_picture(const Object& root, Picture& out);
void set_ui_picture_hook(UiPictureHook hook);

}  // namespace eng
