#pragma once
// The UI screen manager: the whole interface is a set of named screen groups
// under one root, of which one (or none) is current. Game code switches
// screens by name through show_group; the manager keeps a short history for
// going back and a delayed show. It also holds the references to screen
// widgets that other components fill or read.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
class Button;
class Image;
class Object;
class ScrollView;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class cutscene;
class events;
class nui_group;

class nui : public eng::Behaviour<nui> {
 public:
  // The holder the level's cutscene is copied into.
  struct _cutscene {
    eng::Ref<eng::Object> cutscene;
    eng::Ref<eng::Object> back_button;
    eng::Ref<eng::Object> _root;  // parent of the current cutscene copy
    eng::Ref<grimstep::cutscene> cur_cutscene;  // set in code when a level places its cutscene
    eng::Ref<eng::Object> hend;
    eng::Ref<eng::Image> hend_im;

    static void reflect(eng::Reflector<_cutscene>& r);
  };

  // Full-screen overlay widgets of the fades.
  struct _post {
    eng::Ref<eng::Image> black;
    eng::Ref<eng::Object> parachutist;
    eng::Ref<eng::Object> wind;
    eng::Ref<eng::Image> glow;

    static void reflect(eng::Reflector<_post>& r);
  };

  // How many names the history keeps for going back.
  static constexpr size_t kHistoryLength = 10;
  // Frames delay_show_group waits.
  static constexpr int kDelayFrames = 3;
  // Where a group's grow-in starts when the previous group grew in as well.
  static constexpr float kGrowFromGrowingPhase = 0.35f;

  eng::Ref<eng::Object> screen_holder;  // shown while a group shrinks out
  std::string cur_group;   // the current group; "" = none
  std::string last_group;  // the group current before the last switch
  std::vector<eng::Ref<eng::Image>> hero_life;
  int confirm = 0;  // see _confirm
  eng::Ref<eng::Object> nui_groups_root;  // its children are the groups, named after them
  std::vector<eng::Ref<nui_group>> nui_groups;  // in child order, collected at creation
  eng::Ref<nui_group> cur_group_S;              // none when cur_group names no group
  std::vector<std::string> history;             // names passed to show_group, oldest first
  eng::Ref<eng::Text> debug_txt;
  float debug_txt_F = 0.1f;  // seconds until debug_txt is cleared
  std::string delay_show_group_name;
  int delay_show_group_int = 0;  // frames left before the delayed show; 0 = none pending
  _post post;
  eng::Ref<nui_group> maingroup;
  eng::Ref<eng::Image> helppoint_image;  // the picture of the help point screens
  _cutscene cutscene;
  eng::Ref<eng::Object> tutor_move;   // tutorial hint: how to move
  eng::Ref<eng::Object> tutor_attak;  // tutorial hint: how to attack
  eng::Ref<eng::Button> it_shotgun;   // the game screen's item buttons, with the item counters
  eng::Ref<eng::Button> it_grenade;
  eng::Ref<eng::Button> it_jetpack;

  // Each screen family registers its own fields and operations.
  static void reflect(eng::Reflector<nui>& r);
  static void reflect_hud(eng::Reflector<nui>& r);
  static void reflect_menus(eng::Reflector<nui>& r);
  static void reflect_shop(eng::Reflector<nui>& r);

  // Switches to the group `name` ("" = none) and records it in the history;
  // nothing happens when it is the current group already.
  void show_group(const std::string& name);
  // Goes back one step in the history.
  void previous_group();
  // Shows `name` on the third frame from now; a second call restarts the count.
  void delay_show_group(const std::string& name);
  // Hides every group and shows the current one.
  void show_cur();
  // Stores a confirmation: negative "no", positive "yes", seen for |C| frames.
  void _confirm(int C);
  // Shows or hides the full-screen holder.
  void screen_holder_enable(bool ENABLE);
  // Plays "click"; several may overlap.
  void click_sound();
  // Resets the fade overlay: the black plane up, the rest down.
  void start_post();
  // Writes "V " and the application's version into the text, when given one.
  void print_version(eng::Object* T);
  // Destroys every child of the cutscene holder.
  void clear_cutscene_holder();
  // Hides the move and attack hints. The item hint joins them with the tutorial.
  void hide_tutor_hints();

  // ---- The in-level HUD and the result screens (nui_hud.cpp).

  // The offer to buy the checkpoint the hero stands on.
  struct _checkpoint_screen {
    eng::Ref<eng::Button> ad;
    eng::Ref<eng::Button> coin;  // pays the price in coins
    eng::Ref<eng::Text> cost;

    static void reflect(eng::Reflector<_checkpoint_screen>& r);
  };

  // The offer to buy the hint of a help point.
  struct _helpplace_shop {
    eng::Ref<eng::Text> coin;  // the balance
    eng::Ref<eng::Text> cost;
    eng::Ref<eng::Button> ad;
    eng::Ref<eng::Button> buy;

