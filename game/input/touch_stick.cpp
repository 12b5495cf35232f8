/*
 * Runs one drag at a time: on_update starts it with grab, turns the pointer's path since then into
 * the knob's offset, and ends it with let_go. tracking_ marks the drag, and start_ is the point
 * the offset is measured from.
 */
#include "game/input/touch_stick.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/ui_events.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/input/pointer.h"

namespace grimstep {

void touch_stick::reflect(eng::Reflector<touch_stick>& r) {
  r.field("area", &touch_stick::area)
      .field("origin", &touch_stick::origin)
      .field("knob", &touch_stick::knob)
      .field("reach", &touch_stick::reach)
      .field("images", &touch_stick::images)
      .field("rest_opacity", &touch_stick::rest_opacity);
}

void touch_stick::on_create() {
  if (origin) rest_ = origin->local_position();
  opacity_.clear();
  // A missing picture still takes a slot, so that opacity_ and images share their indexes.
  for (const auto& image : images) opacity_.push_back(image ? image->colour.a : 1);
  fade(true);
}

void touch_stick::on_update() {
  const eng::InputState& in = world().input();
  const eng::Vec2 at = pointer_at(in);
  if (!tracking_ && pointer_began(in) && area && eng::EventSystem::button_at(world(), at) == area.get()) grab(at);
  if (!tracking_) return;
  if (!pointer_held(in)) {
    let_go();
    return;
  }
  const auto* rect = knob ? knob->get_component<eng::RectTransform>() : nullptr;
  if (!rect) return;
  eng::Vec2 pull = rect->screen_to_local_delta(at - start_);
  // Keeps the direction and cuts the length: with a reach of 70, a pull of (90, 120) is 150 long
  // and becomes (42, 56).
  if (pull.length() > reach) pull = pull.normalized() * reach;
  knob->set_local_position({pull.x, pull.y, 0});
}

void touch_stick::on_disable() { let_go(); }

void touch_stick::grab(eng::Vec2 at) {
  tracking_ = true;
  start_ = at;
  fade(false);
  const auto* rect = origin ? origin->get_component<eng::RectTransform>() : nullptr;
  if (!rect) return;
  // Shifts the origin by the gap between its centre on the screen and the finger, converted to
  // local units.
  const eng::Vec2 move = rect->screen_to_local_delta(at - rect->screen_rect().center());
  const eng::Vec3 p = origin->local_position();
  origin->set_local_position({p.x + move.x, p.y + move.y, p.z});
}

void touch_stick::let_go() {
  tracking_ = false;
  if (origin) origin->set_local_position(rest_);
  fade(true);
}

// Works from the stored opacity, not the current one, so repeated calls don't add up: 0.8 goes to
// 0.32 at a rest_opacity of 0.4 and back to 0.8.
void touch_stick::fade(bool faint) {
  for (size_t k = 0; k < images.size() && k < opacity_.size(); ++k)
    if (images[k]) images[k]->colour.a = opacity_[k] * (faint ? rest_opacity : 1);
}

}  // namespace grimstep
