/*
 * Plays a curve-driven animation on its own widget: each frame moves the phase towards 1, and the
 * curves read at that phase give the position, scale and rotation. The captured start values are
 * the base for all of this, so they must be taken before a replay can do anything. At the end of
 * its phase a part stops, hides its widget or goes round again.
 */
#include "game/ui/nui_part.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace grimstep {

void nui_part::reflect(eng::Reflector<nui_part>& r) {
  r.field("speed", &nui_part::speed)
      .field("phase", &nui_part::phase)
      .field("ignore_move", &nui_part::ignore_move)
      .field("Xmove", &nui_part::Xmove)
      .field("Ymove", &nui_part::Ymove)
      .field("ignore_scale", &nui_part::ignore_scale)
      .field("Xscale", &nui_part::Xscale)
      .field("Yscale", &nui_part::Yscale)
      .field("scale_Y_by_X", &nui_part::scale_Y_by_X)
      .field("ignore_angle", &nui_part::ignore_angle)
      .field("angle", &nui_part::angle)
      .field("start_pos", &nui_part::start_pos)
      .field("start_scale", &nui_part::start_scale)
      .field("start_angle", &nui_part::start_angle)
      .field("start_prop", &nui_part::start_prop)
      .field("hide_on_end", &nui_part::hide_on_end)
      .field("loop", &nui_part::loop)
      .field("use_startpos", &nui_part::use_startpos)
      .field("isCoinsComponent", &nui_part::isCoinsComponent)
      .field("isClamped", &nui_part::isClamped);
}

float nui_part::DeltaTime() const {
  const eng::Time& time = world().time();
  const float step = isCoinsComponent ? time.delta : time.unscaled_delta;
  // A clamped part slows down over a long frame instead of jumping: 0.5 seconds counts as 0.2.
  return isClamped ? std::clamp(step, 0.f, kMaxClampedStep) : step;
}

void nui_part::get_start_prop() {
  if (scale_Y_by_X) Yscale = Xscale;
  eng::Object& o = *object();
  start_pos = o.local_position();
  start_scale = o.local_scale();
  start_angle = o.local_rotation();
  phase = 0;
  start_prop = true;
  update_prop();
}

void nui_part::update_prop() {
  eng::Object& o = *object();
  if (!ignore_move) {
    const eng::Vec3 move{Xmove.evaluate(phase), Ymove.evaluate(phase), 0};
    // In velocity mode each call moves the widget one step further from where it is, so a replay
    // does not bring it back to the start.
    o.set_local_position(use_startpos ? start_pos + move : o.local_position() + move * DeltaTime());
  }
  if (!ignore_scale) o.set_local_scale(start_scale + eng::Vec3{Xscale.evaluate(phase), Yscale.evaluate(phase), 0});
  if (!ignore_angle) o.set_local_rotation({start_angle.x, start_angle.y, start_angle.z + angle.evaluate(phase)});
}

void nui_part::on_start() { get_start_prop(); }

void nui_part::on_update() {
  if (phase >= 1) return;
  phase = std::clamp(phase + DeltaTime() * speed, 0.f, 1.f);
  update_prop();
  if (phase < 1) return;
  // Hiding wins over looping when both are set.
  if (hide_on_end)
    object()->set_active(false);
  else if (loop)
    phase = 0;
}

void nui_part::replay() {
  // The widget can be enabled before on_start has run, and posing it then would use values that
  // were never captured.
  if (!start_prop) return;
  phase = 0;
  update_prop();
}

}  // namespace grimstep
