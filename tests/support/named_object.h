#pragma once
// Finds a thing of a scene by its name, however deep, for tests that reach
// screens and widgets the way a player sees them.

#include <string>

#include "engine/object.h"
#include "engine/scene.h"

namespace eng::test_support {

inline Object* find_named(Object& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.child_count(); ++i)
    if (Object* found = find_named(*o.child(i), name)) return found;
  return nullptr;
}

inline Object* find_named(const Scene& scene, const std::string& name) {
  for (size_t i = 0; i < scene.root_count(); ++i)
    if (Object* found = find_named(*scene.root(i), name)) return found;
  return nullptr;
}

}  // namespace eng::test_support
