#pragma once
// The game's analytics events: one component of the main scene (G::ANAL)
// that names each event after the build's version and hands it with its
// value to the world's analytics service, which keeps it in a file on the
// player's machine. Nothing is written when the player switched analytics
// off, or when the application opened no service (tests, plays without a
// data folder). The component keeps no state.
//
// The layers below tell it through the game's signals (a level finished, a
// character bought, a hint bought, a language chosen, the orientation asked
// for by a trigger, the first gamepad); the layers above call it.

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "game/core/G.h"
#include "game/core/signal.h"

namespace eng {
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class analytic : public eng::Behaviour<analytic> {
 public:
  static void reflect(eng::Reflector<analytic>& r);

  // The first finish of the newest level of its episode.
  void fin_level(const std::string& lvl_name);
  // The death screen of a story level.
  void dead_on_level(const std::string& lvl_name);
  void unlock_character(const std::string& char_name);
  // A hint bought in the level on the board; nothing outside a level.
  void report_helppoint();
  // Whether the screen is wider than high, when a trigger asks.
  void report_screen_orintation();
  // A photo shared, by its name.
  void share_selfie(const std::string& name);
  // The first gamepad the installation ever saw.
  void report_gamepad();
  // Bound in content to the daily challenge's screens.
  void daily_start();
  void daily_end();
  // The language just chosen, by its short code in its own table.
  void report_lang();
  // The end of a hack at a console.
  void hack_result(bool success);

 protected:
  void on_create() override;

 private:
  void send(const char* suffix, std::vector<std::pair<std::string, std::string>> values = {});

  // Sends `report` with the signal's values each time it comes. Only the
  // main scene's component reports, so a second one (a test's, a scene
  // loading) never doubles an event.
  template <class... Args, class... Params>
  void report_on(signal<Args...>& s, void (analytic::*report)(Params...)) {
    listening_.push_back(s.subscribe([this, report](Args... args) {
      if (G::ANAL == this) (this->*report)(args...);
    }));
  }

  std::vector<subscription> listening_;
};

}  // namespace grimstep
