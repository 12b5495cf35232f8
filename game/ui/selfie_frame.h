#pragma once
// A selfie background: the layered picture behind the hero on the photo
// screen. Its layers shift against the tilt (on the desktop the pointer's
// place, or the pad's stick), the deeper the farther, and the hero, layer 0,
// the other way; a background may turn the hero round and colours the
// watermark its own way.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Text;
template <class T>
class Reflector;
}  // namespace eng

namespace grimstep {

class selfie_frame : public eng::Behaviour<selfie_frame> {
 public:
  // How far the tilt may go from its reference on either axis.
  static constexpr float kMostTilt = 0.2f;
  // The stick's push on the tilt per frame.
  static constexpr float kStickTilt = 0.02f;
  // The share of the way to its place that a layer goes each second.
  static constexpr float kFollow = 3.5f;

  std::vector<eng::Ref<eng::Object>> deep;  // the parallax layers, nearest first
  bool flip_hero = false;
  eng::Vec3 offset{0, 0, 0};  // the tilt reference
  float greater = 50;         // the parallax strength
  eng::Color ft_lable_color{1, 1, 1, 1};

  static void reflect(eng::Reflector<selfie_frame>& r);

  // Puts the hero in front as layer 0, the background under `root`, and
  // colours the watermark.
  void prepare(eng::Object& hero_selfie, eng::Object& root, eng::Text* watermark);

  // The tilt as the desktop has it: the pointer's place on the screen,
  // from -kMostTilt at the left and bottom edges to +kMostTilt at the others.
  eng::Vec3 acceleration() const;
  // The layer's weight: 2k - 1.
  static float weight(size_t layer) { return 2.0f * static_cast<float>(layer) - 1.0f; }

 protected:
  void on_enable() override;
  void on_update() override;

 private:
  void reset_layers();
};

}  // namespace grimstep
