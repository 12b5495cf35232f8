#pragma once
// The level script: one per level scene, on the level's root node. It holds
// the level's switches that the rest of the game reads (which items the hero
// may use, the daily challenge, the enemy the player steers, the bosses),
// runs the daily level's jelly wave and battery win check, and offers the
// object services the daily generator builds with.

#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class boss;
class color_theme;
class cutscene;
class hider;
class lvl_66_boss3;
class lvl_66_end;
class obj;

class level : public eng::Behaviour<level> {
 public:
  // A room around a cell, bounded by the nearest wall-like object in each
  // of the four directions.
  struct room_bounds {
    float minX = 0;
    float maxX = 0;
    float minZ = 0;
    float maxZ = 0;
    int found = 0;  // directions that met a wall-like object within reach
    bool closed() const { return found == 4; }
  };

  // How far the room probe looks in each direction, in cells.
  static constexpr int kRoomReach = 10;

  bool enable_shotgun = true;  // the hero may use the shotgun here
  bool enable_grenade = true;
  bool enable_jetpack = true;
  bool fail_if_any_victim_dead = false;  // a car killing a victim ends the hero too
  eng::Ref<grimstep::cutscene> CUTSCENE;  // the level's cutscene template
  eng::Ref<obj> controlable_ene;          // the enemy the player steers on levels without a hero
  bool hero_lvl = true;                   // the level has a hero (set on the level's first turn)
  eng::Ref<boss> BOSS2;
  eng::Ref<lvl_66_boss3> BOSS3;
  eng::Ref<lvl_66_end> BOSS3_end;
  eng::ActionList add_EV_to_end;  // run by the event that closes every turn
  bool dont_dead_if_no_hero = false;
  bool precheck_hiders = false;  // an opening gate rechecks the hiders at once
  eng::Ref<color_theme> ColorTheme;
  bool is_daily = false;
  bool use_daily_random = true;
  bool use_hiders = true;
  bool active_wave = true;  // the daily jelly wave runs
  bool start_wave = false;  // the jelly wave has started moving
  std::vector<eng::Ref<eng::Object>> battery_places;  // the daily level's battery sockets
  bool check_battery_places = false;  // the sockets were tested since the queue last emptied
  bool fin_lvl = false;               // the daily level is won
  int z_build = 2;                    // the daily generator's next row
  bool daily_continue = false;        // the daily level resumed from a stored position
  eng::Ref<eng::Object> daily_pump;   // the object of the daily end-pump animation

  static void reflect(eng::Reflector<level>& r);

  // A copy of the template of that name from the editor's object list at
  // pos, under the level's node; nullptr when no template bears the name.
  // Unlike the game manager's add_obj it leaves the grid alone.
  eng::Object* add_obj(const std::string& name, eng::Vec3 pos);
  // The first object of ALL_OBJS within 0.2 of pos in the x-z plane that is
  // not `exclude` and not a "bodypart"; hidden ones only with check_hide.
  obj* get_obj(eng::Vec3 pos, const obj* exclude, bool check_hide);
  // New lists holding the elements of `source` in random order; `source` is left empty.
  std::vector<std::string> ShuffleStringList(std::vector<std::string>& source);
  std::vector<eng::Vec3> ShuffleV3List(std::vector<eng::Vec3>& source);
  std::vector<eng::Ref<eng::Object>> ShuffleGoList(std::vector<eng::Ref<eng::Object>>& source);
  // Fits the cover of HI (every hider when null) to the room it stands in.
  void check_hiders(hider* HI);
  // The room a hider at pos would stand in.
  room_bounds measure_room(eng::Vec3 pos);
  // The scene objects of the breakable openings inside a room: doors, gates
  // and walls that can break.
  std::vector<eng::Ref<eng::Object>> room_openings(const room_bounds& room);

 protected:
  void on_create() override;
  void on_update() override;
  void on_destroy() override;

 private:
  // The rising hazard of the daily level: creeps while the player is idle
  // and kills the hero when it passes the hero's row.
  void move_jelly_wave(float dt);
  // Queues the daily win once each time the queue empties with every socket holding a battery.
  void check_batteries();
  bool every_socket_holds_a_battery();
};

}  // namespace grimstep
