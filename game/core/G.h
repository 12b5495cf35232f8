#pragma once
// The game manager: one component of the persistent main scene that owns the
// singletons every other component reaches through it, the current level's
// record with its registry lists and flags, and the grid of cells.
//
// This header holds the records, the singletons, creation, the grid
// operations, path finding and the sound and effect service (game/core). The
// operations that orchestrate every subsystem (level loading, the per-frame
// turn driver, the hero's items, the camera) are defined in game/flow, the
// layer above all the others.

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/core/signal.h"

namespace eng {
struct AudioClip;
class AudioSource;
class Camera;
class Object;
class ParticleEmitter;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class Fobj;
class aim;
class analytic;
class battery;
class color_theme;
class ene;
class events;
class gate;
class helppoint;
class hero;
class hider;
class hole;
class joystick;
class level;
class nui;
class player;
class save_load;
class localization;
class obj;
class teleport;
class trigger;
class victim;
class wall;

// Adds `item` to a registry list unless it is listed already.
template <class T>
void add_once(std::vector<eng::Ref<T>>& list, T* item) {
  if (!eng::contains(list, item)) list.emplace_back(item);
}

// Removes `item` from a registry list (nothing when it is not listed).
template <class T>
void remove_from(std::vector<eng::Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const eng::Ref<T>& r) { return r.get() == item; });
}

// The object template library: templates found by name, and the editor
// cursor that is removed when the game starts.
class _editor : public eng::Behaviour<_editor> {
 public:
  // Templates in lookup order, written in content as {"template": name}.
  std::vector<eng::Ref<eng::Object>> objects;
  eng::Ref<eng::Object> cursor;

  static void reflect(eng::Reflector<_editor>& r);
};

class G : public eng::Behaviour<G> {
 public:
  // A pair of ints: a cell as x and z (stored in `y`).
  struct intVector2 {
    int x = 0;
    int y = 0;
  };

  // One cell of the grid.
  struct _grid {
    std::vector<eng::Ref<obj>> objs;    // grid objects, in the order they were added
    std::vector<eng::Ref<Fobj>> Fobjs;  // floor objects, in the order they were added
    bool use_teleport = false;
    intVector2 teleport;  // the cell the teleport leads to
    int A = 0;            // path-finding mark, valid in the search `marked_in` names
    unsigned marked_in = 0;
    int X = 0;
    int Z = 0;
  };

  // One playable character.
  struct _chars {
    std::string name;
    bool enable_in_store = true;
    std::string skin;  // material of the hero model
    eng::Ref<eng::Object> selfie_skin;
    bool selfie_skin_face = true;
    bool opened = false;
    int cost = 50;
    bool NEW = true;
    bool NEW2 = true;
    int max_health = 1;
    int max_shotgun = 1;
    int max_grenade = 1;
    int max_jetpack = 1;
    bool infinity_shotgun_powerUP = false;

    static void reflect(eng::Reflector<_chars>& r);
  };

  // One episode: up to 25 levels with their requirements and best results.
  struct _levels_group {
    static constexpr size_t kLevels = 25;
    // A slot shown with its number but never playable: a level still to come.
    static constexpr const char* kLevelToCome = "null";
    std::string name;
    int cur_lvl = 0;
    bool in_developing = false;
    eng::Color lable_color;
    std::array<std::string, kLevels> levels{};
    std::array<int, kLevels> victim_block{};
    std::array<bool, kLevels> rate_ask{};
    std::array<int, kLevels> victim_max{};
    std::array<int, kLevels> victim_opened{};
    std::array<int, kLevels> coin_max{};
    std::array<int, kLevels> coin_opened{};

    static void reflect(eng::Reflector<_levels_group>& r);
  };

