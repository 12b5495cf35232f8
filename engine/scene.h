#pragma once
// A scene: a named set of root objects. The main scene lives for the whole
// run; level scenes are loaded beside it and unloaded by name.

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace eng {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  size_t root_count() const { return roots_.size(); }
  Object* root(size_t i) const { return roots_[i].get(); }
  Object* find_root(const std::string& name) const;
  bool unload_pending() const { return unload_pending_; }

 private:
  friend class World;
  friend class Object;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool unload_pending_ = false;
};

}  // namespace eng
