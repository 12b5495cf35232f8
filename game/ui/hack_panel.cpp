/*
 * Steps a ball-and-walls puzzle from its draw to its verdict. start_panel resets the state, draws
 * points and direction, then lays out the pieces, in that order, since the layout reads what the
 * draw wrote. An update takes commands, advances the countdown, moves the ball or counts down a
 * pending verdict, eases the turn and places the walls. check_lines judges strikes and lowers wall
 * points; hack_result only records a verdict in send_result, and apply_result later hands it to
 * the console or replays the puzzle from old_lines.
 */
#include "game/ui/hack_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/objects/console.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

constexpr float kQuarterTurn = 90;
// The start's countdown runs a sixth of a second after the instructions go.
constexpr float kCountdownRate = 6;
// Above zero because update_panel advances the timer only strictly between 0 and 1; the run to 1
// then takes 0.99 / 6 = 0.165 s.
constexpr float kCountdownStart = 0.01f;
// A turn eases in over a tenth of a second.
constexpr float kTurnEaseRate = 10;
// Every bounce restarts the acceleration, a quarter quicker each time.
constexpr float kBounceQuickening = 0.25f;
// A struck wall shakes for about two sevenths of a second, up to this far.
constexpr float kShakeFade = 3.5f;
constexpr float kShakeReach = 30;
constexpr float kShakeFollow = 15;
constexpr float kShakenBelow = 0.1f;
// The verdict shows this long before it is applied.
constexpr float kResultDelay = 0.6f;
// A new puzzle lays three points on one wall and one on another (or the same).
constexpr int kBigWall = 3;
constexpr int kSmallWall = 1;
constexpr int kWalls = 4;

const std::string kTry = "\u2764";  // one heart per try left

// Rotates about z, anticlockwise for positive degrees with y up: (0, 80) by 90 becomes (-80, 0),
// so a top wall arrives on the left.
eng::Vec3 rotated(eng::Vec3 p, float degrees) {
  const float a = degrees * eng::kRadiansPerDegree;
  const float c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

float random_sign(eng::Random& random) { return random.range(0, 2) == 0 ? -1.0f : 1.0f; }

}  // namespace

void hack_panel::_lines::reflect(eng::Reflector<_lines>& r) {
  r.field("Ttrs", &_lines::Ttrs)
      .field("txt", &_lines::txt)
      .field("line", &_lines::line)
      .field("life", &_lines::life)
      .field("start_pos", &_lines::start_pos)
      .field("shake", &_lines::shake)
      .field("color", &_lines::color);
}

void hack_panel::reflect(eng::Reflector<hack_panel>& r) {
  r.field("HEAD", &hack_panel::HEAD)
      .field("HEAD_VEL", &hack_panel::HEAD_VEL)
      .field("old_HEAD_VEL", &hack_panel::old_HEAD_VEL)
      .field("world", &hack_panel::frame)
      .field("hack_start", &hack_panel::hack_start)
      .field("ang", &hack_panel::ang)
      .field("ang_phase", &hack_panel::ang_phase)
      .field("ang_phase_AC", &hack_panel::ang_phase_AC)
      .field("speed", &hack_panel::speed)
      .field("speed_phase", &hack_panel::speed_phase)
      .field("speed_phase_greater", &hack_panel::speed_phase_greater)
      .field("S_PHASER", &hack_panel::S_PHASER)
      .field("CONSOLE", &hack_panel::CONSOLE)
      .field("success", &hack_panel::success)
      .field("send_result", &hack_panel::send_result)
      .field("succ_go", &hack_panel::succ_go)
      .field("fail_go", &hack_panel::fail_go)
      .field("start_pos", &hack_panel::start_pos)
      .field("text_life", &hack_panel::text_life)
      .field("line_color_on", &hack_panel::line_color_on)
      .field("line_color_off", &hack_panel::line_color_off)
      .field("learn_screen", &hack_panel::learn_screen)
      .field("lines", &hack_panel::lines)
      .field("old_lines", &hack_panel::old_lines)
      .field("hack_start_timer", &hack_panel::hack_start_timer)
      .method("start_panel", &hack_panel::start_panel)
      .method("update_panel", &hack_panel::update_panel)
      .method("hide_learn_screen", &hack_panel::hide_learn_screen)
      .method("turn", &hack_panel::turn)
      .method("turn_clockwise", &hack_panel::turn_clockwise);
}

