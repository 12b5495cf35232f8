/*
 * Keeps the main menu's daily button up to date and plays the scenes that unlock it or refuse a
 * tap. Signals refresh its date and marks, and a menu refresh also queues the unlocking while the
 * daily is still closed. Both scenes run as events on the G::EV queue: they keep their progress in
 * the event itself, with phase as the clock, phase2 as the first-frame flag and V as the button's
 * home, and hand the queue on with next_EV.
 */
#include "game/daily/daily_button.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/events.h"
#include "game/core/game_signals.h"
#include "game/daily/daily_dates.h"
#include "game/input/gamepad.h"
#include "game/progress/player.h"
#include "game/progress/save_load.h"
#include "game/ui/character_select.h"
#include "game/ui/main_menu.h"
#include "game/ui/menu_widgets.h"
#include "game/ui/nui.h"

namespace grimstep {

namespace {

// The closed button's lid and shine bob on this wave.
constexpr float kBobSpeed = 1.5f, kBobSize = 0.03f, kBobRest = 0.05f;
constexpr float kShineHeight = 150, kShineDrop = 18;
const eng::Vec3 kShineBase{2, 0, 5};

// A shake pulls the button this far from home, toward a new point every
// frame, at this rate.
constexpr float kShakeReach = 50, kShakeFollow = 25;

// The opening: darken, shake, open in a burst of light, fade out.
constexpr float kDarkenFrom = 0.25f, kDarkenSpan = 0.25f;
constexpr float kShakeFrom = 1, kOpenAt = 2, kGlowGone = 3, kFocusGone = 3.75f, kOpenEnd = 4;
constexpr int kBurstParticles = 75;
constexpr float kBurstHeight = 24.29f;
// A tap on the closed button shakes it for a quarter of a second.
constexpr float kRefusalSpeed = 4;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void set_colour(const eng::Ref<eng::Image>& image, eng::Color c) {
  if (image) image->colour = c;
}

// The offset on each axis is at most reach * 50, so a reach of 0.5 moves the target up to 25 units
// either way. The numbers come from the cosmetic generator, since a draw from the game's shared
// stream would change what is drawn after it.
eng::Vec3 shaken(eng::World& world, eng::Vec3 home, float reach) {
  eng::Random& looks = world.cosmetic_random();
  const float a = looks.range(-1.0f, 1.0f), b = looks.range(-1.0f, 1.0f);
  return home + eng::Vec3{a, b, 0} * (reach * kShakeReach);
}

// At 60 frames a second this covers 25/60, about 0.42, of the remaining way in one frame, so the
// button trails its jumping target instead of snapping to it.
void pull_toward(eng::Object& button, eng::Vec3 to, float dt) {
  button.set_local_position(eng::lerp(button.local_position(), to, kShakeFollow * dt));
}

// Keys and the gamepad leave the menu's buttons alone while the daily talks.
void hold_menu_navigation(eng::World& world) {
  if (auto* navigation = world.find_first<eng::EventSystem>())
    navigation->enabled_navigation = false;
  if (auto* pad = world.find_first<gamepad>()) pad->finger_start_from(false);
}

}  // namespace

void daily_button::reflect(eng::Reflector<daily_button>& r) {
  r.field("MM_daily_close_top", &daily_button::MM_daily_close_top)
      .field("MM_daily_close_reflect", &daily_button::MM_daily_close_reflect)
      .field("next_daily_txt", &daily_button::next_daily_txt)
      .field("daily_date", &daily_button::daily_date)
      .field("daily_complet", &daily_button::daily_complet)
      .field("cur_daily_priz", &daily_button::cur_daily_priz)
      .method("check_daily", &daily_button::check_daily)
      .method("main_menu_check_new_daily", &daily_button::main_menu_check_new_daily)
      .method("set_daily_btn", &daily_button::set_daily_btn)
      .method("shake_closed_daily", &daily_button::shake_closed_daily);
}

void daily_button::on_create() {
  screen_component::on_create();
  // The subscriptions are kept in members, so they end with the component and no signal calls a
  // lambda whose `this` is gone.
  menu_refreshed_ = signals().main_menu_refreshed.subscribe([this] {
    set_daily_btn();
    check_daily();
  });
  date_changed_ = signals().player_date_changed.subscribe([this] { set_daily_btn(); });
  level_load_started_ = signals().level_load_started.subscribe([this](const std::string&) { drop_focus(); });
  character_select_opened_ =
      signals().character_select_opened.subscribe([this] { show_ability_hint(); });
}

// The menu can refresh again before the scene has finished, so an unlocking that is already queued
// is not added twice.
void daily_button::check_daily() {
  if (!G::PL || G::PL->daily_open || !G::EV || !G::GAME) return;
  if (G::EV->EV_exist("EV_open_daily")) return;
  if (G::GAME->cur_level.start_from_menu && !G::EV->EV_exist("EV_fade_off"))
    G::EV->add_EV("EV_fade_off", false);
  hold_menu_navigation(world());
  G::EV->add_EV("EV_open_daily", false);
}

// The scenes switch the dark overlay and the glow off only as they end, so a level load that cuts
// one short would otherwise leave them on the screen.
void daily_button::drop_focus() {
  main_menu* menu = main_menu::instance();
  if (menu && menu->MM_daily_focus) menu->MM_daily_focus->object()->set_active(false);
  if (eng::Image* glow = G::NUI ? G::NUI->post.glow.get() : nullptr) glow->object()->set_active(false);
}

void daily_button::main_menu_check_new_daily() {
  // s swings between 0.02 and 0.08 about every 4.2 s. The lid takes it directly as its z, while
  // the shine's y offset runs from 0.02 * 150 - 18 = -15 to 0.08 * 150 - 18 = -6.
  const float s =
      std::sin(kBobSpeed * static_cast<float>(world().time().time)) * kBobSize + kBobRest;
  if (MM_daily_close_reflect)
    MM_daily_close_reflect->set_local_position(kShineBase +
                                               eng::Vec3{0, s * kShineHeight - kShineDrop, 0});
  if (MM_daily_close_top) MM_daily_close_top->set_local_position({0, 0, s});
  const eng::DateTime now = world().clock().now();
  set_text(next_daily_txt, localized("next") + " " + time_to_midnight(now).substr(0, 8));
  // Gets past this only when the day has changed since the last call. CurDate moves along with
  // today, so whichever date was selected gives way to the new day.
  if (!G::PL || same_day(G::PL->today, now)) return;
  G::PL->today = day_of(now);
  G::PL->CurDate = G::PL->today;
  set_daily_btn();
}

void daily_button::set_daily_btn() {
  if (!G::PL) return;
  const eng::DateTime& date = G::PL->CurDate;
  set_text(daily_date,
           "<size=30>" + std::to_string(date.day) + "</size>\n" + month_name(date.month));
  const bool won = daily_won(world(), date);
  set_shown(daily_complet, won);
  // The prize shows only on today's date while it is not won; an earlier date that was not won
  // shows neither mark.
  set_shown(cur_daily_priz, !won && same_day(date, world().clock().now()));
}

void daily_button::shake_closed_daily() {
  if (G::EV) G::EV->add_EV_shake_closed_daily();
}

void daily_button::show_ability_hint() {
  character_select* shop = character_select::instance();
  player* pl = G::PL;
  if (!shop || !shop->daily_help_focus || !pl || !pl->daily_open || pl->daily_ability_info_open)
    return;
  hold_menu_navigation(world());
  // Set as the hint appears and followed by a save, so the hint does not wait for the player to
  // finish it before it counts as seen.
  pl->daily_ability_info_open = true;
  set_shown(shop->daily_help_focus, true);
  if (G::SL) G::SL->save_sets();
}

// Plays the unlocking against e.phase, in seconds: darkening from 0.25 to 0.5, shaking from 1 to
// 2, then the swap to the open button, and the end after 4. With no menu, closed button or player
// it gives up its turn at once, so the queue does not stall.
void daily_button::EV_open_daily(events& ev) {
  events::_events& e = *ev.EV;
  main_menu* menu = main_menu::instance();
  eng::Object* closed = menu ? menu->MM_daily_close.get() : nullptr;
  if (!menu || !closed || !G::PL) {
    ev.next_EV();
    return;
  }
  const float dt = ev.world().time().delta;
  // Home is read on the first frame only, because the shake moves the button and later frames must
  // still measure from where it began.
  if (e.phase2 == 0) {
    e.V = closed->local_position();
    e.phase2 = 1;
  }
  if (auto* pad = ev.world().find_first<gamepad>()) pad->finger_hide();
  if (menu->MM_daily_focus) menu->MM_daily_focus->object()->set_active(true);
  e.phase += dt;
  const float t = e.phase;
  // The alpha is twice the clamped time, so it is 0.3 at 0.4 s and stays at 0.5 from 0.5 s until
  // the opening.
  if (t < kShakeFrom)
    set_colour(menu->MM_daily_focus, {0, 0, 0, 2 * std::clamp(t - kDarkenFrom, 0.0f, kDarkenSpan)});
  // The reach grows with time, from nothing at 1 s to the full 50 units just before 2 s.
  if (t > kShakeFrom && t < kOpenAt)
    pull_toward(*closed, shaken(ev.world(), e.V, t - kShakeFrom), dt);
  eng::Image* glow = G::NUI ? G::NUI->post.glow.get() : nullptr;
  if (t > kOpenAt) {
    closed->set_local_position(e.V);
    // The open button is still inactive only on the first frame past kOpenAt, as it is shown just
    // below; this keeps the burst and the sound to a single play.
    if (menu->MM_daily && !menu->MM_daily->active_self() && G::GAME) {
      const eng::Vec3 above = G::CamRoot ? G::CamRoot->position() : eng::Vec3{};
      G::GAME->add_effect("success", {above.x, kBurstHeight, above.z}, kBurstParticles);
      G::GAME->play_sound("open_new_stuff", false, false);
    }
    set_shown(menu->MM_daily_close, false);
    set_shown(menu->MM_daily, true);
    if (glow) {
      glow->object()->set_active(true);
      glow->colour = {1, 1, 1, clamp01(kGlowGone - t)};
    }
    // Full black until 2.75 s, then clear by 3.75 s, while the glow has already faded out between
    // 2 and 3 s.
    set_colour(menu->MM_daily_focus, {0, 0, 0, clamp01(kFocusGone - t)});
  }
  if (t <= kOpenEnd) return;
  if (glow) glow->object()->set_active(false);
  if (menu->MM_daily_focus) menu->MM_daily_focus->object()->set_active(false);
  // Set only at the very end, so an unlocking that was cut short leaves the daily closed and
  // check_daily can queue it again.
  G::PL->daily_open = true;
  if (G::SL) G::SL->save_sets();
  ev.next_EV();
  if (G::NUI) G::NUI->show_group("daily_unlocked");
}

void daily_button::EV_shake_closed_dail(events& ev) {
  events::_events& e = *ev.EV;
  main_menu* menu = main_menu::instance();
  eng::Object* closed = menu ? menu->MM_daily_close.get() : nullptr;
  if (!closed) {
    ev.next_EV();
    return;
  }
  if (menu->MM_daily_focus) {
    menu->MM_daily_focus->object()->set_active(true);
    menu->MM_daily_focus->colour = {0, 0, 0, 0};
  }
  if (e.phase2 == 0) {
    if (G::GAME) G::GAME->play_sound("daily_close", false, false);
    e.V = closed->local_position();
    e.phase2 = 1;
  }
  const float dt = ev.world().time().delta;
  e.phase += kRefusalSpeed * dt;
  // The opposite of the unlocking's shake: the reach shrinks as phase rises, from 50 units at the
  // start to 25 after 0.125 s.
  pull_toward(*closed, shaken(ev.world(), e.V, 1 - e.phase), dt);
  if (e.phase <= 1) return;
  if (menu->MM_daily_focus) menu->MM_daily_focus->object()->set_active(false);
  // The pull only trails its target, so home is put back exactly; otherwise the next shake would
  // record a shifted place as home.
  closed->set_local_position(e.V);
  ev.next_EV();
}

}  // namespace grimstep
