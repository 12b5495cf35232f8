#include "engine/action_list.h"

#include "engine/component.h"
#include "engine/object.h"
#include "engine/reflect.h"

namespace eng {

const char* arg_kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "unknown";
}

void ActionList::invoke() const {
  // A call may destroy or rebuild the owner of this list, so walk a copy.
  const std::vector<ActionCall> calls = calls_;
  for (const ActionCall& call : calls) {
    if (!call.method) continue;
    if (call.target.raw()) {
      if (Component* c = call.target.get()) call.method->call(c->self_ptr(), call.arg);
    } else if (Object* o = call.target_object.get()) {
      call.method->call(o, call.arg);
    }
  }
}

}  // namespace eng