// ---- a puzzle

void hack_panel::start_panel() {
  reset();
  new_game();
  prepare();
  set_shown(learn_screen, true);
}

// Leaves the ball waiting: with hack_start false and the timer at 0, the next turn command starts
// it. Wall points and HEAD_VEL are left to new_game or old_game. The hearts are counted from the
// console's life, so a lost try must be subtracted before this call.
void hack_panel::reset() {
  hack_start_timer = 0;
  speed_phase = 0;
  set_shown(succ_go, false);
  set_shown(fail_go, false);
  success = false;
  send_result = 0;
  hack_start = false;
  ang = 0;
  ang_phase = 0;
  speed_phase_greater = 0.5f;
  frame_angle_ = 0;
  std::string tries;
  for (int i = 0; CONSOLE && i < CONSOLE->life; ++i) tries += kTry;
  set_text(text_life, tries);
}

void hack_panel::new_game() {
  eng::Random& random = world().random();
  for (_lines& wall : lines) wall.life = 0;
  if (!lines.empty()) {
    const int walls = std::min(kWalls, static_cast<int>(lines.size()));
    // The two draws are independent, so one wall may get both and hold 3 + 1 = 4 points; adding
    // rather than assigning makes that work.
    lines[random.range(0, walls)].life += kBigWall;
    lines[random.range(0, walls)].life += kSmallWall;
  }
  old_lines.clear();
  for (const _lines& wall : lines) {
    _lines copy;
    copy.life = wall.life;
    old_lines.push_back(copy);
  }
  const float x = random_sign(random);
  HEAD_VEL = {x, random_sign(random), 0};
  old_HEAD_VEL = HEAD_VEL;
}

void hack_panel::old_game() {
  reset();
  for (size_t i = 0; i < lines.size() && i < old_lines.size(); ++i) lines[i].life = old_lines[i].life;
  HEAD_VEL = old_HEAD_VEL;
}

// Rest places and bar sizes are captured on the first call only: place_walls overwrites both on
// the widgets, so a later capture would take a turned or shaken wall for the rest state.
void hack_panel::prepare() {
  if (!start_pos) bar_sizes_.clear();
  for (_lines& wall : lines) {
    show_points(wall);
    wall.shake = 0;
    if (!start_pos) {
      wall.start_pos = wall.line ? wall.line->local_position() : eng::Vec3{};
      const eng::RectTransform* rect = wall.line ? wall.line->get_component<eng::RectTransform>() : nullptr;
      eng::Vec2 size = rect ? rect->size_delta : eng::Vec2{};
      // Kept as laid along the top side: long across, thin up.
      if (std::fabs(wall.start_pos.x) > std::fabs(wall.start_pos.y)) std::swap(size.x, size.y);
      // Pushed even for a wall without an object, so that bar_sizes_ keeps the same indices as
      // lines.
      bar_sizes_.push_back(size);
    }
    wall.pos = wall.start_pos;
  }
  start_pos = true;
  // The ball starts midway along the side it moves away from: HEAD_VEL.x = 1 puts it at x = -70.
  if (HEAD) HEAD->set_local_position({-kHalfSide * HEAD_VEL.x, 0, 0});
  place_walls();
}

void hack_panel::show_points(_lines& wall) {
  if (wall.color) wall.color->colour = wall.life > 0 ? line_color_on : line_color_off;
  set_text(wall.txt, std::to_string(wall.life));
}

// ---- commands

