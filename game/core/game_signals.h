#pragma once
// The game's named signals: what happened on the board, in the level's flow
// and on the screens, for the subsystems that want to know. A subsystem
// subscribes when it is created and keeps the subscription as a member, so
// it stops listening when it goes away. The emitters never know who listens,
// which lets a lower layer tell an upper one without including it; a signal
// nobody listens to yet marks the place where a subsystem still to be built
// will plug in.
//
// A question is a signal whose last parameter is the answer: the emitter
// sets it to "no" (false, -1, empty, nullptr) before it emits, and a
// subscriber that knows better sets it. Nobody subscribed means "no".

#include <string>
#include <utility>

#include "engine/math.h"
#include "game/core/kinds.h"
#include "game/core/signal.h"

namespace eng {
class Object;
}

namespace grimstep {

class Fobj;
class airdrop;
class aim;
class boss;
class console;
class dynamite;
class events;
class level;

struct game_signals {
  // ---- the level's flow (game/flow)
  // A level load was asked for (the name, "" for the current level); the
  // gamepad waits for the next screen.
  signal<const std::string&> level_load_started;
  // A level's preparation begins (the scene may yet turn out to have no
  // script): the gamepad's attack buttons go.
  signal<> level_preparing;
  // The level's scene is up and its script found, before its objects are
  // looked up and the grid is built; the daily generator lays out its board.
  signal<level&> level_scene_found;
  // The grid is built and the borders placed: infinity boxes start, teleports
  // link their cells.
  signal<> grid_built;
  // The daily level is resumed where the hero stood: walls and holes rebuild
  // their shapes.
  signal<level&> daily_resuming;
  // The level is prepared and its start sequence counts down; without a hero
  // the on-screen controls are placed again.
  signal<level&> level_prepared;
  // The main menu is about to show: the gamepad's attack buttons and the
  // tutorial's item hint go.
  signal<> main_menu_entered;
  // A turn's events were queued: the gamepad's attack buttons go.
  signal<> turn_started;
  // The player chose the hero's item of that index: the gamepad's attack
  // buttons go.
  signal<int> item_selected;
  // Hero control reads the other devices (with a hero or without one): the
  // gamepad pauses, switches items and attacks.
  signal<bool> commands_polled;
  // Question: are the developer's hot keys on?
  signal<bool&> debug_keys_asked;
  // Question: is the wait indicator up (the back key waits then)?
  signal<bool&> wait_indicator_asked;

  // ---- the board (core)
  // The first frame of a move or slide of dynamite's grid object: its fuse
  // is lit.
  signal<dynamite&> dynamite_set_off;
  // Dynamite's grid object ended its AI step: its countdown goes on.
  signal<dynamite&> dynamite_turn_ended;
  // A door the hero runs into was destroyed: the hero's turn notes it.
  signal<> hero_door_broken;
  // A mine became visible, when it joined the level or when the hero came
  // next to it: its trigger shows its model.
  signal<Fobj&> visible_mine_registered;
  // The daily generator gives the trigger on the first object one more cell
  // to watch, the second object's: the trigger lists it among its childs.
  signal<eng::Object& /*trigger*/, eng::Object& /*cell*/> trigger_cell_added;
  // An airdrop's grid object ended its AI step: the airdrop follows its drop.
  signal<airdrop&> airdrop_turn_ended;
  // Question: is the sound switched off in the settings?
  signal<bool&> sound_off_asked;
  // Question: does the player want less motion (no squash and stretch)?
  signal<bool&> motion_reduced_asked;

  // ---- input (game/input)
  // The first gamepad the installation ever saw was connected (the gamepad
  // stores "gamepad" then): analytics reports it.
  signal<> first_gamepad_connected;

  // ---- actors
  // The hero's items or their counts changed on the HUD: the on-screen
  // controls are placed again.
  signal<> item_changed;
  // Question: does the object carry a gate that is open?
  signal<eng::Object&, bool&> gate_open_asked;
  // An aim's marker transparency changed (0 to 1): the gamepad's attack
  // buttons take the same.
  signal<const aim&, float> aim_faded;
  // A part of an aim was enabled or disabled; `part` stands on its cell. The
  // gamepad shows or hides its attack button towards it.
  signal<const aim&, const eng::Object* /*part*/, bool /*enabled*/> aim_part_switched;
  // A boss decides at its turn's start, and ends its turn.
  signal<boss&> boss_turn_started;
  signal<boss&> boss_turn_ended;
  // A hidden boss landed after the camera swung over to it: it plays its
  // start sound.
  signal<boss&> boss_revealed;
  // One frame of the first boss's sweep attack, played by "EV_ene_attak".
  signal<events&, boss&> boss_attack_frame;
  // An explosion at the position, with the second boss in the level: it may
  // knock the boss down.
  signal<boss&, eng::Vec3> boss_blast;
  // A victim died (its start cell): the player's run counts it.
  signal<eng::Vec3> victim_died;
  // A victim met the hero and follows it now (its start cell): the player's
  // run counts it.
  signal<eng::Vec3> victim_met;
  // Question: the index of the character the player plays (into G::CHARS;
  // stays -1 without a player).
  signal<int&> character_asked;
  // Question: the player's cap on the hero's lives (stays -1 without a player).
  signal<int&> life_cap_asked;
  // Question: the HUD icon of the item (nullptr without a HUD).
  signal<hero_item, eng::Object*& /*icon*/> item_icon_asked;

