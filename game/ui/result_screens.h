#pragma once
// The screens that end a level: the death screen "dead_screen" with its
// portrait and its way on from a checkpoint, and the finish screen
// "fin_level_screen" with the level's results and, now and then, the offer
// of a character not owned yet.

#include <string>
#include <vector>

#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Image;
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class get_string;

class result_screens : public eng::Behaviour<result_screens, screen_component<result_screens>> {
 public:
  eng::Ref<eng::Text> fin_screen_lvl_name;
  eng::Ref<eng::Text> result_victims;  // the victim and coin counts, on their plates
  eng::Ref<eng::Text> result_coins;
  eng::Ref<eng::Text> result_victims2;
  eng::Ref<eng::Text> result_coins2;
  eng::Ref<eng::Object> FS_statistic_top;     // the results above the offer
  eng::Ref<eng::Object> FS_statistic_middle;  // the results without an offer
  eng::Ref<eng::Object> FS_get_char;          // the character offer
  eng::Ref<eng::Object> FS_next;     // "Next level"
  eng::Ref<eng::Object> FS_no_next;  // its place after the last level there is to play
  eng::Ref<eng::Object> FS_episode_done;  // after an episode's last level: the episode is complete
  eng::Ref<get_string> FS_episode_next;   // and what comes next
  eng::Ref<eng::Image> FS_npc;  // the offered character; its object's name is the character's index
  eng::Ref<eng::Object> FS_vic_stat;
  eng::Ref<eng::Object> FS_coin_stat;
  eng::Ref<eng::Text> FS_vic_text;
  eng::Ref<eng::Text> FS_coin_text;
  std::string FS_npc_mat = "FS_npc";    // material of the offer's portrait
  eng::Ref<eng::Image> ds_npc_skin;     // the death screen's portrait
  std::string ds_mat = "ds_npc";        // material of that portrait while a hero is in play
  std::string ds_mat_trail;             // its picture when no hero is in play
  eng::Ref<eng::Object> ds_checkpoint;  // the death screen's way on from the last checkpoint

  static void reflect(eng::Reflector<result_screens>& r);

  // The death screen's portrait and its way on from a checkpoint.
  void start_dead_screen();
  // Titles the finish screen, may offer a character, plays the fanfare.
  void start_fin_screen();
  // Copies the results onto the plates above the offer.
  void update_top_stat();
  // Opens the character select on the offered character.
  void open_shop_from_fin_screen();
  // Prints the level's victims and coins on the result plates.
  void update_level_statistic();

 private:
  // The plate of a completed episode, after its last level.
  void show_episode_end();
  // Offers one of the candidates at random.
  void offer_character(const std::vector<size_t>& candidates);
};

}  // namespace grimstep
