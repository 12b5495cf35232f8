#pragma once
// Action lists: calls of component methods bound by name in content, for
// buttons, screen callbacks, triggers and animation hooks. Each call has one
// optional argument. A call whose target is gone is skipped.

#include <string>
#include <vector>

#include "engine/ref.h"

namespace eng {

class Component;
class Object;
struct MethodInfo;

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* arg_kind_name(ArgKind k);

struct ActionArg {
  ArgKind kind = ArgKind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Ref<Object> o;
};

struct ActionCall {
  Ref<Component> target;         // a component, or
  Ref<Object> target_object;     // an object, for the object's own methods
  const MethodInfo* method = nullptr;
  ActionArg arg;
};

class ActionList {
 public:
  void invoke() const;
  void add(ActionCall call) { calls_.push_back(std::move(call)); }
  bool empty() const { return calls_.empty(); }
  size_t size() const { return calls_.size(); }
  std::vector<ActionCall>& calls() { return calls_; }
  const std::vector<ActionCall>& calls() const { return calls_; }

 private:
  std::vector<ActionCall> calls_;
};

}  // namespace eng