void hack_panel::hide_learn_screen() {
  set_shown(learn_screen, false);
  if (G::NUI) G::NUI->click_sound();
  hack_start_timer = kCountdownStart;
}

void hack_panel::turn() { turn_by(1); }
void hack_panel::turn_clockwise() { turn_by(-1); }

// During the countdown the timer is above 0, so commands already turn the square instead of
// starting the ball; while a verdict is pending they are ignored.
void hack_panel::turn_by(float sign) {
  if (!hack_start && hack_start_timer <= 0) {
    // Before the countdown a turn starts the ball at once.
    set_shown(learn_screen, false);
    hack_start = true;
    return;
  }
  if (send_result != 0) return;
  ang_phase = 1;
  // The target jumps at once and only the drawing eases after it. The angle is not wrapped, so
  // repeated turns one way carry it past 360.
  ang += kQuarterTurn * sign;
  turn_sign_ = sign;
  if (G::GAME) G::GAME->play_sound("throwing", false, true);
}

void hack_panel::read_commands() {
  const eng::InputState& in = world().input();
  // The move actions carry the arrow keys, the d-pad and the pad's stick.
  if (in.key_pressed("q") || in.action_pressed("move_left")) turn();
  if (in.key_pressed("e") || in.action_pressed("move_right")) turn_clockwise();
}

// ---- every frame

void hack_panel::update_panel() {
  const float dt = world().time().unscaled_delta;
  read_commands();
  if (hack_start_timer > 0 && hack_start_timer < 1) {
    hack_start_timer = std::min(1.0f, hack_start_timer + kCountdownRate * dt);
    if (hack_start_timer >= 1) hack_start = true;
  }
  if (send_result != 0) {
    send_result -= dt;
    if (send_result <= 0) apply_result();
  } else if (hack_start) {
    move_ball(dt);
  }
  ang_phase = std::clamp(ang_phase - kTurnEaseRate * dt, 0.0f, 1.0f);
  // With a curve running from 0 to 1, a turn from 0 to 90 begins at 90 - 90 = 0 and reaches 90 as
  // the phase runs out; turn_sign_ lets the same curve serve both directions.
  frame_angle_ = ang + ang_phase_AC.evaluate(ang_phase) * -kQuarterTurn * turn_sign_;
  update_walls(dt);
  int points = 0;
  for (const _lines& wall : lines) points += wall.life;
  // A failure already pending is not overwritten, since send_result is then not 0.
  if (points == 0 && CONSOLE && send_result == 0) hack_result(true);
}

void hack_panel::move_ball(float dt) {
  if (!HEAD) return;
  speed_phase = std::clamp(speed_phase + dt * speed_phase_greater, 0.0f, 1.0f);
  // Both components of HEAD_VEL are 1 or -1, so speed counts per axis: at 250 and a curve factor
  // of 1, a 0.02 s frame moves the ball 5 units in x and 5 in y.
  eng::Vec3 p = HEAD->local_position() + HEAD_VEL * (dt * speed * S_PHASER.evaluate(speed_phase));
  // Stored unclamped first, because check_lines reads it back through ball() and a ball held at 70
  // would strike nothing. At x = 72 the direction flips, the strike is judged at 72, and the ball
  // is then put on 70, which no longer counts as beyond the side.
  HEAD->set_local_position(p);
  // Strikes are judged against the finished turn, not the eased one; update_panel computes the
  // eased angle again before the walls are placed.
  frame_angle_ = ang;
  if (std::fabs(p.x) > kHalfSide) {
    HEAD_VEL.x = -HEAD_VEL.x;
    check_lines();
  }
  if (std::fabs(p.y) > kHalfSide) {
    HEAD_VEL.y = -HEAD_VEL.y;
    check_lines();
  }
  p.x = std::clamp(p.x, -kHalfSide, kHalfSide);
  p.y = std::clamp(p.y, -kHalfSide, kHalfSide);
  HEAD->set_local_position(p);
}

