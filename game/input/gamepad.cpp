/*
 * Turns controller state into menu movement, board commands and on-screen marks along two paths.
 * on_create subscribes to game signals, which fill, fade or hide the four markers and run the
 * pause, item and attack checks when commands are polled. on_update polls for controllers, starts
 * a pending finger, then moves the menu selection and the finger after it. Both paths share
 * GPconnected, which gates the markers and the menus, and UIculldown, which mutes the buttons for
 * a short while. The marker flags and cells link an aim's targets to the attack that a face button
 * starts.
 */
#include "game/input/gamepad.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/obj.h"

namespace grimstep {

namespace {

// The store key of the first controller ever connected.
constexpr const char* kSeenKey = "gamepad";
// The face buttons and their markers, in the order they are tried.
constexpr const char* kAttackActions[] = {"attak_up", "attak_right", "attak_down", "attak_left"};
// A UI axis points one way past this.
constexpr float kUiAxisDeadZone = 0.5f;

// The dead zone includes its edge: 0.5 gives 0, 0.51 gives 1 and -0.6 gives -1.
int axis_sign(float v) { return v > kUiAxisDeadZone ? 1 : v < -kUiAxisDeadZone ? -1 : 0; }

void show(const eng::Ref<eng::Object>& o, bool shown) {
  if (o) o->set_active(shown);
}

// The marker a direction from the hero takes: 0 Y (up), 1 B (right), 2 A (down), 3 X (left).
int marker_of(eng::Vec3 direct) {
  // The order settles diagonals: (-1, 0, -1) is left, not down. Up is what remains, so an offset
  // of half a unit or less on both axes also lands there.
  if (direct.x < -0.5f) return 3;
  if (direct.z < -0.5f) return 2;
  if (direct.x > 0.5f) return 1;
  return 0;
}

}  // namespace

void gamepad::reflect(eng::Reflector<gamepad>& r) {
  r.field("finger", &gamepad::finger)
      .field("root", &gamepad::root)
      .field("Y", &gamepad::Y)
      .field("B", &gamepad::B)
      .field("A", &gamepad::A)
      .field("X", &gamepad::X)
      .field("circle", &gamepad::circle)
      .field("set_keymap", &gamepad::set_keymap)
      .field("color_themes", &gamepad::color_themes)
      .method("hide_attack_buttons", &gamepad::hide_attack_buttons)
      .method("start_waitinh_next_nui_group", &gamepad::start_waitinh_next_nui_group)
      .method("finger_start_from", &gamepad::finger_start_from)
      .method("finger_hide", &gamepad::finger_hide);
}

void gamepad::on_create() {
  // The stored bindings reach the input state before any handler below can read an action.
  load_keymap();
  game_signals& s = signals();
  subscriptions_.push_back(s.level_load_started.subscribe([this](const std::string&) { start_waitinh_next_nui_group(); }));
  for (signal<>* hiding : {&s.level_preparing, &s.main_menu_entered, &s.turn_started})
    subscriptions_.push_back(hiding->subscribe([this] { hide_attack_buttons(); }));
  subscriptions_.push_back(s.item_selected.subscribe([this](int) { hide_attack_buttons(); }));
  // Enemies' aims fade too: the markers follow the aim that gave them a target.
  subscriptions_.push_back(s.aim_faded.subscribe([this](const aim& a, float alpha) {
    if (&a == targets_of_) set_alpha(alpha);
  }));
  subscriptions_.push_back(s.aim_part_switched.subscribe(
      [this](const aim& a, const eng::Object* part, bool enabled) { on_aim_part(a, part, enabled); }));
  subscriptions_.push_back(s.commands_polled.subscribe([this](bool with_hero) {
    check_pause();
    if (!with_hero) return;
    check_switch_item();
    check_attak();
  }));
  subscriptions_.push_back(s.screen_shown.subscribe([this](const std::string& group, bool pointer) {
    // The screen's navigation switch is set after this signal: look next frame.
    if (group.empty())
      finger_hide();
    else
      finger_start_pending_ = pointer ? 1 : 0;
  }));
  // The handler only ever raises the answer, so a yes given by another subscriber survives.
  subscriptions_.push_back(s.ui_cancel_asked.subscribe([this](bool& answer) {
    if (GPconnected && !ignoring_buttons() && menu_navigation_on() && world().input().action_pressed("UICancel"))
      answer = true;
  }));
}

void gamepad::on_start() {
  start_theme();
  set_connected(false);
  hide_attack_buttons();
  finger_hide();
  // Must follow finger_hide, which starts the button cooldown if the finger was active; buttons
  // are live from the start.
  UIculldown = 0;
}

void gamepad::on_update() {
  // Unscaled time keeps the polling and the finger's glide running while game time is slowed or
  // stopped.
  const float dt = world().time().unscaled_delta;
  check_gamepads_culldown -= dt;
  if (check_gamepads_culldown < 0) {
    check_gamepads_culldown = kPollPeriod;
    poll_controllers();
  }
  // A count of 2 set later in this frame drops to 1 in the next update, still muted, and to 0 in
  // the one after, when buttons work again.
  if (UIculldown > 0) --UIculldown;
  // Comes before the early return below because finger_start_from is what clears
  // waiting_next_nui_group; behind that test a pending start would never run.
  if (finger_start_pending_ >= 0) {
    finger_start_from(finger_start_pending_ == 1);
    finger_start_pending_ = -1;
  }
  eng::EventSystem* navigation = world().find_first<eng::EventSystem>();
  if (!GPconnected || !navigation || waiting_next_nui_group || !menu_navigation_on()) return;
  navigate_menu(*navigation);
  update_finger(*navigation, dt);
}

void gamepad::poll_controllers() {
  gamepads = world().input().controllers();
  // Just the first entry counts, and an empty name there means no controller. The branches below
  // act on a change between none and some, not on each poll.
  const bool someone = !gamepads.empty() && !gamepads.front().empty();
  if (!GPconnected && someone) {
    GPname = MGPname = gamepads.front();
    // The name and the connected flag are both set before theme_for_pad, which reads them to
    // choose the theme.
    set_connected(true);
    theme_for_pad();
    // The key's presence is the mark, not its value. Without a store the signal is not sent, as
    // there would be no way to remember it.
    if (eng::KvStore* store = world().store(); store && !store->has(kSeenKey)) {
      store->set_int(kSeenKey, 0);
      signals().first_gamepad_connected.emit();
    }
    finger_start_from(true);
  } else if (GPconnected && !someone) {
    GPname.clear();
    MGPname.clear();
    set_connected(false);
    theme_for_pad();
    finger_hide();
  }
}

void gamepad::set_connected(bool connected) {
  GPconnected = connected;
  show(root, connected);
  // Marker visibility depends on GPconnected, so it is worked out again here; the wanted flags
  // themselves outlive a disconnect.
  place_markers();
}

bool gamepad::menu_navigation_on() const {
  const eng::EventSystem* navigation = world().find_first<eng::EventSystem>();
  return navigation && navigation->enabled() && navigation->enabled_navigation;
}

void gamepad::navigate_menu(eng::EventSystem& navigation) {
  const eng::InputState& in = world().input();
  const int h = axis_sign(in.axis("UIHorizontal"));
  const int v = axis_sign(in.axis("UIVertical"));
  if (!ignoring_buttons()) {
    // A move needs a change of sign: 0 to 1 moves right once, 1 to 1 does nothing, and 1 to -1
    // moves left without a stop at the centre. Confirm is read last and so clicks the selection
    // just reached.
    if (h != 0 && h != last_horizontal_) navigation.navigate(h > 0 ? eng::Direction::Right : eng::Direction::Left);
    if (v != 0 && v != last_vertical_) navigation.navigate(v > 0 ? eng::Direction::Up : eng::Direction::Down);
    if (in.action_pressed("confirm")) navigation.submit();
  }
  // Stored even while buttons are ignored, so a direction held through the cooldown does not move
  // the selection when it ends.
  last_horizontal_ = h;
  last_vertical_ = v;
}

// ---- the attack markers

void gamepad::hide_attack_buttons() {
  for (bool& wanted : marker_wanted_) wanted = false;
  place_markers();
}

void gamepad::show_attack_button(eng::Vec3 direct, eng::Vec3 pos) {
  const int which = marker_of(direct);
  // Each direction has one slot: with targets at (0, 0, 1) and (0, 0, 2) from the hero, the later
  // call takes the Y marker.
  marker_cells_[which] = pos;
  marker_wanted_[which] = true;
  place_markers();
}

// The markers show only while a pad is in hand; a pad plugged in mid-turn
// shows at once the targets the aim has already found.
void gamepad::place_markers() {
  for (size_t k = 0; k < kMarkers; ++k) {
    eng::Object* marker = markers()[k]->get();
    // A missing object costs only the picture: check_attak goes by the wanted flag and the cell.
    if (!marker) continue;
    if (marker_wanted_[k]) marker->set_position(marker_cells_[k]);
    marker->set_active(marker_wanted_[k] && GPconnected);
  }
}

void gamepad::on_aim_part(const aim& a, const eng::Object* part, bool enabled) {
  // Only the hero's aims have hit areas: an enemy's threat is no target.
  if (!enabled || !part || !part->get_component<eng::SphereCollider>()) return;
  const obj* body = G::GAME ? G::GAME->cur_level.heroO.get() : nullptr;
  if (!body) return;
  targets_of_ = &a;
  // With the hero at (3, 0, 2) and the part at (3, 0, 3) the offset is (0, 0, 1), so the Y marker
  // goes to the part's position.
  show_attack_button(part->position() - body->object()->position(), part->position());
}

// The badge carries its letter, which must read while the aim is still
// faint: it takes twice the aim's opacity.
void gamepad::set_alpha(float alpha) {
  if (circle.empty()) return;
  // An aim at 0.3 gives 0.6; from 0.5 upward the clamp holds the markers fully opaque.
  world().materials().get_or_create(circle).set_colour(eng::Material::kTint, {1, 1, 1, eng::clamp01(2 * alpha)});
}

// ---- commands on the board

void gamepad::check_pause() {
  if (!ignoring_buttons() && world().input().action_pressed("pause")) signals().pause_wanted.emit();
}

void gamepad::check_attak() {
  if (ignoring_buttons() || !G::GAME) return;
  const eng::InputState& in = world().input();
  for (size_t k = 0; k < kMarkers; ++k) {
    // The index ties an action to its marker, so kAttackActions must keep the order of markers().
    // A press without a marker is passed over, and the first match ends the search: one attack per
    // call.
    if (!in.action_pressed(kAttackActions[k]) || !marker_wanted_[k]) continue;
    G::GAME->start_hero_attak(marker_cells_[k]);
    return;
  }
}

void gamepad::check_switch_item() {
  if (ignoring_buttons() || !G::GAME) return;
  const eng::InputState& in = world().input();
  if (in.action_pressed("next_item"))
    G::GAME->change_hero_item(1);
  else if (in.action_pressed("prev_item"))
    G::GAME->change_hero_item(-1);
}

// ---- the finger

void gamepad::start_waitinh_next_nui_group() {
  finger_hide();
  waiting_next_nui_group = true;
}

void gamepad::finger_start_from(bool visible_finger) {
  eng::EventSystem* navigation = world().find_first<eng::EventSystem>();
  // Cleared ahead of the checks, so the wait ends even when no finger can be shown.
  waiting_next_nui_group = false;
  if (!GPconnected || !navigation || !menu_navigation_on()) {
    finger_hide();
    return;
  }
  // The screen's own start button, else the selection it has, else its first usable button.
  eng::Object* start = nullptr;
  // Subscribers answer by writing into start; it stays null when none has a button to offer.
  signals().focus_start_asked.emit(start);
  if (start)
    navigation->set_selected(start);
  else if (!navigation->selected())
    navigation->navigate(eng::Direction::Down);
  eng::Object* selected = navigation->selected();
  if (!selected) {
    finger_hide();
    return;
  }
  finger_to_button(*navigation, *selected);
  // Only the image is switched: an undrawn finger stays active and goes on following the
  // selection. It comes last because finger_to_button may have just activated the object.
  if (auto* image = finger ? finger->get_component<eng::Image>() : nullptr) image->set_enabled(visible_finger);
}

void gamepad::finger_hide() {
  // A finger already hidden returns here, so repeated calls do not prolong the cooldown.
  if (!finger || !finger->active_self()) return;
  finger->set_active(false);
  finger_target = {};
  UIculldown = kCulldownFrames;
}

void gamepad::finger_to_button(eng::EventSystem& navigation, eng::Object& button) {
  // Read before set_active below, after which the finger would no longer count as hidden. That
  // activation also ends the recursion when update_finger calls back through finger_start_from.
  const bool jump = !finger || !finger->active_self();
  finger_target = eng::Ref<eng::Object>(&button);
  if (!finger) return;
  finger->set_active(true);
  if (jump) update_finger(navigation, -1);
}

// The finger points down at the button from above it; dt below 0 jumps.
void gamepad::update_finger(eng::EventSystem& navigation, float dt) {
  eng::Object* selected = navigation.selected();
  if (!selected || !selected->active_in_hierarchy()) {
    finger_start_from(true);
    return;
  }
  // The target changes when another button is selected. On "PauseButton" or on something that is
  // not a button the finger keeps its former target.
  auto* button = selected->get_component<eng::Button>();
  if (button && button != previousButton.get() && selected->name() != "PauseButton")
    finger_target = eng::Ref<eng::Object>(selected);
  previousButton = eng::Ref<eng::Button>(button);
  const eng::Object* target = finger_target.get();
  auto* own = finger ? finger->get_component<eng::RectTransform>() : nullptr;
  const auto* aimed = target ? target->get_component<eng::RectTransform>() : nullptr;
  if (!own || !aimed) return;
  const eng::Rect to = aimed->screen_rect();
  // With the button's top at 200 and a finger 60 high, the finger's centre aims for 170, half its
  // height off the edge.
  const eng::Vec2 goal{to.center().x, to.top() - own->screen_rect().height * 0.5f};
  const eng::Vec2 offset = own->screen_to_local_delta(goal - own->screen_rect().center());
  // At 0.02 s a frame covers 0.4 of the remaining way; from 0.05 s the cap makes it arrive without
  // overshooting.
  const float f = dt < 0 ? 1 : std::min(1.0f, kFingerGlide * dt);
  const eng::Vec3 p = finger->local_position();
  finger->set_local_position({p.x + offset.x * f, p.y + offset.y * f, p.z});
}

}  // namespace grimstep
