#pragma once
// The base of a screen family's component: the widgets and operations of a
// few screens that belong together, on the root of the family's main screen
// in data/ui/. There is one per run, and code outside the screens reaches it
// as T::instance(), from its creation until it goes away (nullptr outside).
// A family does its creation-time work in on_screen_create.
//
//   class laboratory : public eng::Behaviour<laboratory, screen_component<laboratory>> { ... };

#include "engine/component.h"

namespace grimstep {

template <class T>
class screen_component : public eng::Component {
 public:
  static T* instance() { return live_; }

 protected:
  virtual void on_screen_create() {}

  void on_create() final {
    live_ = static_cast<T*>(this);
    on_screen_create();
  }
  void on_destroy() override {
    if (live_ == this) live_ = nullptr;
  }

 private:
  static inline T* live_ = nullptr;
};

}  // namespace grimstep