void hack_panel::update_walls(float dt) {
  eng::Random& random = world().cosmetic_random();
  for (_lines& wall : lines) {
    if (wall.color && wall.life > 0) wall.color->colour = line_color_on;
    // A wall that has just lost its last point keeps the on colour until its shake falls below
    // 0.1, about 0.26 s after the hit.
    if (wall.color && wall.life <= 0 && wall.shake < kShakenBelow) wall.color->colour = line_color_off;
    if (wall.shake <= 0) continue;
    wall.shake = std::clamp(wall.shake - kShakeFade * dt, 0.0f, 1.0f);
    const float r1 = random.range(-kShakeReach, kShakeReach);
    const float r2 = random.range(-kShakeReach, kShakeReach);
    const eng::Vec3 towards = wall.start_pos + eng::Vec3{r1 * wall.shake, r2 * wall.shake, 0};
    wall.pos = wall.pos + (towards - wall.pos) * std::min(1.0f, kShakeFollow * dt);
  }
  place_walls();
}

eng::Vec3 hack_panel::ball() const { return HEAD ? HEAD->local_position() : eng::Vec3{}; }

eng::Vec3 hack_panel::unturned(const _lines& wall) const {
  const eng::Vec3 origin = frame ? frame->local_position() : eng::Vec3{};
  return origin + rotated(wall.pos, frame_angle_);
}

void hack_panel::place_walls() {
  for (size_t i = 0; i < lines.size(); ++i) {
    _lines& wall = lines[i];
    if (!wall.line) continue;
    const eng::Vec3 at = rotated(wall.pos, frame_angle_);
    wall.line->set_local_position(at);
    eng::RectTransform* rect = wall.line->get_component<eng::RectTransform>();
    if (!rect || i >= bar_sizes_.size()) continue;
    eng::Vec2 size = bar_sizes_[i];
    if (std::fabs(at.x) > std::fabs(at.y)) std::swap(size.x, size.y);
    rect->size_delta = size;
  }
}

void hack_panel::check_lines() {
  // The rate goes 0.5, 0.75, 1 and stays there, so speed_phase needs 2 s to fill at first, 1.33 s
  // after one bounce and 1 s after later ones.
  speed_phase_greater = std::clamp(speed_phase_greater + kBounceQuickening, 0.0f, 1.0f);
  speed_phase = 0;
  const eng::Vec3 b = ball();
  for (_lines& wall : lines) {
    const eng::Vec3 w = unturned(wall);
    // A wall is struck when it and the ball lie beyond the same side, so the walls' rest places
    // must be more than 70 from the centre.
    const bool struck = (b.y > kHalfSide && w.y > kHalfSide) || (b.y < -kHalfSide && w.y < -kHalfSide) ||
                        (b.x > kHalfSide && w.x > kHalfSide) || (b.x < -kHalfSide && w.x < -kHalfSide);
    if (!struck) continue;
    if (wall.life <= 0) {
      hack_result(false);
      continue;
    }
    --wall.life;
    wall.shake = 1;
    set_text(wall.txt, std::to_string(wall.life));
    if (G::GAME) G::GAME->play_sound("kv7_link_hit", true, true);
  }
}

// ---- the verdict

void hack_panel::hack_result(bool B) {
  set_shown(succ_go, B);
  set_shown(fail_go, !B);
  if (!B && G::GAME) G::GAME->play_sound("hit_good_npc", true, false);
  success = B;
  send_result = kResultDelay;
}

// With life at 3, two failures replay the puzzle with 2 and then 1 left; the third is passed to
// the console as a failure, and life is not lowered here.
void hack_panel::apply_result() {
  send_result = 0;
  console* c = CONSOLE.get();
  if (!c) return;
  if (success || c->life < 2) {
    c->hack_result(success);
    return;
  }
  c->life -= 1;
  old_game();
  prepare();
}

}  // namespace grimstep
