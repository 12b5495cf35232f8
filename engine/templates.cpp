/*
 * Owns detached object trees in a map keyed by root name and lends out plain pointers to them.
 */
#include "engine/templates.h"

namespace eng {

void TemplateLibrary::add(std::unique_ptr<Object> root) {
  root->mark_template();
  std::string name = root->name();
  // Replacing a name destroys the old tree, ending pointers to it.
  by_name_[name] = std::move(root);
}

Object* TemplateLibrary::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(by_name_.size());
  for (auto& [name, root] : by_name_) out.push_back(name);
  return out;
}

}  // namespace eng
