/*
 * Sets the screen's frame limits once at creation, then measures the aspect every frame. With
 * print_fps on and a text assigned, on_update also counts frames and rewrites the text at each
 * refresh time, which on_start first sets to the current game time.
 */
#include "game/features/set_fps.h"

#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace grimstep {

namespace {

std::string pair_text(float x, float y) {
  return "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
}

}  // namespace

void set_fps::reflect(eng::Reflector<set_fps>& r) {
  r.field("print_fps", &set_fps::print_fps)
      .field("fps", &set_fps::fps)
      .field("T", &set_fps::T)
      .field("nextUpdate", &set_fps::nextUpdate)
      .field("frameCount", &set_fps::frameCount)
      .field("updateRate", &set_fps::updateRate)
      .field("aspect", &set_fps::aspect)
      .field("default_resolution", &set_fps::default_resolution);
}

void set_fps::on_create() {
  eng::Screen& screen = world().screen();
  screen.target_frame_rate = print_fps ? kUncappedFrameRate : fps;
  screen.max_frame_step = kLongestFrameStep;
  if (T) T->object()->set_active(print_fps);
  // Replaces whatever content put in the field, so the counter can show the starting size beside
  // the current one.
  default_resolution = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

void set_fps::on_start() { nextUpdate = static_cast<float>(world().time().time); }

void set_fps::on_update() {
  const eng::Screen& screen = world().screen();
  aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  if (!print_fps || !T) return;
  ++frameCount;
  if (world().time().time <= nextUpdate) return;
  // At 4 refreshes a second the next one is 0.25 seconds on; 15 frames counted in that time show
  // as 4 * 15 = 60. updateRate must not be zero.
  nextUpdate += 1 / updateRate;
  T->text = counter_text(static_cast<int>(updateRate * static_cast<float>(frameCount)));
  frameCount = 0;
}

std::string set_fps::counter_text(int frames_a_second) const {
  const eng::Screen& screen = world().screen();
  return "fps " + std::to_string(frames_a_second) + " size" +
         pair_text(static_cast<float>(screen.width), static_cast<float>(screen.height)) + " / " +
         pair_text(default_resolution.x, default_resolution.y);
}

}  // namespace grimstep
