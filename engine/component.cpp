/*
 * Reads a component's state through its object and tells the world when the enabled flag changes.
 */
#include "engine/component.h"

#include "engine/object.h"
#include "engine/world.h"

namespace eng {

// Object link, lifecycle flags and world slot keep their defaults, so a copy starts unattached and
// not yet created.
Component::Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}

World& Component::world() const { return object_->world(); }

const std::string& Component::name() const { return object_->name(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Outside a scene only the flag changes.
  if (object_ && object_->scene()) object_->world().refresh_component(this);
}

bool Component::active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy() && !destroy_pending_;
}

}  // namespace eng
