/*
 * Keeps a tree of owned nodes in which activation, transforms and the template mark flow from
 * parent to child. Setters change a local value and then push the effect down, through
 * refresh_active for activation or transform_changed for kept positions, while position()
 * recomputes on demand by climbing the parents. Until an object has a scene, set_active only
 * stores its flag, set_parent does nothing and attach does not tell the world.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/world.h"

namespace eng {

namespace {
const Quat& no_rotation() {
  // Built once and copied, which spares each new object the sines and cosines.
  static const Quat q = Quat::from_euler_degrees({});
  return q;
}
}  // namespace

Object::Object(World* world, std::string name)
    : world_(world), name_(std::move(name)), rotation_(no_rotation()) {}

Object::~Object() = default;

Object* Object::find_child(const std::string& name) const {
  // Looks at direct children only. One waiting to be destroyed is passed over, so a replacement
  // with the same name is found.
  for (auto& c : children_)
    if (c->name_ == name && !c->destroy_pending_) return c.get();
  return nullptr;
}

size_t Object::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Object::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  if (scene_) refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Object::refresh_active(bool parent_active) {
  bool now = parent_active && active_self_ && !is_template_;
  if (now != active_in_hierarchy_) {
    active_in_hierarchy_ = now;
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) world_->refresh_component(components_[i].get());
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_active(active_in_hierarchy_);
}

void Object::mark_template() {
  is_template_ = true;
  active_in_hierarchy_ = false;
  for (auto& c : children_) c->mark_template();
}

void Object::detach_from_parent(std::unique_ptr<Object>& out) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  out = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
}

void Object::set_parent(Object* new_parent, bool keep_world) {
  if (new_parent == parent_ || new_parent == this || !scene_) return;
  for (Object* p = new_parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before detaching, while the old parents can still be climbed. Only the position can be
  // kept: local rotation and scale carry over, so their world values may change.
  Vec3 world_pos = position();
  // Holds ownership between the two lists; otherwise the erase would destroy this object.
  std::unique_ptr<Object> self;
  detach_from_parent(self);
  Scene* target = new_parent ? new_parent->scene_ : scene_;
  parent_ = new_parent;
  if (new_parent)
    new_parent->children_.push_back(std::move(self));
  else
    target->roots_.push_back(std::move(self));
  if (target != scene_) world_->move_to_scene(this, target);
  transform_changed();
  if (keep_world) set_position(world_pos);
  refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void Object::transform_changed() {
  world_position_known_ = false;
  // Does not stop at a position already forgotten: a child's position() goes through
  // transform_point, which leaves the parent's flag unset, so a child may hold a kept position
  // when its parent has none.
  for (auto& c : children_) c->transform_changed();
}

void Object::set_local_position(Vec3 p) {
  local_position_ = p;
  transform_changed();
}

void Object::set_local_rotation(Vec3 euler_degrees) {
  local_rotation_ = euler_degrees;
  rotation_ = Quat::from_euler_degrees(euler_degrees);
  transform_changed();
}

void Object::set_local_scale(Vec3 s) {
  local_scale_ = s;
  transform_changed();
}

Vec3 Object::position() const {
  if (!world_position_known_) {
    world_position_ = parent_ ? parent_->transform_point(local_position_) : local_position_;
    world_position_known_ = true;
  }
  return world_position_;
}

void Object::set_position(Vec3 world_pos) {
  set_local_position(parent_ ? parent_->inverse_transform_point(world_pos) : world_pos);
}

Quat Object::world_rotation() const {
  return parent_ ? parent_->world_rotation() * rotation_ : rotation_;
}

Vec3 Object::world_scale() const {
  return parent_ ? parent_->world_scale().scaled(local_scale_) : local_scale_;
}

Vec3 Object::transform_point(Vec3 local) const {
  Vec3 p = local_position_ + rotation_.rotate(local.scaled(local_scale_));
  return parent_ ? parent_->transform_point(p) : p;
}

Vec3 Object::inverse_transform_point(Vec3 world_point) const {
  // Undoes transform_point, outermost ancestor first. For an unrotated root at x = 10 with scale
  // 2, world x 14 becomes 4, then 2. An axis scaled to zero gives 0.
  Vec3 p = parent_ ? parent_->inverse_transform_point(world_point) : world_point;
  p = rotation_.inverse().rotate(p - local_position_);
  auto safe_div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safe_div(p.x, local_scale_.x), safe_div(p.y, local_scale_.y), safe_div(p.z, local_scale_.z)};
}

Component* Object::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set first, so the component knows its owner when the world is told.
  raw->object_ = this;
  components_.push_back(std::move(c));
  if (scene_) world_->on_component_attached(raw);
  return raw;
}

Object* Scene::find_root(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name && !r->destroy_pending()) return r.get();
  return nullptr;
}

}  // namespace eng
