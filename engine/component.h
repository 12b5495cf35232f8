#pragma once
// Base of every behaviour attached to a scene object.
//
// The world calls the hooks below at fixed moments (see docs/ARCHITECTURE.md
// for the exact order). A component is copied, not rebuilt, when its object
// is copied from a template, so every concrete type derives from
// `Behaviour<Self>`, which supplies the copy and the reflection lookup.

#include <memory>
#include <string>

#include "engine/ref.h"

namespace eng {

class Object;
class World;
struct TypeInfo;

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& o);
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Object* object() const { return object_; }
  World& world() const;
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled and standing on an object that is active in the hierarchy.
  bool active_and_enabled() const;
  bool started() const { return started_; }
  // The world has reported on_enable and not yet on_disable.
  bool live_enabled() const { return live_enabled_; }
  bool destroy_pending() const { return destroy_pending_; }

  virtual std::unique_ptr<Component> clone() const = 0;
  // Reflection data of the concrete type; nullptr for types never registered.
  virtual const TypeInfo* type_info() const = 0;
  // The concrete object as the reflection data expects it.
  virtual void* self_ptr() = 0;

 protected:
  // Once, the first time the object is active in the hierarchy.
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  // Once, at the beginning of the first frame after creation in which the
  // component is active and enabled; before its first on_update.
  virtual void on_start() {}
  virtual void on_update() {}
  // After every component's on_update of the frame.
  virtual void on_late_update() {}
  virtual void on_focus(bool /*has_focus*/) {}
  // When the engine frees the component, at the end of the frame.
  virtual void on_destroy() {}

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_enabled_ = false;  // last reported on_enable / on_disable state
  bool destroy_pending_ = false;
  bool registered_ = false;  // in the world's update list
  bool in_start_queue_ = false;
  size_t world_index_ = 0;  // slot in the world's update list
};

// Reflection lookup, filled by TypeRegistry::add<T>().
template <class T>
struct TypeInfoSlot {
  static inline const TypeInfo* info = nullptr;
};

template <class Self, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  const TypeInfo* type_info() const override { return TypeInfoSlot<Self>::info; }
  void* self_ptr() override { return static_cast<Self*>(this); }
};

}  // namespace eng
