// The game manager's camera work after every frame's updates: the camera
// root follows the steered object, the view fits the board into the window
// (the part the HUD leaves free), the player zooms, and the camera shakes
// after blasts.
//
// The root keeps following the hero whatever the window's size, since
// enemies far from it rest: the fitted view is an offset of the camera from
// its root, so play is the same in every window.

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/core/obj.h"
#include "game/flow/board_view.h"
#include "game/progress/player.h"
#include "game/ui/hud.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// Per second: the share of the remaining distance the root covers while following.
constexpr float kFollowRate = 5;
// Per second: how fast a shake dies down, and its strongest value.
constexpr float kShakeDecay = 2;
constexpr float kMaxShake = 1.25f;
// Per second: how fast the camera jumps between shake offsets.
constexpr float kShakeRate = 10;
// The camera rests this high above its root.
constexpr float kCameraHeight = 25;
// One zoom step, and the player's zoom range.
constexpr float kZoomStep = 1.25f;
constexpr float kZoomMin = 0.5f;
constexpr float kZoomMax = 3;

constexpr std::array<std::string_view, 3> kZoomInKeys{"=", "+", "keypad +"};
constexpr std::array<std::string_view, 2> kZoomOutKeys{"-", "keypad -"};
constexpr std::array<std::string_view, 2> kRecentreKeys{"c", "home"};

// True while something else has the camera: cinematic mode, an event that
// holds it, or the daily's finish screen.
bool camera_held(const G& game) {
  if (game.cur_level.cinematic_mod) return true;
  if (G::EV && !G::EV->EVS.empty() && G::EV->EVS.front()->hold_cam) return true;
  return G::NUI && G::NUI->cur_group == "fin_daily_screen";
}

template <size_t N>
bool any_pressed(const eng::InputState& in, const std::array<std::string_view, N>& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return in.key_pressed(k); });
}

// A right-button drag moves the board with the pointer.
void read_pan(G& game, const eng::InputState& in, const eng::Camera& cam, eng::Vec2& last_pointer) {
  const eng::Vec2 at = in.pointer_position();
  if (in.key(eng::InputState::kPanKey) && !in.key_pressed(eng::InputState::kPanKey)) {
    const eng::Vec2 moved = at - last_pointer;
    const float ppu = cam.pixels_per_unit();
    const float depth_scale = std::cos(cam.tilt * eng::kRadiansPerDegree);
    game.view_pan.x -= moved.x / ppu;
    game.view_pan.z += moved.y / (ppu * depth_scale);
  }
  last_pointer = at;
  const float reach_x = static_cast<float>(game.grid_width()) * 0.5f;
  const float reach_z = static_cast<float>(game.grid_depth()) * 0.5f;
  game.view_pan.x = std::clamp(game.view_pan.x, -reach_x, reach_x);
  game.view_pan.z = std::clamp(game.view_pan.z, -reach_z, reach_z);
}

// The wheel and the zoom keys and the right-button drag on the board; the
// re-centre key undoes the zoom and the pan.
void read_zoom(G& game, const eng::Camera& cam, eng::Vec2& last_pointer) {
  if (!G::NUI || G::NUI->cur_group != "game_level") return;
  const eng::InputState& in = game.world().input();
  read_pan(game, in, cam, last_pointer);
  // A touchpad scrolls in fractions of a notch a frame: each counts for its share.
  float steps = in.scroll_delta().y;
  if (any_pressed(in, kZoomInKeys)) ++steps;
  if (any_pressed(in, kZoomOutKeys)) --steps;
  if (steps != 0) game.view_zoom *= std::pow(kZoomStep, steps);
  if (any_pressed(in, kRecentreKeys)) {
    game.view_zoom = 1;
    game.view_pan = {};
  }
  game.view_zoom = std::clamp(game.view_zoom, kZoomMin, kZoomMax);
}

// Where the camera should sit relative to its root, fitting the level's
// board; the menus keep the content's view.
eng::Vec3 fitted_offset(G& game, eng::Camera& cam) {
  if (game.menu_view_height <= 0) game.menu_view_height = cam.view_height;
  const eng::Vec3 rest{0, kCameraHeight, 0};
  if (!game.cur_level.lvl || !G::CamRoot) {
    // Every level starts where its fit puts it; the zoom is the player's taste.
    game.view_pan = {};
    cam.view_height = game.menu_view_height;
    return rest;
  }
  const eng::Screen& screen = game.world().screen();
  board_view_input in;
  in.board_width = game.grid_width();
  in.board_depth = game.grid_depth();
  in.screen_width = static_cast<float>(screen.width);
  in.screen_height = static_cast<float>(screen.height);
  if (hud* h = hud::instance()) {
    const hud_margins m = h->board_margins();
    in.hud_top = m.top;
    in.hud_bottom = m.bottom;
  }
  in.tilt_degrees = cam.tilt;
  in.follow = G::CamRoot->position();
  in.zoom = game.view_zoom;
  const board_view view = fit_board(in);
  cam.view_height = view.view_height;
  const eng::Vec3 root = G::CamRoot->position();
  return {view.centre.x + game.view_pan.x - root.x, kCameraHeight, view.centre.z + game.view_pan.z - root.z};
}

}  // namespace

void G::on_late_update() {
  const float dt = world().time().delta;
  if (CamRoot && !camera_held(*this)) {
    const obj* steered = cur_level.lvl ? cur_level.lvl->controlable_ene.get() : nullptr;
    if (!steered && cur_level.heroO && cur_level.heroO->life > 0) steered = cur_level.heroO.get();
    if (steered) {
      const eng::Vec3 at = CamRoot->position();
      CamRoot->set_position(eng::lerp(at, steered->Vto, std::min(1.0f, kFollowRate * dt)));
    }
  }
  if (!Cam) return;
  read_zoom(*this, *Cam, pan_pointer_);
  const eng::Vec3 base = fitted_offset(*this, *Cam);
  eng::Object* cam = Cam->object();
  if (cam_shake > 0) {
    cam_shake = std::clamp(cam_shake - kShakeDecay * dt, 0.0f, kMaxShake);
    eng::Random& random = world().cosmetic_random();
    const float r1 = random.range(-1.0f, 1.0f);
    const float r2 = random.range(-1.0f, 1.0f);
    // Drawn even when the player turned shaking off, so that the switch
    // never changes the other looks' random sequence.
    const float amount = G::PL && !G::PL->enable_shake ? 0.0f : cam_shake;
    const eng::Vec3 goal = base + eng::Vec3{r1 * amount, 0, r2 * amount};
    cam->set_local_position(eng::lerp(cam->local_position(), goal, std::min(1.0f, kShakeRate * dt)));
  } else {
    // The fitted offset is where the camera is: the root's own easing
    // already smooths what the player sees.
    cam->set_local_position(base);
  }
}

}  // namespace grimstep
