#pragma once
// The laboratory screen: the victims rescued in the episode as figures
// drifting apart on a panel, and the next level still waiting for victims.

#include <vector>

#include "engine/random.h"
#include "engine/ref.h"
#include "game/ui/screen_component.h"

namespace eng {
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class events;
class get_string;

class laboratory : public eng::Behaviour<laboratory, screen_component<laboratory>> {
 public:
  static constexpr int kFigures = 40;

  eng::Ref<eng::Object> victim_source;  // the figure copied kFigures times
  std::vector<eng::Ref<eng::Object>> victims;
  eng::Ref<eng::Object> screen_LVLblock;
  eng::Ref<eng::Object> screen_no_targets;
  eng::Ref<eng::Object> victims_root;
  eng::Ref<eng::Text> lvl_block_lable;
  eng::Ref<eng::Text> lvl_block_count;
  eng::Ref<eng::Object> lvl_block_bar;
  // The other panel's words: every level open, or, when it has flipped over
  // the block panel, that more survivors are wanted.
  eng::Ref<get_string> no_targets_text;
  float timer = 0;             // seconds since the screen opened
  eng::Ref<eng::Object> root;  // the panel that flips
  // The screen's own draws, so that its figures never shift the game's
  // random sequence.
  eng::Random figure_random;

  static void reflect(eng::Reflector<laboratory>& r);

  // Creates the figures.
  void build() override;

  // Places the figures and fills the panels.
  void start_laboratory();
  // Flips the panel and lets the figures drift apart.
  void update_laboratory();
  // Clears the effects the screen left.
  void close_laboratory();
  // "EV_open_lab": the next level waits for more rescued victims.
  static void EV_open_lab(events& ev);

 private:
  // One figure for each survivor rescued in the episode, as many as there are.
  size_t figures_shown() const;
};

}  // namespace grimstep
