#pragma once
// The key layout of everything that survives a restart: settings,
// characters, progress, coin balance, language and won dailies, kept in the
// engine's key-value store and converted to and from the fields of the
// player, the characters and the episodes of the game manager.
//
// Each save writes its keys in one store batch, so a game killed in the
// middle of a save finds either all of that save's old values or all new.
// Every number read back is checked against the range the game itself can
// write: a value outside it (a hand edit, damage) is logged and ignored, so
// that it can neither overflow the game's arithmetic nor stall its start.

#include <functional>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/component.h"

namespace eng {
class KvStore;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class save_load : public eng::Behaviour<save_load> {
 public:
  bool clear_on_start = false;  // a developer switch: start every run from an empty store

  static void reflect(eng::Reflector<save_load>& r);

  // Characters, settings and progress, in this order, as one transaction.
  void save_all();
  // Runs `changes`, and every save they make becomes durable together with
  // the others or not at all: a purchase spends the coins and hands over what
  // they bought in one transaction. Without a store it only runs them.
  void save_as_one(const std::function<void()>& changes);
  // Characters, settings and progress read into memory; keys that are
  // missing keep the values in memory. The loaded settings then take effect.
  void load_all();
  // Applies the loaded settings that act outside the game: the orientation
  // lock, full screen and the player's keys.
  void apply_sets();
  void save_sets();
  void load_sets();
  void save_skins();
  void load_skins();
  void save_progress();
  void load_progress();
  // Stores the index of the selected language.
  void save_language(int selected_lang);
  // The stored language index; nullopt when none was ever chosen.
  std::optional<int> load_language() const;
  // Marks the daily challenge of the player's selected date as won.
  void save_cur_daily();
  // The key of the won daily of that date (its time of day is ignored).
  static std::string daily_key(const eng::DateTime& date);
  // Default values in memory for a fresh game; writes nothing.
  void reset_all();
  // Deletes every stored key.
  void clear_all_saves();

  // The boolean encoding on one key: 1 for true, 0 for false; any non-zero
  // value reads as true.
  void save_bool(const std::string& Pname, bool prop);
  bool load_bool(const std::string& Pname) const;
  static int bool2int(bool B) { return B ? 1 : 0; }
  static bool int2bool(int value) { return value != 0; }

  // The stored form of the coin balance under "total", from the in-memory
  // (offset) value, and back.
  static int encode_total(int coins);
  static int decode_total(int total);

 protected:
  void on_create() override;
  // Leaving the foreground (a phone's home key, the window's close button)
  // saves everything: the game may not come back.
  void on_focus(bool has_focus) override;

 private:
  // The world's store; nullptr when the game runs without one.
  eng::KvStore* store() const;
  // The int under `key` when it is stored and inside [low, high]; a value
  // outside is logged and reads as missing.
  std::optional<int> stored_int(const std::string& key, int low, int high) const;
  // The in-memory balance of a stored "total"; nullopt for a value the game
  // cannot have written.
  std::optional<int> stored_coins() const;
  // The most a stored level number can be: one past the content's last level.
  int level_number_bound() const;
  // Moves the current episode off one that is in development or fully played.
  void fall_back_to_playable_episode();
};

}  // namespace grimstep
