#pragma once
// A world with the game manager in it, for tests of the turn engine's core.
// Components are filled before they are created, as content would fill them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/world.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "game/game_events.h"
#include "game/game_types.h"

namespace grimstep::testing {

constexpr float kFrame = 1 / 60.f;

class GameWorld : public ::testing::Test {
 protected:
  GameWorld() {
    register_game_types(world.types());
    register_game_events();
  }

  // A new object at pos carrying one component of type T; `fill` sets the
  // component's fields before it is created.
  template <class T>
  T& make(const std::string& name, eng::Vec3 pos, const std::function<void(T&)>& fill = {},
          eng::Object* parent = nullptr) {
    auto o = world.make_detached(name);
    o->set_local_position(pos);
    T* c = o->template add_component<T>();
    if (fill) fill(*c);
    world.adopt(std::move(o), parent);
    return *c;
  }

  // The game manager, registered as the singleton GAME.
  G& make_game(const std::function<void(G&)>& fill = {}) {
    return make<G>("GAME", {}, [&](G& g) {
      g.shares.GAME = &g;
      if (fill) fill(g);
    });
  }

  void step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }

  eng::World world;
};

}  // namespace grimstep::testing