  // Animation curves sampled at a phase in [0, 1].
  struct _curves {
    eng::Curve phase_go;
    eng::Curve phase_go_ene;
    eng::Curve phase_veloc;
    eng::Curve phase_obj_from_box;
    eng::Curve copter_evacuation_x;
    eng::Curve copter_evacuation_z;
    eng::Curve copter_rope;
    eng::Curve sucker_jump;
    eng::Curve jetpack;
    eng::Curve show_ene;
    eng::Curve NUIgroup_scx;
    eng::Curve NUIgroup_scy;
    eng::Curve NUIgroup_scx_end;
    eng::Curve NUIgroup_scy_end;
    eng::Curve ene_eye_fin_lvl;
    eng::Curve boss2_attack;
    eng::Curve boss2_falling;

    static void reflect(eng::Reflector<_curves>& r);
  };

  // Audio channels and clips.
  struct _audio {
    bool cutscene_ambient = false;
    eng::Ref<eng::AudioSource> ambient;
    float max_ambient_volume = 1;
    std::vector<eng::Ref<eng::AudioSource>> Asource;  // channels for one-shot sounds, used in order
    // Names of the clips one-shot sounds may use; empty: every clip of the
    // world's audio library, which already keeps clips by name.
    std::vector<std::string> Aclip;
    std::vector<eng::Ref<eng::Object>> GO;

    static void reflect(eng::Reflector<_audio>& r);
  };

  // Scene objects shared by the menu and the levels.
  struct _share_objs {
    eng::Ref<eng::Object> copter_big;
    eng::Ref<eng::Object> jelly_wave;
    float jelly_wave_z = 0;
    eng::Ref<eng::Object> rain;
    eng::Ref<eng::AudioSource> copter_loop;
    eng::Ref<eng::Object> menu_water;

    static void reflect(eng::Reflector<_share_objs>& r);
  };

  // Content references to the singletons; set_all copies them into the
  // statics of the same names, which content cannot set.
  struct _shares {
    eng::Ref<G> GAME;
    eng::Ref<eng::Object> CamRoot;
    eng::Ref<eng::Camera> Cam;
    eng::Ref<_editor> ed;
    eng::Ref<joystick> JS;
    eng::Ref<events> EV;
    eng::Ref<nui> NUI;
    eng::Ref<player> PL;
    eng::Ref<save_load> SL;
    eng::Ref<localization> LOC;
    eng::Ref<analytic> ANAL;

    static void reflect(eng::Reflector<_shares>& r);
  };

  // The current level's record, reused from level to level.
  struct _level {
    bool cinematic_mod = false;
    bool start_from_menu = true;
    eng::Ref<color_theme> Menu_theme;
    eng::Ref<eng::Object> border_L;
    eng::Ref<eng::Object> border_R;
    eng::Ref<eng::Object> border_U;
    eng::Ref<eng::Object> border_D;
    eng::Ref<eng::Object> gridT;
    int lvl_N = 0;
    eng::Ref<grimstep::level> lvl;
    std::string name;
    eng::Ref<eng::Object> heroT;
    eng::Ref<hero> heroS;
    eng::Ref<obj> heroO;
    std::vector<eng::Ref<obj>> OBJS;
    std::vector<eng::Ref<obj>> ENE_TARGETS;
    std::vector<eng::Ref<Fobj>> MINES;
    std::vector<eng::Ref<Fobj>> FOBJS;
    std::vector<eng::Ref<aim>> AIMS;
    std::vector<eng::Ref<ene>> ENES;
    std::vector<eng::Ref<obj>> ENES_EYE;
    std::vector<eng::Ref<victim>> VICTIMS;
    std::vector<eng::Ref<hider>> HIDERS;
    std::vector<eng::Ref<battery>> BATTERYS;
    std::vector<eng::Ref<gate>> GATES;
    std::vector<eng::Ref<Fobj>> CHARGINGPS;
    std::vector<eng::Ref<Fobj>> BATTERYPS;
    std::vector<eng::Ref<Fobj>> BROKEN_PLACE;
    std::vector<eng::Ref<Fobj>> BURNING_PLACE;
    std::vector<eng::Ref<trigger>> TRIGGERS;
    std::vector<eng::Ref<wall>> WALLS;
    std::vector<eng::Ref<hole>> HOLES;
    std::vector<eng::Ref<obj>> ALL_OBJS;
    std::vector<eng::Ref<eng::Object>> DAILY_CP;
    std::vector<eng::Ref<obj>> ALL_BNG_ON_DEATH;
    std::vector<eng::Ref<helppoint>> HELPPOINTS;
    std::vector<eng::Ref<teleport>> TELEPORTS;
    bool XEV_MINES = true;
    bool XEV_TRIGGERS = true;
    bool XEV_HIDERS = true;
    bool XEV_BURNING_PLACE = true;
    bool XEV_ALL_BNG_ON_DEATH = true;
    // Indexed [x][z]. One empty cell until the level's grid is built.
    std::vector<std::vector<_grid>> grid = std::vector<std::vector<_grid>>(1, std::vector<_grid>(1));

