#pragma once
// Everything the game remembers about the person playing: the coin
// balance, the selected episode and character, the settings, the current
// level run's counters and victim lists, the checkpoint to restart from,
// the coins, checkpoints and hints bought or collected in each level, and
// the dates of the daily challenge.

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/math.h"
#include "game/actors/hero.h"
#include "game/core/signal.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class Fobj;

class player : public eng::Behaviour<player> {
 public:
  // One remembered fact about a level.
  struct _global_progress {
    std::string level;    // the level's main name (variants share it)
    int level_group = 0;  // the episode
    int count = 0;        // victims rescued, where a count is kept
    eng::Vec3 pos;        // a position on the board

    static void reflect(eng::Reflector<_global_progress>& r);
  };

  int cur_level = 1;  // old single progress number, read when an old store is migrated
  int cur_levels_group = 0;  // the current episode
  int cur_hero = 0;          // the selected character
  int MAX_LIFE = 2;
  bool use_move_hold = false;  // held directions keep moving the hero
  int coins = 0;  // the balance, held encoded (G::cod); content gives it plain
  std::vector<int> checkpoint_cost;  // per episode: coins for a locked checkpoint
  int ad_rewarded_cost = 7;
  int fin_daily_cost = 13;
  std::vector<int> helppoint_cost;  // per episode: coins for a hint
  bool enable_sound = true;
  bool enable_music = true;
  bool enable_dpad = false;
  bool flip_control = false;
  int hold_orientation = 0;  // 0 free, 1 landscape, 2 portrait
  // Keep the record of analytics events; on by default, since it never
  // leaves the player's machine.
  bool enable_analytics = true;
  bool first_ask_control = false;  // the controls screen was offered once
  // Comfort: the camera shakes at blasts and smashes; things on the board
  // squash and UI panels bounce (off with reduce_motion); the window fills
  // the screen.
  bool enable_shake = true;
  bool reduce_motion = false;
  bool full_screen = false;
  // The player's own keys beside the arrow and number keys, by action.
  struct _key_binding {
    std::string action;  // "move_up" .. "move_right", "item_1" .. "item_3"
    std::string key;     // the engine's key name, "" for none

    static void reflect(eng::Reflector<_key_binding>& r);
  };
  std::vector<_key_binding> key_bindings = default_key_bindings();
  bool use_checkpoint = false;     // the next preparation of this level restarts at `checkpoint`
  eng::Vec3 checkpoint;            // the hero's position at the last checkpoint
  int total_lvl_victims = 0;
  int saved_lvl_victims = 0;
  int total_lvl_coins = 0;
  int saved_lvl_coins = 0;  // this run's and earlier runs' coins of the level
  // Victims by their start positions: killed, following the hero and
  // evacuated in this run, each with its copy taken at the last checkpoint.
  std::vector<eng::Vec3> dead_victims;
  std::vector<eng::Vec3> dead_victims_CP;
  std::vector<eng::Vec3> open_victims;
  std::vector<eng::Vec3> open_victims_CP;
  std::vector<eng::Vec3> evaq_victims;
  std::vector<eng::Vec3> evaq_victims_CP;
  bool use_last_pos = false;  // the next preparation of the daily level resumes at last_pos
  eng::Vec3 last_pos;
  std::vector<hero::_item> items;  // the hero's items saved for the daily resume
  eng::Vec2 default_resolution;
  bool daily_open = false;
  bool start_from_first_lvl = true;  // the very first start goes straight into "lvl_1"
  std::vector<_global_progress> opened_coins;        // every coin collected
  std::vector<_global_progress> opened_checkpoints;  // every checkpoint bought
  std::vector<_global_progress> opened_helppoints;   // every hint bought
  std::vector<_global_progress> saved_npc;           // per level: the best rescue count
  int saved_npc_count = 0;  // rescued victims of the current episode
  bool daily_ability_info_open = false;
  bool power_up_hint_seen = false;  // the HUD has explained the power-up badge once
  std::string first_daily_date = "01/23/2017";
  eng::DateTime FirstDailyDate{2017, 1, 23};  // the earliest playable daily
  eng::DateTime CurDate;                       // the date whose daily is selected
  eng::DateTime today;                         // the calendar day the game last saw
  eng::DateTime CurDailyStartDate;             // when the current daily run started

  static void reflect(eng::Reflector<player>& r);

  // W, A, S, D move; the items have only their number keys.
  static std::vector<_key_binding> default_key_bindings();
  // The key bound to that action, "" when none is.
  std::string bound_key(const std::string& action) const;
  // Binds the key to the action, taking it from any other action that had
  // it; stores settings and hands the bindings to the input.
  void bind_key(const std::string& action, const std::string& key);
  // Back to the default keys; stores settings.
  void reset_key_bindings();
  // Hands the bindings to the engine's input, which the front end reads.
  void apply_key_bindings();

