#pragma once
// The frame-rate governor on the main camera: it fixes the frame-rate
// target and the longest frame step the world is given, and for tuning
// shows a frame-rate counter (and lets the game run uncapped).
//
// A desktop window keeps the size and shape the player gives it: the
// half-resolution rendering and the orientation turns are a phone's, and
// the camera and the menus fit the window elsewhere (the camera's board
// view, the UI's anchors).

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_widgets.h"

namespace eng {
template <class T>
class Reflector;
}

namespace grimstep {

class set_fps : public eng::Behaviour<set_fps> {
 public:
  // The counter's pace when tuning: as fast as the machine goes.
  static constexpr int kUncappedFrameRate = 1000;
  static constexpr float kLongestFrameStep = 0.0499f;

  bool print_fps = false;  // show the counter and run uncapped
  int fps = 60;            // the frame-rate target
  eng::Ref<eng::Text> T;   // the counter's text
  float nextUpdate = 0;    // game time of the next counter refresh
  int frameCount = 0;      // frames since the last refresh
  float updateRate = 4;    // counter refreshes per second
  float aspect = 0;        // the screen's width / height
  eng::Vec2 default_resolution;  // the screen's size when the game started

  static void reflect(eng::Reflector<set_fps>& r);

  // "fps N size(W, H) / (W0, H0)": frames a second, then the screen's size now and at the start.
  std::string counter_text(int frames_a_second) const;

 protected:
  void on_create() override;
  void on_start() override;
  void on_update() override;
};

}  // namespace grimstep