    // Content sets only the menu theme, the borders and the floor grid.
    static void reflect(eng::Reflector<_level>& r);
  };

  // The fixed offset of stored coin balances (cod / decod). Changing it makes
  // every stored balance read wrong.
  static constexpr int kCoinOffset = 4735;

  int mute_sound = 0;                     // frames of sound muting still to run
  std::vector<std::string> muted_sounds;  // sounds requested while muted
  std::string cur_font;
  bool eye_move_block_check = false;
  _audio audio;
  eng::Ref<eng::Object> effects_pool;  // its children carry the effect emitters
  std::vector<eng::Ref<eng::ParticleEmitter>> effects;
  _curves curves;
  _level cur_level;
  std::vector<eng::Ref<color_theme>> color_themes;
  eng::Ref<eng::Object> weatherFX;
  std::vector<_chars> CHARS;
  int real_CHARS_Length = 0;
  std::vector<_levels_group> levels_group;
  _share_objs share_objs;
  bool unload_on_start = false;
  int first_end_phase = 0;
  bool skip_AI_start = false;
  int prepare_level_request = 0;
  bool hide_batery_sound = false;
  _shares shares;
  std::vector<eng::Ref<eng::Object>> hide_on_start;
  float cam_shake = 0;
  float view_zoom = 1;         // the player's zoom of the board (1: fitted to the window)
  eng::Vec3 view_pan;          // the player's pan of the board, in world units
  float menu_view_height = 0;  // the camera's view height from content, for the menus (0: not read yet)
  int turns_started = 0;  // start_turn calls since the game began (headless play reports them)

  // The singletons, copied from `shares` by set_all and cleared when the game
  // manager goes away. Further singletons join as their components are built.
  static inline G* GAME = nullptr;
  static inline eng::Object* CamRoot = nullptr;
  static inline eng::Camera* Cam = nullptr;
  static inline _editor* ed = nullptr;
  static inline joystick* JS = nullptr;
  static inline events* EV = nullptr;
  static inline nui* NUI = nullptr;
  static inline player* PL = nullptr;
  static inline save_load* SL = nullptr;
  static inline localization* LOC = nullptr;
  static inline analytic* ANAL = nullptr;

  static void reflect(eng::Reflector<G>& r);

  // Every sound the game asks for, by name, played or not (a sound deferred
  // while sounds are muted is asked for again when it plays). Tools listen.
  // Static, since a component's copy cannot copy a signal.
  static inline signal<const std::string&> sound_requested;