    static void reflect(eng::Reflector<_helpplace_shop>& r);
  };

  // Opacity the letterbox bars rise to, and how fast (per second).
  static constexpr float kLetterboxOpacity = 0.75f;
  static constexpr float kLetterboxRise = 4;

  eng::Ref<eng::Text> pause_lvl_txt;
  eng::Ref<eng::Text> fin_screen_lvl_name;
  eng::Ref<eng::Object> FS_statistic_top;     // the results above the offer
  eng::Ref<eng::Object> FS_statistic_middle;  // the results without an offer
  eng::Ref<eng::Object> FS_get_char;          // the character offer
  eng::Ref<eng::Object> FS_main_block;
  eng::Ref<eng::Image> FS_npc;  // the offered character; its object's name is the character's index
  eng::Ref<eng::Object> FS_vic_stat;
  eng::Ref<eng::Object> FS_coin_stat;
  eng::Ref<eng::Text> FS_vic_text;
  eng::Ref<eng::Text> FS_coin_text;
  std::string FS_npc_mat = "FS_npc";  // material of the offer's portrait
  eng::Ref<eng::Image> ds_npc_skin;   // the death screen's portrait
  std::string ds_mat = "ds_npc";      // material of that portrait while a hero is in play
  std::string ds_mat_trail;           // its picture when no hero is in play
  eng::Ref<eng::Object> ds_checkpoint;  // the death screen's way on from the last checkpoint
  std::vector<eng::Ref<eng::Image>> cinematic_planes;
  float cinematic_planes_float = 0;  // the letterbox bars' opacity
  _checkpoint_screen checkpoint_screen;
  _helpplace_shop helpplace_shop;

  // "lvl_3_road" -> "LVL 3": upper-cased, "_ROAD" and "_END" dropped, "_" as spaces.
  static std::string level_title(const std::string& level_name);
  // Shows one life icon per life the hero can have, black for lives lost.
  void update_hero_lives();
  // Hides the item buttons (a level without a hero).
  void hide_item_icons();
  // Opens the pause screen, unless a turn is playing.
  void start_pause();
  // The death screen's portrait and its way on from a checkpoint.
  void start_dead_screen();
  // Titles the finish screen, may offer a character, plays the fanfare.
  void start_fin_screen();
  // Copies the results onto the plates above the offer.
  void update_top_stat();
  // Opens the character select on the offered character.
  void open_shop_from_fin_screen();
  void start_checkpoint_screen();
  void update_checkpoint_screen();
  void start_helpplace_shop();
  void update_helpplace_shop();
  // Buys the hint when the coins cover it, else opens the coin screen.
  void try2buy_helpplace();
  void start_cinematic_planes();
  void update_cinematic_planes();

  // ---- The main menu, the episodes and the level select (nui_menus.cpp).

  // One button of the level grid, with the parts the grid relabels.
  struct _level_UI {
    eng::Ref<eng::Button> BTN;
    eng::Ref<eng::Text> lableTXT;    // the level's number (child 0)
    eng::Ref<eng::Object> block;     // the victim-block plate (child 1; its child 1 is a text)
    eng::Ref<eng::Object> not_fin;   // coins or victims left behind (child 2: coin icon, victim icon)
    eng::Ref<eng::Object> fin;       // everything collected (child 3)
  };

  // The board screen's two ways of steering.
  struct _game_level {
    eng::Ref<eng::Object> D_pad;
    eng::Ref<eng::Object> swiper;
    eng::Ref<eng::ScrollView> swiper_scrool_rect;

    static void reflect(eng::Reflector<_game_level>& r);
  };

  // The grid is five by five; rows a little closer than columns.
  static constexpr int kGridSide = 5;
  static constexpr float kGridRowPitch = 0.95f;

  eng::Ref<eng::Text> coins_count;
  eng::Ref<eng::Image> hero_skin;
  eng::Ref<eng::Text> opened_victims;
  eng::Ref<eng::Object> copter_small;  // on the level to play, from the second level on
  eng::Ref<eng::Object> finger;        // on the level to play, for the first two levels
  eng::Ref<eng::Object> MM_daily;
  eng::Ref<eng::Object> MM_daily_close;
  eng::Ref<eng::Image> MM_daily_focus;
  eng::Ref<eng::Text> MM_txt_chrs_open;  // owned / listed characters, on its plate
  eng::Ref<eng::Text> MM_txt_chrs_new;   // "+" new characters, on its plate
  std::vector<_level_UI> level_UI;
  eng::Ref<eng::Object> LVL_ref;  // the level button copied 25 times
  float level_UI_offset = 70;     // grid pitch
  eng::Ref<eng::Object> level_UI_root;
  eng::Ref<eng::Object> in_developing;  // the notice of an announced episode
  eng::Ref<eng::Text> level_lable;      // the episode title, on its tinted plate
  eng::Ref<eng::Button> prev_levels_group;
  eng::Ref<eng::Button> next_levels_group;
  eng::Ref<eng::Text> result_victims;  // the result screens' victim and coin counts, on their plates
  eng::Ref<eng::Text> result_coins;
  eng::Ref<eng::Text> result_victims2;
  eng::Ref<eng::Text> result_coins2;
  _game_level game_level;