  // Forgets the current level's checkpoint state: loading a level by name.
  void clear_local();
  // Starts the run's counters once the level's grid is built.
  void set_global();
  // Restarts the run at the checkpoint: the level has just been reloaded.
  void load_checkpoint();
  // Shows the hints bought in this level.
  void load_helppoint();
  // Makes every checkpoint of the level usable without paying.
  void unlock_all_level_checkpoints();
  // Selects today's daily challenge.
  void prepare_daily();
  // Records a collected coin and adds it to the balance.
  void add_coin(eng::Vec3 V3, const std::string& LVLname);
  // Keeps the best rescue count of the level.
  void add_opened_victims();
  // The level finish routine: records the results, then asks once per level
  // and version for a rating where the episode wants one, or shows the
  // finish screen.
  void check_rate_before_fin_screen();

  // Checkpoints and hints (player_economy.cpp).
  // Takes the checkpoint the hero stands on: snapshots the victim lists,
  // remembers the hero's position and removes this and the earlier tiles.
  void set_checkpoint();
  // Records the checkpoint bought under the hero and stores progress.
  void add_checkpoint();
  // The prices of the current episode. An episode the price list does not
  // reach pays the last listed price, so a new episode is never free by accident.
  int checkpoint_price() const;
  int helppoint_price() const;
  // The coin balance as the player sees it (coins is held encoded).
  int balance() const;
  // Pays for a checkpoint of the current episode and stores progress.
  void substract_checkpoint_cost();
  // Records the hint bought where the steered object stands; stores progress.
  void add_helppoint();
  // Shows the hint just bought and marks its sign as bought.
  void set_helppoint();
  // Pays for a hint of the current episode and stores progress.
  void substract_helppoint_cost();
  // The purchases of the shops: records what is bought and pays for it in
  // one save, so that a game killed on the way has either both or neither.
  // The checkpoint is then taken by set_checkpoint, the hint is shown.
  void buy_checkpoint();
  void buy_helppoint();
  // The checkpoint tile on the cell of pos, or nullptr.
  static Fobj* checkpoint_tile_at(eng::Vec3 pos);

  // Coins, settings, dates and the reset (player_economy.cpp).
  // The reward for finishing a daily challenge; stores progress.
  void add_fin_daily_coins();
  // The reward for watching an advertisement; stores progress.
  void add_rewarded_coins();
  // Switches the on-screen d-pad on or off; stores settings.
  void enable_Dpad(bool enable);
  // Switches the record of analytics events off, or on again; stores settings.
  void switch_analytics();
  // Locks the orientation the screen has now, or frees it; stores settings.
  void switch_hold_screen_orintation();
  // Applies hold_orientation to the screen.
  void apply_screen_orintation();
  // The switches of the settings screen: each inverts its flag, tells the
  // screens and stores settings.
  void switch_sound();
  void switch_music();
  void switch_shake();
  void switch_motion();
  void switch_full_screen();
  // Mirrors the on-screen controls left to right.
  void flip_screen_control_pos();
  // Asks the window for full screen or not, as full_screen says.
  void apply_full_screen();
  // Moves the selected daily date by `day` days.
  void change_player_CurDate(int day);
  // Erases all progress except the bought characters and hints, then starts
  // the first level.
  void reset_game();

  // Episodes and the coin screen (player_episodes.cpp).
  static void reflect_episodes(eng::Reflector<player>& r);
  // Shows that episode (kept within the episodes) in the level select.
  void set_cur_levels_group(int episode);
  // Steps the shown episode by `steps` (the previous and next arrows).
  void change_cur_levels_group(int steps);
  // Back to the character select when the coins now cover the character shown there.
  void check_add_coin_back_to_shop();

 protected:
  void on_create() override;
  // A switch in the window itself (F11) is remembered like the settings'.
  void on_update() override;

 private:
  // Destroys collected coins (and boxes that held them) of earlier runs.
  void remove_collected_coins(const std::string& level_name);
  // Places the victims, objects and consoles behind the checkpoint tile as
  // they were when the checkpoint was taken.
  void restore_behind_checkpoint(eng::Object& tile, const std::vector<eng::Object*>& targets);
  // Stands a victim that was following the hero next to the checkpoint.
  void place_next_to_checkpoint(obj& victim);

  std::vector<subscription> listening_;  // the run's counts and the answers about the settings
};

}  // namespace grimstep
