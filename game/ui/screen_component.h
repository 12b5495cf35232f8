#pragma once
// The base of a screen family's component: the widgets and operations of a
// few screens that belong together, on the root of the family's main screen
// in data/ui/. There is one per run, and code outside the screens reaches it
// as T::instance(), from its creation until it goes away (nullptr outside).
//
//   class laboratory : public eng::Behaviour<laboratory, screen_component<laboratory>> { ... };

#include "engine/component.h"

namespace grimstep {

// What the UI manager asks of every screen family.
class screen_family : public eng::Component {
 public:
  // Makes the screen's copies of templates (level buttons, figures, ...).
  // The UI manager calls it once when it is created, before the screens
  // come alive, so that the copies come first in the world's order, which
  // key navigation follows while nothing is selected.
  virtual void build() {}
};

template <class T>
class screen_component : public screen_family {
 public:
  static T* instance() { return live_; }

 protected:
  // A family that needs on_create as well calls this one first.
  void on_create() override { live_ = static_cast<T*>(this); }
  void on_destroy() override {
    if (live_ == this) live_ = nullptr;
  }

 private:
  static inline T* live_ = nullptr;
};

}  // namespace grimstep