  // Grid operations. The cell of a position is its x and z rounded half to
  // even; positions outside the grid change nothing.
  // `pos` with every component rounded half away from zero.
  static eng::Vec3 grid_pos(eng::Vec3 pos);
  // Lists OBJ on the cell of pos unless it is listed there already.
  void grid_add_obj(eng::Vec3 pos, obj* OBJ);
  void grid_remove_obj(eng::Vec3 pos, const obj* OBJ);
  // Takes OBJ off the cell of pos_from and lists it on the cell of pos_to.
  void grid_move_obj(eng::Vec3 pos_from, eng::Vec3 pos_to, obj* OBJ);
  // Takes OBJ off the cells of its Vfrom and Vto (both, in case it is moving).
  void grid_lift_obj(const obj* OBJ);
  // Drops the entries of destroyed objects from the cell.
  void grid_clear_obj(eng::Vec3 pos);
  void grid_add_Fobj(eng::Vec3 pos, Fobj* FOBJ);
  void grid_remove_Fobj(eng::Vec3 pos, const Fobj* FOBJ);
  // The first live grid object on the cell that is not `exclude` and not
  // hidden from lookups; destroyed entries met on the way leave the cell.
  obj* get_obj(eng::Vec3 pos, const obj* exclude = nullptr);
  // The first live floor object on the cell that is not `exclude`.
  Fobj* get_Fobj(eng::Vec3 pos, const eng::Component* exclude = nullptr);
  // True when the cell of pos lies outside the grid.
  bool out_of_world(eng::Vec3 pos) const;
  // The cell of pos, or nullptr outside the grid.
  _grid* cell(eng::Vec3 pos);
  int grid_width() const { return static_cast<int>(cur_level.grid.size()); }
  int grid_depth() const { return cur_level.grid.empty() ? 0 : static_cast<int>(cur_level.grid[0].size()); }
  // Replaces the grid by width x depth new cells, each knowing its X and Z.
  // Building a level's grid uses it; tests size the grid with it directly.
  void resize_grid(int width, int depth);

  // Copies the template of that name to pos under the level's node and puts
  // it on the grid; nullptr when no template bears the name.
  eng::Object* add_obj(const std::string& name, eng::Vec3 pos);
  // The node of the level script, or nullptr in the main menu.
  eng::Object* level_node() const;
  // The level's name without "_road" and "_end": variants share statistics.
  std::string main_lvlname() const;
  // The level after this one: "lvl_" and the next number.
  std::string next_level_name() const;
  // Seeds the shared random generator from the current date and time.
  void reset_random();

  // Each sets its flag of the level record from whether its list holds anything.
  void check_XEV_MINES();
  void check_XEV_HIDERS();
  void check_XEV_TRIGGERS();
  void check_XEV_BURNING_PLACE();
  void check_XEV_ALL_BNG_ON_DEATH();
  void check_XEV();

  // Copies every singleton of `shares` into its static.
  void set_all();
  // A coin balance as stored, and back.
  static int cod(int balance);
  static int decod(int stored);
  // The character of that index in CHARS, and the episode of that index in
  // levels_group; nullptr when there is none.
  _chars* character(int index);
  const _chars* character(int index) const;
  _levels_group* episode(int index);
  const _levels_group* episode(int index) const;

  // Turn cycle (game/flow/G_turn.cpp).
  // Appends one turn's events in their fixed order.
  void start_turn();
  // Reads the hero's input and starts a move or an attack.
  void control_hero();
  // True when OBJ may not enter Vto; false when it may, after carrying out
  // what entering means (collect, open, push, swap).
  bool check_Vto(obj* OBJ, eng::Vec3 Vto);
  // The grid direction nearest to MoveDir.
  static eng::Vec3 get_arrow(eng::Vec3 MoveDir);
  // One of the four directions, each with probability 1/4.
  static eng::Vec3 rnd_arrow();
  // Boxed in by fixed objects with an enemy among them.
  bool is_stuck(obj* M);
  // Queues the checks that open a level (two frames after preparation).
  void start_level_sequence();

  // Path finding (G_path.cpp). A search marks only the cells it looks at;
  // path_mark reads a cell's mark as if the search had marked every cell.
  // Starts a new search of the ground path with no cell reached yet.
  void clear_astar();
  // The cell's mark in the last search: -2 blocked, -1 unreached, else its wave.
  int path_mark(eng::Vec3 pos);
  // The next cell on a shortest route from Vfrom to Oto, or (-1, -1, -1).
  eng::Vec3 astar(eng::Vec3 Vfrom, obj* Oto, int search_depth, bool ignore_teleport);
  // Whether Oto can be reached from Vfrom within search_depth steps.
  bool astar_alarm(eng::Vec3 Vfrom, obj* Oto, int search_depth, bool ignor_water);

