#pragma once
// The board screen "game_level" and the overlays of a level in play: the
// life icons, the item buttons with their counters, the pause button and
// the pause screen's title, the tutorial hints, the two ways of steering
// (touch stick and d-pad) and the letterbox bars of the cinematic screen.

#include <vector>

#include "engine/ref.h"
#include "game/core/signal.h"
#include "game/ui/hud_margins.h"
#include "game/ui/screen_component.h"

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

class hud : public eng::Behaviour<hud, screen_component<hud>> {
 public:
  // Opacity the letterbox bars rise to, and how fast (per second).
  static constexpr float kLetterboxOpacity = 0.75f;
  static constexpr float kLetterboxRise = 4;
  // How long the power-up hint stays, seconds.
  static constexpr float kPowerUpHintSeconds = 6;

  eng::Ref<eng::Object> panel;  // holds the widgets the board is kept clear of
  std::vector<eng::Ref<eng::Image>> hero_life;
  eng::Ref<eng::Button> it_shotgun;  // the item buttons, with the item counters
  eng::Ref<eng::Button> it_grenade;
  eng::Ref<eng::Button> it_jetpack;
  // The pictures on the item buttons, shown dimmed while their item is spent.
  std::vector<eng::Ref<eng::Image>> item_pictures;
  // Says what the power-up badge counts, the first time one shows.
  eng::Ref<eng::Object> power_up_hint;
  float power_up_hint_left = 0;  // seconds the hint stays up
  eng::Ref<eng::Object> tutor_move;   // tutorial hint: how to move
  eng::Ref<eng::Object> tutor_attak;  // tutorial hint: how to attack
  eng::Ref<eng::Object> tutor_item;   // tutorial hint: an item's button
  eng::Ref<eng::Object> D_pad;
  eng::Ref<eng::Object> swiper;
  eng::Ref<eng::ScrollView> swiper_scrool_rect;
  eng::Ref<eng::Text> pause_lvl_txt;
  std::vector<eng::Ref<eng::Image>> cinematic_planes;
  float cinematic_planes_float = 0;  // the letterbox bars' opacity

  static void reflect(eng::Reflector<hud>& r);

  // Shows the steering widgets the settings ask for.
  void start_game_level();
  // Shows one life icon per life the hero can have, black for lives lost.
  void update_hero_lives();
  // The window bands the HUD's widgets cover, in pixels.
  hud_margins board_margins();
  // Hides the item buttons (a level without a hero).
  void hide_item_icons();
  // Dims the slots of spent items, and opens the power-up hint when a badge
  // shows to a player who has never had it explained.
  void show_item_slots();
  // Hides the tutorial's hints.
  void hide_tutor_hints();
  // Opens the pause screen, unless a turn is playing.
  void start_pause();
  void start_cinematic_planes();
  void update_cinematic_planes();

 protected:
  // The hints start hidden; the gamepad's pause button is heard.
  void on_create() override;
  // Counts the power-up hint down, on unscaled time.
  void on_update() override;

 private:
  subscription pause_wanted_;
  hud_margins margins_;  // the bands last measured
};

}  // namespace grimstep
