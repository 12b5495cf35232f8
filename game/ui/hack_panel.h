#pragma once
// The hacking panel ("hack_panel"): a ball bounces inside a square whose
// four sides are walls with hit points, and the player turns the square by
// quarter turns so that the ball strikes only walls that still have points.
// Clearing every point hacks the console; striking a wall without points
// loses a try and the same puzzle starts again, until the console's last
// try. Plays on real time, so the board's pauses do not slow it.
//
// The screen draws without rotations, so the square's turn is applied by
// placing each wall where the turned frame puts it, and laying it along the
// side it has come to.

#include <vector>

#include "engine/curve.h"
#include "engine/math.h"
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

class console;

class hack_panel : public eng::Behaviour<hack_panel, screen_component<hack_panel>> {
 public:
  // Half the side of the ball's square, in panel units.
  static constexpr float kHalfSide = 70;

  // One wall of the square.
  struct _lines {
    eng::Ref<eng::Object> Ttrs;  // its number
    eng::Ref<eng::Text> txt;     // the points it has left
    eng::Ref<eng::Object> line;  // the wall
    int life = 0;                // points left
    eng::Vec3 start_pos;         // rest place in the frame
    float shake = 0;             // 1 right after a hit, falls to 0
    eng::Ref<eng::Image> color;  // tinted on while it has points
    eng::Vec3 pos;               // its place in the frame now, shaking about the rest place

    static void reflect(eng::Reflector<_lines>& r);
  };

  eng::Ref<eng::Object> HEAD;  // the ball
  eng::Vec3 HEAD_VEL;          // its direction: x and y each -1 or +1
  eng::Vec3 old_HEAD_VEL;      // the direction this puzzle started with
  eng::Ref<eng::Object> frame;  // the turning square that holds the walls ("world" in content)
  bool hack_start = false;      // the ball moves
  float ang = 0;                // the frame's target angle, degrees
  float ang_phase = 0;          // 1 right after a turn, falls to 0
  eng::Curve ang_phase_AC;      // the turn's easing
  float speed = 250;            // panel units per second
  float speed_phase = 0;        // acceleration since the last bounce, 0..1
  float speed_phase_greater = 0.5f;  // its rate per second
  eng::Curve S_PHASER;               // the speed factor over speed_phase
  eng::Ref<console> CONSOLE;         // the console being hacked
  bool success = false;
  float send_result = 0;  // seconds until the result is applied; 0: none pending
  eng::Ref<eng::Object> succ_go;
  eng::Ref<eng::Object> fail_go;
  bool start_pos = false;  // the walls' rest places are captured
  eng::Ref<eng::Text> text_life;
  eng::Color line_color_on;
  eng::Color line_color_off;
  eng::Ref<eng::Object> learn_screen;  // the instructions, shown first
  std::vector<_lines> lines;
  std::vector<_lines> old_lines;  // the points this puzzle started with
  float hack_start_timer = 0;     // the start's countdown, 0..1

  static void reflect(eng::Reflector<hack_panel>& r);

  // The group's start: a new puzzle behind the instructions.
  void start_panel();
  // The group's update: keys and pad, the ball, the walls, the result.
  void update_panel();
  void hide_learn_screen();
  // A quarter turn against the clock (the turn button), or the ball's start.
  void turn();
  // The same, with the clock.
  void turn_clockwise();

  void reset();
  void new_game();
  void old_game();
  void prepare();
  void check_lines();
  void hack_result(bool B);

  // The frame's angle now, degrees, the turn's easing included.
  float frame_angle() const { return frame_angle_; }
  // Where a wall of the frame is in the panel's unturned plane now.
  eng::Vec3 unturned(const _lines& wall) const;

 private:
  void turn_by(float sign);
  void read_commands();
  void move_ball(float dt);
  void update_walls(float dt);
  void apply_result();
  void place_walls();
  void show_points(_lines& wall);
  eng::Vec3 ball() const;

  float frame_angle_ = 0;
  float turn_sign_ = 1;
  std::vector<eng::Vec2> bar_sizes_;  // each wall's size laid along the top side
};

}  // namespace grimstep
