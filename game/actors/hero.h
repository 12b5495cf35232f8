#pragma once
// The player's character: the companion of the hero's grid object that
// carries the three items (shotgun, grenade, jetpack), the followers in
// walking order and the life cap. It stocks the items for the level, keeps
// the HUD's item counters current, reloads the shotgun at the end of every
// turn and shows the hero's frames while it walks and slides.

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/ref.h"
#include "game/core/kinds.h"
#include "game/core/signal.h"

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
    eng::Ref<aim> AIM;  // the item's targeting marker: a template, then the hero's own copy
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
    eng::Curve use;  // the hero's frame over the attack's phase
    std::string select_sound;

    static void reflect(eng::Reflector<_item>& r);
    // Which item this entry is, from its content name; nothing for another name.
    std::optional<hero_item> kind() const { return item_named(name); }
  };

  // The stock a level gives its hero on top of the story's or the daily's:
  // each listed item's count and capacity (-1 keeps them) and whether it is
  // usable, and the lives (-1 keeps them). Scenarios set it on the hero's
  // entry of the level file to start from a stock of their own.
  struct _stock_item {
    std::string name;
    int count = -1;
    int maxcount = -1;
    bool enable = true;  // an item a level lists is usable unless it says otherwise

    static void reflect(eng::Reflector<_stock_item>& r);
  };
  struct _stock {
    int life = -1;  // lives at the start, below max_life for a wounded start
    int max_life = -1;
    std::vector<_stock_item> items;

    static void reflect(eng::Reflector<_stock>& r);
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
  _stock stock;                  // the level's own stock; empty: none

  static void reflect(eng::Reflector<hero>& r);

  // Code addresses an item by its hero_item; `items` keeps them in the order
  // of the HUD's slots (cur_item, the number keys), which is all an index means.
  // The slot of the item; -1 when the hero lacks it.
  int item_index(hero_item which) const;
  // The item, or nullptr when the hero lacks it.
  _item* item(hero_item which);
  const _item* item(hero_item which) const;
  // The selected item, or nullptr when cur_item names none.
  _item* current_item();
  const _item* current_item() const;
  // Adds to the item's stock up to its capacity; a negative count is a
  // use, which also spends one use of the power-up.
  void add_item_count(hero_item which, int count);
  // Each sets one field of the item, unclamped, and refreshes the HUD.
  void set_item_enable(hero_item which, bool enable);
  void set_item_count(hero_item which, int count);
  void set_item_modifer_count(hero_item which, int modifer_count);
  void set_item_MAXcount(hero_item which, int maxcount);
  // Gives the hero the level's own stock (`stock`), over the start's and the
  // level's item switches; run when the level is prepared.
  void apply_level_stock();
  // Refreshes the item icons, counters and power-up texts of the HUD.
  void update_indicators();
  // The hero's part of a turn's start: its aim is hidden while the turn plays.
  void start_phase();
  // The hero's part of a turn's end: the door flag clears and the shotgun reloads.
  void end_phase();
  // Frames and squash of a step; run every frame of a move.
  void walk_anim();
  // The standing frame of the selected item.
  void stay_anim();
  // The knocked-back frame while sliding or dead; run every frame of a slide.
  void veloc_anim();

 protected:
  void on_create() override;
  void on_start() override;
  void on_destroy() override;

 private:
  // The item's aim becomes the hero's own copy of the template it names.
  void copy_aim(_item& it);
  // Points the item's counters at the texts of its HUD icon.
  void link_hud_texts(_item& it);
  // Gives the items the stock of the selected character (daily) or of the story.
  void stock_items();
  // The frame of standing with the selected item; 0 without a gun.
  float standing_frame() const;
  // The selected item is the shotgun and the level gives none.
  bool without_gun() const;
  void show_frame(float frame);
  template <class F>
  void set_item_field(hero_item which, F set);

  subscription door_broken_;
};

}  // namespace grimstep
