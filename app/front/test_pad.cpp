/*
 * Plays a script of pad commands onto a virtual SDL controller. The constructor reads and parses
 * the script, and run() carries out the commands whose frame equals the number it is given, so a
 * frame number that is skipped loses its commands and one passed twice repeats them. joystick_ is
 * null while the pad is unplugged, and presses and axis moves are then ignored. The destructor
 * unplugs the pad, so it has to run before SDL shuts down.
 */
#include "app/front/test_pad.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace front {

namespace {

// Both directions scale by the positive maximum, so -1 gives -32767 and the result fits a Sint16.
constexpr float kAxisFull = SDL_JOYSTICK_AXIS_MAX;

// Device indices shift as pads come and go, while the instance id stays, so the index is looked up
// when needed. Gives -1 when the device is gone.
int device_index_of(SDL_Joystick* joystick) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

}  // namespace

std::optional<std::vector<PadCommand>> parse_pad_script(const std::string& script) {
  std::vector<PadCommand> out;
  std::istringstream all(script);
  std::string part;
  while (std::getline(all, part, ';')) {
    std::istringstream words(part);
    PadCommand c;
    if (!(words >> c.frame)) {
      // Blank parts, such as the one after a closing "; ", are skipped; other text without a
      // leading number rejects the whole script.
      if (part.find_first_not_of(" \t\n") == std::string::npos) continue;
      std::fprintf(stderr, "grimstep: test pad: no frame in \"%s\"\n", part.c_str());
      return std::nullopt;
    }
    // A missing name stays empty, which SDL does not know, so "5 press" is refused below. An axis
    // value is read inside that test, after its name has passed.
    words >> c.what >> c.name;
    const bool pressing = c.what == "press" || c.what == "release";
    const bool moving = c.what == "axis";
    const bool known = pressing || moving || c.what == "attach" || c.what == "detach";
    // A name SDL does not know, or an axis without its value, would do
    // nothing and let the test pass for the wrong reason.
    const bool readable = (!pressing || SDL_GameControllerGetButtonFromString(c.name.c_str()) !=
                                            SDL_CONTROLLER_BUTTON_INVALID) &&
                          (!moving || (SDL_GameControllerGetAxisFromString(c.name.c_str()) !=
                                           SDL_CONTROLLER_AXIS_INVALID &&
                                       words >> c.value));
    if (!known || !readable) {
      std::fprintf(stderr, "grimstep: test pad: cannot read \"%s\"\n", part.c_str());
      return std::nullopt;
    }
    out.push_back(c);
  }
  return out;
}

TestPad::TestPad() {
  const char* script = std::getenv("GRIMSTEP_TEST_PAD");
  if (!script || !*script) return;
  if (auto commands = parse_pad_script(script)) commands_ = std::move(*commands);
}

TestPad::~TestPad() { detach(); }

// Commands of one frame run in script order, so "60 attach; 60 press a" works: attach() sets
// joystick_ before the press looks at it.
void TestPad::run(long frame) {
  for (const PadCommand& c : commands_) {
    if (c.frame != frame) continue;
    if (c.what == "attach") attach();
    if (c.what == "detach") detach();
    if (!joystick_) continue;
    if (c.what == "press" || c.what == "release") {
      const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(c.name.c_str());
      SDL_JoystickSetVirtualButton(joystick_, b, c.what == "press" ? 1 : 0);
    } else if (c.what == "axis") {
      const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(c.name.c_str());
      SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(std::clamp(c.value, -1.0f, 1.0f) * kAxisFull));
    }
  }
}

// SDL maps a virtual game controller by itself, button i and axis j being
// its button and axis of those numbers, so the script names them as SDL does.
void TestPad::attach() {
  if (joystick_) return;
  // No hats are asked for: the d-pad is four buttons, the last of them DPAD_RIGHT.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
  if (index < 0) {
    std::fprintf(stderr, "grimstep: test pad: %s\n", SDL_GetError());
    return;
  }
  joystick_ = SDL_JoystickOpen(index);
}

void TestPad::detach() {
  if (!joystick_) return;
  // The index must be found before the close, which frees the joystick that the id is read from.
  const int index = device_index_of(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  if (index >= 0) SDL_JoystickDetachVirtual(index);
}

}  // namespace front
