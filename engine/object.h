#pragma once
// Scene objects: a named node of the scene tree with a transform and a list
// of components. Objects own their children and components; everything else
// refers to them through Ref.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Scene;
class World;

class Object : public Tracked {
 public:
  Object(World* world, std::string name);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool is_template() const { return is_template_; }

  // Activation. Deactivating a parent disables the components of the whole
  // subtree; reactivating enables those whose own flags allow it.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool on);

  // Tree.
  Object* parent() const { return parent_; }
  size_t child_count() const { return children_.size(); }
  Object* child(size_t i) const { return children_[i].get(); }
  Object* find_child(const std::string& name) const;
  size_t sibling_index() const;
  // Moves this object under `new_parent` (nullptr: a root of its scene).
  // keep_world keeps the world position instead of the local one.
  void set_parent(Object* new_parent, bool keep_world = false);
  bool destroy_pending() const { return destroy_pending_; }

  // Transform, in the parent's space. The world position is asked for far
  // more often than anything moves, so it is kept until this object's or
  // an ancestor's transform or parent changes; the rotation is kept as a
  // quaternion. Both are the very numbers computing them afresh would give.
  Vec3 local_position() const { return local_position_; }
  Vec3 local_rotation() const { return local_rotation_; }  // Euler degrees
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p);
  void set_local_rotation(Vec3 euler_degrees);
  void set_local_scale(Vec3 s);
  Vec3 position() const;  // world position
  void set_position(Vec3 world_pos);
  Quat world_rotation() const;
  Vec3 world_scale() const;
  // A point of this object's local space in world space.
  Vec3 transform_point(Vec3 local) const;

  // Components.
  template <class T, class... Args>
  T* add_component(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  Component* attach(std::unique_ptr<Component> c);
  size_t component_count() const { return components_.size(); }
  Component* component(size_t i) const { return components_[i].get(); }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (include_inactive || active_in_hierarchy_)
      if (T* t = get_component<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (include_inactive || active_in_hierarchy_)
      for (T* t : get_components<T>()) out.push_back(t);
    for (auto& ch : children_) ch->get_components_in_children<T>(out, include_inactive);
  }

 private:
  friend class World;
  friend class Scene;
  friend class TemplateLibrary;
  void mark_template();
  Vec3 inverse_transform_point(Vec3 world_point) const;
  void refresh_active(bool parent_active);
  void detach_from_parent(std::unique_ptr<Object>& out);
  // Forgets the kept world positions of this object and its subtree.
  void transform_changed();

  World* world_;
  Scene* scene_ = nullptr;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 local_position_{};
  Vec3 local_rotation_{};
  Vec3 local_scale_{1, 1, 1};
  Quat rotation_;  // of local_rotation_
  mutable Vec3 world_position_{};
  mutable bool world_position_known_ = false;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // set when the object enters a scene
  bool destroy_pending_ = false;
  bool is_template_ = false;
};

}  // namespace eng
