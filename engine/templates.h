#pragma once
// Object templates: detached object trees, found by name and copied.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace eng {

class TemplateLibrary {
 public:
  // Adds (or replaces) the template named after the root object.
  void add(std::unique_ptr<Object> root);
  Object* find(const std::string& name) const;
  std::vector<std::string> names() const;
  size_t size() const { return by_name_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Object>> by_name_;
};

}  // namespace eng