  // ---- objects
  // A rescued victim stands on a locked console: the hacking panel opens on it.
  signal<console&> hack_panel_wanted;
  // A console's hack ended, won or lost (analytics will report it).
  signal<bool /*success*/> hack_finished;

  // ---- progress
  // The newest level of the episode was finished for the first time (its
  // main name): analytics reports it.
  signal<const std::string&> newest_level_finished;
  // A checkpoint is restored and the object behind it is taken away: broken
  // floor leaves a hole.
  signal<eng::Object&> removed_behind_checkpoint;
  // Question: does the object behind a restored checkpoint stay, counted as
  // done? A console does, hacked.
  signal<eng::Object&, bool&> kept_behind_checkpoint;
  // A settings switch changed (sound, music, the comfort options, the d-pad,
  // the mirror, the orientation lock): the settings screens show it and the
  // HUD places its controls again.
  signal<> settings_changed;
  // The player's current date moved: the daily calendar refreshes its button.
  signal<> player_date_changed;
  // The level's results are counted before the finish screen: the level
  // statistics are updated and reported.
  signal<> level_results_counted;
  // The episode shown in the level select changed: its victims and level
  // buttons are shown anew.
  signal<> episode_changed;
  // The coin screen's back button: back to the character select when the
  // balance now covers the character shown there.
  signal<> back_to_shop_asked;
  // A level with a cutscene was created or destroyed: the cutscene holder is
  // emptied.
  signal<> cutscene_level_changed;

  // ---- scripted content (game/content)
  // The opening cutscene of a level with a scripted opening ended: that
  // level's script (level 24's) prepares its own opening.
  signal<> scripted_opening_asked;
  // A level trigger asks whether the screen is wider than high: analytics
  // reports it.
  signal<> screen_orientation_wanted;

  // ---- screens (game/ui)
  // A lower layer asks for the screen group of that name ("" for none).
  signal<const std::string&> screen_wanted;
  // A lower layer asks for the full-screen black overlay at that opacity
  // (0 clear to 1 black) over every screen: the hero falls asleep.
  signal<float> black_overlay_wanted;
  // Question: the current screen group ("" when none shows or there is no UI).
  signal<std::string&> current_screen_asked;
  // Question: the answer of the confirmation screen (negative "no", positive
  // "yes", 0 while it waits or without a UI).
  signal<int&> confirmation_asked;
  // The help point screens show the picture of that sprite.
  signal<const std::string&> hint_picture_wanted;
  // A screen group came up, with its focus pointer visible or not; the name
  // is empty when no group shows. The gamepad moves its focus pointer.
  signal<const std::string& /*group*/, bool /*pointer*/> screen_shown;
  // The main menu's figures were refreshed: the daily button is set and the
  // daily challenge checks its day.
  signal<> main_menu_refreshed;
  // The character select opened: the daily challenge shows its ability
  // strip's one-time hint.
  signal<> character_select_opened;
  // A photo of the album was shared (its name): analytics reports it.
  signal<const std::string&> photo_shared;
  // A character was bought with coins (its name): analytics reports it.
  signal<const std::string&> character_bought;
  // A hint was bought in the hint shop: analytics reports it.
  signal<> help_point_bought;
  // The player chose another language, now in use: analytics reports it.
  signal<> language_chosen;
  // Question: did "cancel" go down while the UI is navigated by gamepad?
  signal<bool&> ui_cancel_asked;
  // Question: the current screen's button the gamepad's focus starts on
  // (its first usable start button; nullptr when it names none).
  signal<eng::Object*&> focus_start_asked;

  // ---- input
  // The gamepad's pause button: the HUD opens the pause screen.
  signal<> pause_wanted;
};

// The one hub of the game's signals.
game_signals& signals();

// Asks a question signal and returns the answer ("no" unless a subscriber says yes).
template <class Question, class... Args>
bool ask(const Question& question, Args&&... args) {
  bool answer = false;
  question.emit(std::forward<Args>(args)..., answer);
  return answer;
}

// The current screen group, asked through current_screen_asked.
std::string current_screen();
// Asks an int question: -1 unless a subscriber answers.
int ask_number(const signal<int&>& question);

}  // namespace grimstep