  // Level loading (game/flow/G_level_loading.cpp).
  void load_level(const std::string& level_name);
  void load_level_go(const std::string& level_name);
  void prepare_level();
  void build_grid();
  void clear_level();
  void prepare_main_menu();
  void goto_main_menu();
  void load_next_level();
  // Whether the level after this one can be loaded ("Next level" has somewhere to go).
  bool has_next_level() const;
  // Loads the current level by its name: the checkpoint is forgotten.
  void restart_level();
  // Reloads the current level from its last checkpoint (the empty name keeps it).
  void restart_from_checkpoint();
  void exit_game();
  void fin_level();
  void fin_daily();
  void hide_share_objs();
  // Puts the daily level's hero back on its stored cell with its stored items.
  void resume_daily(grimstep::level& script);

  // The hero's items and attacks (game/flow/G_items.cpp).
  // Selects the item of that name unless a turn is playing (the HUD's item buttons).
  void select_hero_item_if_no_ev(const std::string& item);
  void select_hero_item(const std::string& item);
  // Selects the item of that HUD slot with its sound and a wobble of the hero.
  void select_hero_item(int slot);
  // Makes IT the current item and shows its aim when no turn is playing.
  void set_hero_item(int IT);
  // Selects the next usable item stepping by `to` (+1 or -1), wrapping around.
  void change_hero_item(int to);
  // The number keys 1 to 3 choose the shotgun, the grenades or the jetpack.
  void select_item_by_number_key();
  // Queues the current item's attack at pos, then the turn.
  void start_hero_attak(eng::Vec3 pos);
  // Every aim fades in anew: the markers are invisible until the queue is idle.
  void hide_aims();
  // Attacks the marker's cell when `hit` is a marker of the current item's aim.
  void attack_at_marker(const eng::Object& hit);
  // The hero is gone for good: no screen, then the death screen.
  void hero_dead();
  // Reloads the daily level to resume it where the hero stood.
  void hero_continue_daily();

  // Sounds and effects (G_sound.cpp).
  // Plays the named clip once on a free channel. Without `multiplay` it is not
  // started again within 0.1 s; `randomize_speed` varies the pitch by 10 %.
  void play_sound(const std::string& name, bool multiplay, bool randomize_speed);
  void play_sound(const std::string& name);
  void play_sound_volume(const std::string& name, float V);
  void play_sound_pitch(const std::string& name, float P);
  // Plays the given clip, not looked up by name.
  void play_AC(const eng::AudioClip& AC);
  // Defers every sound requested during the next two frames.
  void set_mute_sound();
  // Moves the emitter of that name to pos and bursts `count` particles.
  void add_effect(const std::string& name, eng::Vec3 pos, int count);
  // The muting window's frame step: counts it down and, when it closes, plays
  // the deferred sounds. The per-frame work of the turn driver calls it.
  void update_mute_sound();

 protected:
  void on_create() override;
  void on_start() override;        // game start (game/flow/G_level_loading.cpp)
  void on_update() override;       // per-frame turn driver (game/flow/G_turn.cpp)
  void on_late_update() override;  // camera follow and shake (game/flow/G_camera.cpp)
  void on_destroy() override;
  void on_focus(bool has_focus) override;

 private:
  // Starts `clip` on the first free channel; dropped when every one is busy.
  void start_on_free_channel(const eng::AudioClip& clip, float volume, float pitch);
  // A channel started the named clip less than the overlap window ago.
  bool started_lately(const std::string& name) const;
  // The clip of that name that one-shot sounds may use, or nullptr.
  const eng::AudioClip* find_clip(const std::string& name) const;
  // True when the request is deferred by the muting window or silenced by
  // the sound setting, so it must not play now.
  bool hold_back_sound(const std::string& name);
  eng::Object* find_template(const std::string& name) const;

  eng::Vec2 pan_pointer_;  // where the pointer was last frame, for the right-button pan

  // The running path search, for the marks it has not written yet.
  unsigned path_search_ = 0;
  bool (*path_blocks_)(const obj&) = nullptr;
};

}  // namespace grimstep
