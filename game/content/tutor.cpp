/*
 * Drives the tutorial hints over the board screen and the delayed close button of the run
 * tutorial. input_way records the last kind of input; an active tutor compares it with its own
 * copy each frame, rewords its caption on a change, then animates its hand by typ. The move and
 * item hints switch their own object off once the player has acted, so showing them again means
 * activating them again, while the attack hint only fades in and out. All timing uses unscaled
 * time.
 */
#include "game/content/tutor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/aim.h"
#include "game/actors/hero.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/progress/player.h"
#include "game/ui/get_string.h"
#include "game/ui/hud.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"
#include "game/ui/text_table.h"

namespace grimstep {

namespace {

// The swipe: its length in layout units either side of the centre, how
// fast it runs, how far the hand lifts between swipes, and how the pressed
// hand squashes.
constexpr float kSwipeReach = 80;
// Phase units per second: the pressed part, phase 0 to 1, takes half a second, and a full cycle
// from kSwipeFrom to kSwipeRestart (2 units) one second.
constexpr float kSwipeSpeed = 2;
constexpr float kHandLift = 50;
constexpr float kSwipeRestart = 1.75f;
constexpr float kSwipeFrom = -0.25f;
// Starts below kSwipeFrom, so a newly enabled hint waits 0.25 s (0.5 units at speed 2) before its
// hand begins to fade in.
constexpr float kSwipeFirst = -0.75f;
// Must lie between 1 and kSwipeRestart: the hand is then neither pressed nor restarting, and once
// swipes are allowed again the next one starts 0.125 s later.
constexpr float kHiddenPhase = 1.5f;
constexpr eng::Vec3 kPressed{1.2f, 0.8f, 1};
constexpr float kPressFollow = 15;
constexpr float kFade = 10;  // per second, the hands' opacity
constexpr float kFocusShare = 0.4f;
// The attack hand points a little right of the cell's middle.
constexpr eng::Vec3 kAimPointOffset{0.15f, 0, 0};
constexpr float kLitMarker = 0.5f;

constexpr float kDegrees = 3.14159265f / 180;

bool queue_busy() { return G::EV && !G::EV->EVS.empty(); }

bool board_shown() { return G::NUI && G::NUI->cur_group == "game_level"; }

// The clamp lets callers pass any k: a phase outside 0..1 rests at an end of the swipe, and a long
// frame (15 * 0.1 s = 1.5) lands on the goal instead of overshooting.
eng::Vec3 towards(eng::Vec3 from, eng::Vec3 to, float k) { return from + (to - from) * eng::clamp01(k); }

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char can hold, hence the unsigned
  // char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The player's four walking keys, as the keyboard shows them.
std::string walking_keys() {
  if (!G::PL) return "";
  std::string keys;
  for (const char* action : {"move_up", "move_left", "move_down", "move_right"}) {
    const std::string k = G::PL->bound_key(action);
    // An unbound action is skipped together with its space, so keys w, a and d alone give "W A D".
    if (!k.empty()) keys += (keys.empty() ? "" : " ") + upper(k);
  }
  return keys;
}

// A level may word the move hint's goal its own way, under the text's ID
// with the level's name after it ("tutor_move_keys_lvl_24").
std::string move_text_id(const std::string& id) {
  if (!G::GAME || !G::LOC) return id;
  const std::string own = id + "_" + G::GAME->cur_level.name;
  // Getting missing_text(own) back means the table has no wording for this level, and the general
  // ID stands.
  return G::LOC->find_string(own) != missing_text(own) ? own : id;
}

tutor* item_hint(const eng::World& w) {
  for (tutor* t : w.find_all<tutor>(true))
    if (t->typ == tutor::_typ::item) return t;
  return nullptr;
}

}  // namespace

void tutor::reflect(eng::Reflector<tutor>& r) {
  r.field("typ", &tutor::typ)
      .field("root", &tutor::root)
      .field("hend", &tutor::hend)
      .field("hendIM", &tutor::hendIM)
      .field("focusIM", &tutor::focusIM)
      .field("ang", &tutor::ang)
      .field("phase", &tutor::phase)
      .field("target_gren", &tutor::target_gren)
      .field("target_jet", &tutor::target_jet)
      .field("target", &tutor::target)
      .field("caption", &tutor::caption)
      .field("touch_text", &tutor::touch_text)
      .field("mouse_text", &tutor::mouse_text)
      .field("keys_text", &tutor::keys_text);
}

// Takes over the current input way before the first caption is set, so it is not worded for an old
// one. The images start transparent because the updates fade them in from there.
void tutor::on_enable() {
  if (const input_way* tracker = world().find_first<input_way>()) way_ = tracker->current();
  if (hendIM) hendIM->colour = {1, 1, 1, 0};
  if (focusIM) focusIM->colour = {1, 1, 1, 0};
  phase = kSwipeFirst;
  show_caption();
}

void input_way::reflect(eng::Reflector<input_way>&) {}

// Touch outranks the mouse and the mouse outranks keys when one frame has several. A frame without
// input keeps the last way.
void input_way::on_update() {
  const eng::InputState& in = world().input();
  if (in.touch_count() > 0)
    way_ = way::touch;
  else if (in.pointer_pressed())
    way_ = way::mouse;
  else if (in.any_key_pressed())
    way_ = way::keys;
}

void tutor::note_input() {
  const input_way* tracker = world().find_first<input_way>();
  if (!tracker || tracker->current() == way_) return;
  way_ = tracker->current();
  show_caption();
}

void tutor::show_caption() {
  if (!caption) return;
  const std::string& id = way_ == input_way::way::touch ? touch_text : way_ == input_way::way::mouse ? mouse_text : keys_text;
  std::string text = id.empty() ? "" : get_string::compose({typ == _typ::move ? move_text_id(id) : id}, G::LOC);
  // On keys the move hint names the player's own keys.
  if (typ == _typ::move && way_ == input_way::way::keys) text += " " + walking_keys();
  caption->set_text(text);
}

// The rate is the signed change of opacity for this frame, already multiplied by dt; at kFade a
// full fade takes 0.1 s.
void tutor::fade_hand(float rate) {
  if (hendIM) hendIM->colour.a = eng::clamp01(hendIM->colour.a + rate);
}

void tutor::place_root(float x, float y) {
  eng::Object* r = root.get();
  const eng::RectTransform* area = r ? eng::parent_rect_transform(*r) : nullptr;
  if (!area) return;
  const eng::Rect box = area->screen_rect();
  // The offset is taken from the centre of the parent's box: in a box from 0 to 1280, x = 960
  // gives 320 pixels, which are then turned into the parent's local units.
  const eng::Vec2 local = area->screen_to_local_delta({x - (box.x + box.width / 2), y - (box.y + box.height / 2)});
  r->set_local_position({local.x, local.y, 0});
}

// Call it after place_root, since the panel's place on the screen follows the root. The panel is
// centred again before it is measured, so the shift counts from x = 0 and last frame's correction
// does not pile up. In a window 1280 wide, a box from 1100 to 1300 shifts by -20 pixels; a box
// that crosses both edges is aligned to the left one.
void tutor::keep_caption_on_screen() {
  eng::Object* panel = caption ? caption->object()->parent() : nullptr;
  const eng::RectTransform* rt = panel ? panel->get_component<eng::RectTransform>() : nullptr;
  const eng::RectTransform* area = panel ? eng::parent_rect_transform(*panel) : nullptr;
  if (!rt || !area) return;
  eng::Vec3 at = panel->local_position();
  at.x = 0;  // centred over the button, unless that crosses an edge
  panel->set_local_position(at);
  const eng::Rect box = rt->screen_rect();
  const float width = static_cast<float>(world().screen().width);
  float shift = 0;
  if (box.x < 0)
    shift = -box.x;
  else if (box.x + box.width > width)
    shift = width - (box.x + box.width);
  if (shift == 0) return;
  at.x = area->screen_to_local_delta({shift, 0}).x;
  panel->set_local_position(at);
}

void tutor::on_update() {
  note_input();
  const float dt = world().time().unscaled_delta;
  switch (typ) {
    case _typ::move: return update_move(dt);
    case _typ::attack: return update_attack(dt);
    case _typ::item: return update_item(dt);
  }
}

void tutor::update_move(float dt) {
  // The first turn ends the lesson: the player has walked.
  if (queue_busy()) return object()->set_active(false);
  // One phase drives the lift, travel, press and opacity. With ang 0 the root goes from (0, 80) to
  // (0, -80) while phase runs 0 to 1; past 1 the hand lifts and fades, and at 1.75 the phase
  // returns to -0.25 with ang turned by 90 degrees.
  phase += kSwipeSpeed * dt;
  if (hend) {
    if (phase < 0) hend->set_local_position({0, kHandLift * phase, 0});
    if (phase > 1) hend->set_local_position({0, kHandLift * (1 - phase), 0});
  }
  const float a = ang * kDegrees;
  const eng::Vec3 from{kSwipeReach * std::sin(a), kSwipeReach * std::cos(a), 0};
  if (root) root->set_local_position(towards(from, from * -1, phase));
  const bool pressed = phase > 0 && phase < 1;
  if (hend)
    hend->set_local_scale(
        towards(hend->local_scale(), pressed ? kPressed : eng::Vec3{1, 1, 1}, kPressFollow * dt));
  fade_hand((phase > kSwipeFrom && phase < 1 ? kFade : -kFade) * dt);
  // A swipe means nothing on keys or on the d-pad.
  const bool swipes = way_ != input_way::way::keys && !(G::PL && G::PL->enable_dpad);
  // Comes after the fade, which it overrides, and before the restart test, so the phase is held at
  // 1.5 and ang does not turn while the hand is hidden.
  if (!board_shown() || !swipes) {
    phase = kHiddenPhase;
    if (hendIM) hendIM->colour.a = 0;
  }
  if (phase > kSwipeRestart) {
    phase = kSwipeFrom;
    ang = std::fmod(ang + 90, 360.f);
  }
}

// Points at the first lit cell, in chain order, of the aim of the hero's first item. A marker
// counts as lit once alpha_phase passes about 0.17 (0.17 * 3 > 0.5). With no such cell, or while
// events are queued, the hand fades out where it last stood.
void tutor::update_attack(float dt) {
  const G* game = G::GAME;
  const hero* h = game ? game->cur_level.heroS.get() : nullptr;
  const aim* a = h && !h->items.empty() ? h->items.front().AIM.get() : nullptr;
  const aim::_chain_part* lit = nullptr;
  if (a && a->object()->active_in_hierarchy() && !queue_busy() && a->alpha_phase * 3 > kLitMarker)
    for (const aim::_chain& c : a->chain) {
      for (const aim::_chain_part& part : c.GO)
        if (part.marker && part.marker->active_in_hierarchy() && part.SC && part.SC->enabled()) {
          lit = &part;
          break;
        }
      if (lit) break;
    }
  const eng::Camera* cam = G::Cam;
  if (!lit || !cam) {
    fade_hand(-kFade * dt);
    return;
  }
  fade_hand(kFade * dt);
  // On the floor of the cell, whatever height its marker stands at.
  eng::Vec3 cell = lit->marker->position() + kAimPointOffset;
  cell.y = 0;
  const eng::Vec2 p = cam->world_to_screen(cell);
  place_root(p.x, p.y);
}

void tutor::update_item(float dt) {
  if (!board_shown()) {
    if (hendIM) hendIM->colour.a = 0;
    if (focusIM) focusIM->colour.a = 0;
    return;
  }
  fade_hand(kFade * dt);
  // The ring follows the hand's opacity, so both fade together and the ring stops at 0.4.
  if (focusIM && hendIM) focusIM->colour.a = kFocusShare * hendIM->colour.a;
  const eng::RectTransform* button = target ? target->get_component<eng::RectTransform>() : nullptr;
  if (button) {
    const eng::Rect box = button->screen_rect();
    place_root(box.x + box.width / 2, box.y + box.height / 2);
    keep_caption_on_screen();
  }
  // Once the player has chosen the item the hint has done its job.
  const G* game = G::GAME;
  const hero* h = game ? game->cur_level.heroS.get() : nullptr;
  const hero::_item* chosen = h ? h->current_item() : nullptr;
  // Any target other than the jetpack button, an unset one included, waits for the grenade. If the
  // wanted item is already chosen, the hint closes on its first update with the board shown.
  const std::string wanted = target && target == target_jet ? "jetpack" : "grenade";
  if (chosen && chosen->name == wanted) object()->set_active(false);
}

// One item hint serves both buttons, so the target decides where the hand goes and which choice
// ends the hint. With a null button the root is not moved.
void tutor::point_at(eng::Object* button) {
  target = button;
  object()->set_active(true);
}

void show_tutor_move(bool shown) {
  if (hud* screen = hud::instance()) set_shown(screen->tutor_move, shown);
}

// The move hint may be switched on before the board is the current screen: update_move keeps its
// hand hidden until then.
void show_play_with_move_hint() {
  signals().screen_wanted.emit("game_level");
  show_tutor_move(true);
}

void show_tutor_attack(bool shown) {
  if (hud* screen = hud::instance()) set_shown(screen->tutor_attak, shown);
}

void show_tutor_grenade(const eng::World& w) {
  if (tutor* t = item_hint(w)) t->point_at(t->target_gren.get());
}

void show_tutor_jetpack(const eng::World& w) {
  if (tutor* t = item_hint(w)) t->point_at(t->target_jet.get());
}

void run_tutor_trigger::reflect(eng::Reflector<run_tutor_trigger>& r) {
  r.field("backBTN", &run_tutor_trigger::backBTN)
      .field("show_after", &run_tutor_trigger::show_after)
      .method("show_backBTN", &run_tutor_trigger::show_backBTN);
}

// Each opening of the screen hides the button and counts from zero again.
void run_tutor_trigger::on_enable() {
  set_shown(backBTN, false);
  shown_for_ = 0;
}

void run_tutor_trigger::on_update() {
  const float before = shown_for_;
  shown_for_ += world().time().unscaled_delta;
  // True only in the frame that crosses the limit, so the store is written once per showing: with
  // show_after 2, going from 1.99 to 2.01 fires and later frames do not. The limit has to be above
  // 0 for a crossing to happen.
  if (before < show_after && shown_for_ >= show_after) show_backBTN();
}

// Also bound as a content method, so an action list can call it ahead of the timer. The key is
// written here and not on closing: a screen left before the button appears does not count as seen.
void run_tutor_trigger::show_backBTN() {
  set_shown(backBTN, true);
  if (eng::KvStore* store = world().store()) store->set_int(kTutorRun, 0);
}

}  // namespace grimstep
