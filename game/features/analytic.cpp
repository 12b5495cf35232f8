/*
 * Turns game signals and direct calls into records of the analytics log. on_create subscribes the
 * reports to their signals; a report picks its suffix and value and passes them to send, which
 * alone decides whether to write. dead_on_level, daily_start and daily_end have no subscription
 * here, so they run only when called.
 */
#include "game/features/analytic.h"

#include "engine/analytics_log.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/core/game_signals.h"
#include "game/core/level.h"
#include "game/features/analytics_events.h"
#include "game/progress/player.h"
#include "game/ui/localization.h"

namespace grimstep {

namespace ev = analytics_event;

// Content calls these two by the strings, so the strings must stay even if the methods are
// renamed.
void analytic::reflect(eng::Reflector<analytic>& r) {
  r.method("daily_start", &analytic::daily_start).method("daily_end", &analytic::daily_end);
}

void analytic::on_create() {
  // Starts from an empty list, so a repeated call does not pile up subscriptions.
  listening_.clear();
  report_on(signals().newest_level_finished, &analytic::fin_level);
  report_on(signals().character_bought, &analytic::unlock_character);
  report_on(signals().help_point_bought, &analytic::report_helppoint);
  report_on(signals().language_chosen, &analytic::report_lang);
  report_on(signals().screen_orientation_wanted, &analytic::report_screen_orintation);
  report_on(signals().first_gamepad_connected, &analytic::report_gamepad);
  report_on(signals().hack_finished, &analytic::hack_result);
  report_on(signals().photo_shared, &analytic::share_selfie);
}

void analytic::send(const char* suffix, std::vector<std::pair<std::string, std::string>> values) {
  eng::AnalyticsLog* log = world().analytics();
  // Without a player object there is no switch to read, and the event is still written.
  if (!log || (G::PL && !G::PL->enable_analytics)) return;
  // The suffix brings its own underscore: version 1.2 and _fin_level give 1.2_fin_level. A failed
  // write costs only a log line.
  if (!log->record(world().clock().now(), world().app().version + suffix, values))
    world().log().line("cannot write the analytics file " + log->path());
}

void analytic::fin_level(const std::string& lvl_name) {
  send(ev::fin_level, {{ev::lvl_name, lvl_name}});
}

void analytic::dead_on_level(const std::string& lvl_name) {
  send(ev::fail_level, {{ev::lvl_name, lvl_name}});
}

void analytic::unlock_character(const std::string& char_name) {
  send(ev::unlock_character, {{ev::char_name, char_name}});
}

void analytic::report_helppoint() {
  const G* game = G::GAME;
  if (!game || !game->cur_level.lvl) return;
  send(ev::helppoint, {{ev::lvl_name, game->cur_level.lvl->object()->name()}});
}

void analytic::report_screen_orintation() {
  const eng::Screen& screen = world().screen();
  // The height test comes first to avoid dividing by zero. 1920 by 1080 gives 1.78, horizontal; a
  // square screen gives exactly 1 and counts as vertical.
  const bool wide =
      screen.height > 0 && static_cast<float>(screen.width) / static_cast<float>(screen.height) > 1;
  send(ev::screen_orientation, {{ev::orientation, wide ? ev::horizontal : ev::vertical}});
}

void analytic::share_selfie(const std::string& name) {
  send(ev::share_selfie, {{ev::place, name}});
}

void analytic::report_gamepad() { send(ev::gamepad_enable); }

void analytic::daily_start() { send(ev::daily_start); }

void analytic::daily_end() { send(ev::daily_end); }

void analytic::report_lang() {
  // The code is read when the signal arrives, so the localization must already hold the new
  // language by then.
  if (G::LOC) send(ev::language, {{ev::language_key, G::LOC->find_string("lang_short")}});
}

void analytic::hack_result(bool success) {
  send(ev::hackconsole_result, {{ev::result, success ? ev::success : ev::fail}});
}

}  // namespace grimstep
