#pragma once
// The player's character: the companion of the hero's grid object that
// carries the three items (shotgun, grenade, jetpack), the followers in
// walking order and the life cap.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Renderer;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class AnimatedUV;
class aim;
class obj;

class hero : public eng::Behaviour<hero> {
 public:
  // One item: its stock, its power-up and its HUD texts.
  struct _item {
    std::string name;  // "shotgun", "grenade" or "jetpack"
    bool enable = true;
    eng::Ref<aim> AIM;  // the item's targeting marker
    int count = 1;
    int maxcount = 3;
    bool skip_reload = true;  // the shotgun skips its next reload once
    std::string sound;
    eng::Ref<eng::Text> indicator;  // count and capacity on the HUD
    eng::Ref<eng::Text> modiferT;   // the power-up counter on the HUD
    std::string modifer;            // the active power-up, or ""
    int modifer_count = 0;          // uses of the power-up left
    float stay_frame = 1;
    float walk_frame = 1;
    eng::Curve use;
    std::string select_sound;

    static void reflect(eng::Reflector<_item>& r);
  };

  std::vector<eng::Ref<obj>> victims;  // the followers, in walking order
  int cur_item = 0;
  int max_life = 2;  // lives at level start and the cap of health pick-ups
  bool infinity_GUN_powerUP = false;
  bool hit_door = false;  // a door was broken this turn
  std::vector<_item> items;  // shotgun, grenade, jetpack
  eng::Ref<obj> OBJ;         // the hero's grid object
  eng::Ref<eng::Object> target;
  float event_phase = 0;
  eng::Ref<eng::Renderer> skin;  // gets the selected character's material
  bool start_finished = false;
  eng::Ref<AnimatedUV> AUV_jet;  // the jetpack flame

  static void reflect(eng::Reflector<hero>& r);

  // Index of the first item of that name; -1 when there is none.
  int item_I(const std::string& name) const;
  // The first item of that name, or nullptr.
  _item* item(const std::string& name);
  // Adds to the named item's stock up to its capacity; a negative count is a
  // use, which also spends one use of the power-up.
  void add_item_count(const std::string& name, int count);
  // Refreshes the item icons, counters and power-up texts of the HUD.
  void update_indicators();
};

}  // namespace grimstep