  // Creates the 25 level buttons under level_UI_root.
  void build_level_UI();
  // Fills the whole menu: balance, character, counters, the level grid.
  void set_main_menu();
  // Fills the level grid for the current episode.
  void set_levels_group();
  // Recounts the episode's rescued victims and prints them.
  void print_opened_victims();
  // Sums the best rescue counts of the current episode's levels.
  void calculate_saved_npc_count();
  // Keeps the finished level's statistics, advances the episode when it
  // was the newest level, and stores the progress.
  void report_level_stat();
  // Keeps the level's coin statistics (the caller stores).
  void report_coins_stat();
  // Prints the level's victims and coins on the result screens.
  void update_level_statistic();
  // Shows the steering widgets the settings ask for.
  void start_game_level();
  // "EV_open_lab": the next level waits for more rescued victims.
  static void EV_open_lab(events& ev);

  // ---- The character select, the laboratory and the coin screen (nui_shop.cpp).

  // The carousel of playable characters.
  struct _select_hero {
    int cur_shown = 0;  // index into CHARS
    eng::Ref<eng::Image> HERO;
    eng::Ref<eng::Text> name;
    eng::Ref<eng::Text> daily;
    eng::Ref<eng::Text> in_coin_cost;
    eng::Ref<eng::Text> coin_you_have;
    eng::Ref<eng::Object> purchased;      // the choose control
    eng::Ref<eng::Object> not_purchased;  // the buy control
    std::vector<eng::Ref<eng::Object>> i_life;  // three icons each
    std::vector<eng::Ref<eng::Object>> i_gun;
    std::vector<eng::Ref<eng::Object>> i_grenade;
    std::vector<eng::Ref<eng::Object>> i_jet;
    eng::Ref<eng::Object> power_up;
    eng::Ref<eng::Object> daily_line;
    eng::Ref<eng::Object> daily_close;
    eng::Ref<eng::Object> daily_help_focus;
    eng::Ref<eng::Object> NEW;

    static void reflect(eng::Reflector<_select_hero>& r);
  };

  // The coin screen's widgets.
  struct _other_elements {
    eng::Ref<eng::Text> coin_screen_coin_count;
    eng::Ref<eng::Button> coin_screen_add_coin_btn;

    static void reflect(eng::Reflector<_other_elements>& r);
  };

  // The laboratory: rescued victims as figures drifting apart on a panel,
  // and the next level still waiting for victims.
  struct _LABscreen {
    eng::Ref<eng::Object> victim_source;  // the figure copied kLabFigures times
    std::vector<eng::Ref<eng::Object>> victims;
    eng::Ref<eng::Object> screen_LVLblock;
    eng::Ref<eng::Object> screen_no_targets;
    eng::Ref<eng::Object> victims_root;
    eng::Ref<eng::Text> lvl_block_lable;
    eng::Ref<eng::Text> lvl_block_count;
    eng::Ref<eng::Object> lvl_block_bar;
    float timer = 0;  // seconds since the screen opened
    eng::Ref<eng::Object> root;  // the panel that flips

    static void reflect(eng::Reflector<_LABscreen>& r);
  };

  static constexpr int kLabFigures = 40;

  _select_hero NUI_select_hero;
  _other_elements otherEL;
  _LABscreen LABscreen;
  // The laboratory's own draws, so that its figures never shift the
  // game's random sequence.
  eng::Random lab_random;

  // Opens the carousel on the current hero, or where it was when coming
  // back from the coin screen or the help overlay.
  void start_select_hero();
  // Slides the portrait home.
  void update_select_hero();
  // Shows the next listed character `to` steps away, wrapping around.
  void select_hero_change(int to);
  // Refreshes every widget of the carousel.
  void repaint_select_hero();
  // Buys the shown character, or opens the coin screen when coins are short.
  void try_to_buy_for_coins();
  // Makes the shown character the hero.
  void set_select_hero();
  // Applies and stores the "new" badges seen in the carousel.
  void save_chars_NEW_status();
  // Writes the coin balance into the text of TXT.
  void print_coins_count(eng::Object* TXT);
  // Writes the balance into the coin screen.
  void update_coin_screen();
  // Makes each character's skin material draw the sheet of its name, at
  // the standing frame, so portraits and the hero can wear it.
  void dress_character_skins();
  // Creates the laboratory's figures.
  void load_laboratory();
  // Places the figures and fills the panels.
  void start_laboratory();
  // Flips the panel and lets the figures drift apart.
  void update_laboratory();
  // Clears the effects the screen left.
  void close_laboratory();

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  std::vector<subscription> game_subscriptions_;  // game/ui/ui_subscriptions.cpp
};

}  // namespace grimstep
