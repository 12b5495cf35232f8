#pragma once
// A thing that occupies a cell of the board: the hero, enemies, victims,
// boxes, doors, pick-ups, walls, holes, rocks, dynamite. It holds what the
// turn engine asks of a thing (can it be pushed, can it die, does it burn or
// explode, which way it faces) and the three positions of a move. Behaviour
// beyond that lives in companion components on the same object.

#include <optional>
#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "game/fx/sprite_sheet.h"

namespace eng {
class Object;
class Renderer;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;
class airdrop;
class dynamite;
class ene;
class hole;
class rnd_obj;
class wall;

class obj : public eng::Behaviour<obj> {
 public:
  // What the hero gains by walking into the object, from its template. An
  // object whose `item` is empty is no pick-up.
  struct _pickup {
    std::string item;      // a hero item ("shotgun", "grenade", "jetpack"), "health" or "coin"
    int amount = 1;        // added to the item's stock, or lives added up to the hero's cap
    std::string power_up;  // the item's power-up it gives instead of stock, e.g. "grenade_powerUP"
    bool arm = true;       // the item becomes usable
    // When the hero can take more of an item; with neither, always (coins,
    // power-ups). Lives are taken while below the cap.
    bool taken_while_disabled = false;
    bool taken_below_capacity = false;

    static void reflect(eng::Reflector<_pickup>& r);
  };

  std::string name = "obj";  // the kind: "hero", "ene", "door", "coin", ...
  std::vector<eng::Ref<eng::Renderer>> hit_meshs;  // tinted red when hit
  bool invisible_mesh = false;
  float hit_mesh_timer = 0;  // seconds left of the red tint
  bool ignoreVstart = false;
  eng::Vec3 Vstart;  // where the object stood when the level started
  eng::Vec3 Vfrom;   // where the current move started
  eng::Vec3 Vto;     // where the current move ends
  eng::Vec3 start_scale;
  bool veloced = false;  // slides this turn
  float phase_obj_from_box = 0;  // 1 to 0 while flying out of a box
  bool ground_block_activate = false;
  eng::Ref<dynamite> is_dynamite;  // filled by the dynamite when it is created
  eng::Ref<airdrop> is_airdrop;
  bool life_enable = true;
  int life = 1;
  std::string dead_effect;
  int dead_effect_count = 0;
  std::string dead_effect_sound;
  std::string dead_trail;
  float dead_effect_y = -1;
  bool hero_hit_door = false;  // a door: its end lets the hero through
  _pickup pickup;
  // A hider's room: what closes it, and its ways in (doors and gates always,
  // a room wall also while it can break).
  bool room_bound = false;
  bool room_opening = false;
  bool room_opening_if_breakable = false;
  bool shake_cam_on_death = false;
  bool burnable = true;
  bool burning = false;
  bool skip_burning_dmg = false;
  bool moveable = true;
  bool velocable = true;
  bool aiming = true;
  bool aim_block = true;
  int npc = 0;  // below 0 an enemy, above 0 hunted by enemies, 0 neutral
  bool skip_this_AI = false;
  bool bang_on_death = false;
  bool eye_poison = false;
  bool hide_from_get_obj = false;
  bool takeble = false;
  bool takeing = false;
  bool skip_dmg = false;
  bool turnable = true;
  bool use_checkpoint_place = false;
  eng::Vec3 checkpoint_place{0, 0, 0};
  eng::Ref<wall> is_wall;
  eng::Ref<hole> is_hole;
  eng::Ref<ene> is_ene;  // filled by the enemy when it starts
  eng::Ref<rnd_obj> is_RND;
  eng::Ref<AnimatedUV> AUV;
  eng::ActionList walk_anim;   // run every frame of a move
  eng::ActionList veloc_anim;  // run every frame of a slide
  eng::Ref<eng::Object> rope_node;  // when set, the object hangs on it
  eng::Vec3 rope_node_offset;
  float switch_stretch = 0;  // 1 to 0: squash-and-stretch wobble

  static void reflect(eng::Reflector<obj>& r);

  // Lists the object among those that take part in turns, once.
  void add_to_G_OBJS();
  // Places the object at POS, records the move positions and lists it on the grid.
  void pos2(eng::Vec3 POS);
  // Takes L lives and tints the hit meshes red for 0.1 s.
  void substract_life(int L);
  // Shows or hides the hit meshes.
  void enable_meshrender(bool enable);
  // The end of the object's AI step: companion dynamite and airdrop take their turn.
  void end_phase();

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_late_update() override;
  void on_destroy() override;

 private:
  void wobble(float dt);
  void fly_out_of_box(float dt);
  void fade_hit_tint(float dt);
  void give_off_fire();
  void tint_hit_meshs(eng::Color c);
  // Back to the tint each mesh wore before its first hit. The half grey
  // that means "untinted" to a doubling tint shader would darken our
  // sprites, which the tint multiplies as it stands.
  void restore_hit_meshs();

  std::vector<OwnMaterial> hit_materials_;  // one per hit mesh, so a tint stays on this object
  std::vector<std::optional<eng::Color>> base_tints_;  // each mesh's tint before its first hit
};

}  // namespace grimstep
