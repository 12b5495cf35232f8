/*
 * Turns parsed content values into C++ fields, references and bound actions, and words the errors
 * for content that does not fit. Reading has two phases: plain values are checked and stored at
 * once, while references and actions are parsed, then queued with defer, because the objects they
 * name may not exist yet. The fixups later look names up through the LoadContext and write through
 * pointers captured during reading, so a record must not move or be destroyed before they have
 * run. Errors pick up the path of fields on their way out, in both phases.
 */
#include "engine/reflect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include "engine/hex_color.h"

namespace eng {

// The words go into error messages. The switch has no default, so a compiler can warn when a new
// kind lacks a name; the return after it covers values outside the enum.
const char* ContentValue::kind_name(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "integer";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Array: return "list";
    case Kind::Object: return "object";
  }
  return "unknown";
}

// Linear search that returns the first match, or nullptr when the key is absent. The pointer leads
// into members and is good only while that container is unchanged.
const ContentValue* ContentValue::find(const std::string& key) const {
  for (auto& [k, v] : members)
    if (k == key) return &v;
  return nullptr;
}

namespace {

// Picks the article by the first letter: "integer" gives "an integer", "list" gives "a list", and
// "null" stays bare. The noun must not be empty, since front() needs a character.
std::string with_article(const char* noun) {
  std::string n = noun;
  if (n == "null") return n;
  bool vowel = std::string("aeiou").find(n.front()) != std::string::npos;
  return (vowel ? "an " : "a ") + n;
}

// "eng::(anonymous namespace)::Door" -> "Door", for messages about C++ types.
std::string short_type_name(const char* mangled) {
  std::string name = mangled;
#if __has_include(<cxxabi.h>)
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  if (status == 0 && plain) name = plain;
  // __cxa_demangle allocates its result with malloc, so it is released with free; freeing the null
  // pointer of a failed call does nothing, and name then keeps the mangled text.
  std::free(plain);
#endif
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Prefers the name content uses for the type, and falls back to the C++ class name for a component
// without type info, so an error can still name it.
std::string component_type_name(const Component& c) {
  if (const TypeInfo* ti = c.type_info()) return ti->name;
  return short_type_name(typeid(c).name());
}

// Names the field in an error; nested fields join into one dotted path.
std::string in_field(const std::string& field, const std::string& message) {
  static const std::string kPrefix = "field '";
  // An inner error already starts with the prefix, so the outer name is slipped in after the
  // quote: "field 'b': bad" inside field a becomes "field 'a.b': bad".
  if (message.rfind(kPrefix, 0) == 0) return kPrefix + field + "." + message.substr(kPrefix.size());
  return kPrefix + field + "': " + message;
}

// Runs work and rethrows a ContentError with the same file and line but the field added to its
// message. Nested calls build the path from the innermost field outwards.
template <class F>
void within_field(const std::string& field, F&& work) {
  try {
    work();
  } catch (const ContentError& e) {
    throw ContentError(e.file(), e.line(), in_field(field, e.message()));
  }
}

// The file's context, except that fixups left behind by reading a field
// name that field in their errors too.
class FieldContext : public LoadContext {
 public:
  FieldContext(LoadContext& outer, std::string field) : outer_(outer), field_(std::move(field)) {}
  const std::string& file() const override { return outer_.file(); }
  void defer(std::function<void(LoadContext&)> fixup) override {
    // The fixup runs after this context is gone, so the lambda owns a copy of the field name and
    // uses the context handed to it instead of this. With nested contexts each layer wraps the
    // fixup once more, which yields the full dotted path.
    outer_.defer([field = field_, fixup = std::move(fixup)](LoadContext& ctx) {
      within_field(field, [&] { fixup(ctx); });
    });
  }
  Object* find_object(const std::string& id) const override { return outer_.find_object(id); }
  Component* find_component(const std::string& id) const override {
    return outer_.find_component(id);
  }
  Object* find_template(const std::string& name) const override {
    return outer_.find_template(name);
  }

 private:
  LoadContext& outer_;
  std::string field_;
};

// The caller provides room for count floats. Entries ahead of a bad one are already written when
// the error is raised, so the vector codecs read into a local array and leave their output
// untouched on failure.
void read_floats(const ContentValue& v, LoadContext& ctx, float* out, size_t count) {
  const std::string expected = "a list of " + std::to_string(count) + " numbers";
  if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, expected.c_str());
  if (v.items.size() != count)
    ctx.fail(v.line, "expected " + expected + ", got a list of " + std::to_string(v.items.size()));
  for (size_t i = 0; i < count; ++i) {
    if (!v.items[i].is_number()) fail_type(v.items[i], ctx, "a number");
    out[i] = static_cast<float>(v.items[i].number());
  }
}

std::string number_text(double n) {
  char buf[32];
  // %g keeps the text short: 255 prints as "255", where std::to_string would give "255.000000".
  std::snprintf(buf, sizeof buf, "%g", n);
  return buf;
}

// {"ref": id} or {"template": name} as written in content; None for null.
struct RefText {
  enum class Kind { None, Id, Template };
  Kind kind = Kind::None;
  std::string name;
  int line = 0;
};

constexpr const char* kRefExpected = "{\"ref\": id}, {\"template\": name} or null";

// Accepts null or an object with exactly one key, so giving both "ref" and "template" is an error.
// No lookup happens here; the line is kept for errors found later, when the name is resolved.
RefText parse_ref(const ContentValue& v, LoadContext& ctx, const char* expected) {
  RefText r;
  r.line = v.line;
  if (v.kind == ContentValue::Kind::Null) return r;
  if (v.kind == ContentValue::Kind::Object && v.members.size() == 1) {
    const auto& [key, value] = v.members.front();
    if ((key == "ref" || key == "template") && value.kind == ContentValue::Kind::String) {
      r.kind = key == "ref" ? RefText::Kind::Id : RefText::Kind::Template;
      r.name = value.s;
      return r;
    }
  }
  fail_type(v, ctx, expected);
}

// Only once every object of the file exists.
Object* resolve_object(const RefText& r, LoadContext& ctx) {
  if (r.kind == RefText::Kind::Template) {
    Object* t = ctx.find_template(r.name);
    if (!t) ctx.fail(r.line, "unknown template '" + r.name + "'");
    return t;
  }
  if (Object* o = ctx.find_object(r.name)) return o;
  // An id that belongs to a component gets its own message, since calling it unknown would
  // mislead.
  if (ctx.find_component(r.name)) ctx.fail(r.line, "'" + r.name + "' is a component, not an object");
  ctx.fail(r.line, "unknown id '" + r.name + "'");
}

// What an action's text says; bound to a method once the target exists.
struct ActionText {
  RefText target;
  std::string method;
  bool has_method = false;
  int method_line = 0;
  std::string type;  // chooses the component when the target is an object
  int type_line = 0;
  // Kept apart from arg because a null argument is legal for a method that takes an object, and
  // must not be confused with a missing one.
  bool has_arg = false;
  ContentValue arg;
  int line = 0;
};

ActionText parse_action(const ContentValue& e, LoadContext& ctx) {
  if (e.kind != ContentValue::Kind::Object) fail_type(e, ctx, "an action object");
  ActionText a;
  a.line = e.line;
  // Keys may come in any order, so the checks for missing ones wait until the loop is done.
  for (const auto& [key, value] : e.members) {
    if (key == "target") {
      a.target = parse_ref(value, ctx, "{\"ref\": id}");
      // parse_ref also lets null and templates through, but an action needs an id. A null target
      // is therefore refused here, and the check after the loop catches an absent key.
      if (a.target.kind != RefText::Kind::Id) fail_type(value, ctx, "{\"ref\": id}");
    } else if (key == "method") {
      Codec<std::string>::read(a.method, value, ctx);
      a.has_method = true;
      a.method_line = value.line;
    } else if (key == "type") {
      Codec<std::string>::read(a.type, value, ctx);
      a.type_line = value.line;
    } else if (key == "arg") {
      a.has_arg = true;
      a.arg = value;
    } else {
      ctx.fail(value.line, "unknown action key '" + key + "'");
    }
  }
  if (a.target.kind == RefText::Kind::None) ctx.fail(e.line, "action is missing \"target\"");
  if (!a.has_method) ctx.fail(e.line, "action is missing \"method\"");
  return a;
}

// Converts the argument to the kind the method declares. The value is copied before fits is
// tested, which is harmless because a mismatch ends in ctx.fail and arg is never returned.
ActionArg make_arg(const MethodInfo& m, const ActionText& a, LoadContext& ctx) {
  ActionArg arg;
  arg.kind = m.arg;
  const std::string method = "method '" + m.name + "'";
  if (m.arg == ArgKind::None) {
    if (a.has_arg) ctx.fail(a.arg.line, method + " takes no argument");
    return arg;
  }
  const std::string wanted = with_article(arg_kind_name(m.arg));
  if (!a.has_arg) ctx.fail(a.line, method + " needs " + wanted + " argument");
  const ContentValue& v = a.arg;
  using K = ContentValue::Kind;
  bool fits = false;
  switch (m.arg) {
    case ArgKind::Bool:
      fits = v.kind == K::Bool;
      arg.b = v.b;
      break;
    case ArgKind::Int:
      // No rounding: a method that takes an integer refuses 2.5 and the error ends in "got a
      // float".
      fits = v.kind == K::Int;
      arg.i = static_cast<int>(v.i);
      break;
    case ArgKind::Float:
      fits = v.is_number();
      arg.f = static_cast<float>(v.number());
      break;
    case ArgKind::String:
      fits = v.kind == K::String;
      arg.s = v.s;
      break;
    case ArgKind::Object: {
      RefText r = parse_ref(v, ctx, kRefExpected);
      // Null leaves arg.o empty and still counts as a fit, so a method can be called with no
      // object.
      if (r.kind != RefText::Kind::None) arg.o = Ref<Object>(resolve_object(r, ctx));
      fits = true;
      break;
    }
    case ArgKind::None:
      break;
  }
  if (!fits)
    ctx.fail(v.line, method + " takes " + wanted + ", got " + with_article(ContentValue::kind_name(v.kind)));
  return arg;
}

// Returns the first component whose registered name matches exactly; components without type info
// are passed over.
Component* component_named(const Object& o, const std::string& type) {
  for (size_t i = 0; i < o.component_count(); ++i)
    if (const TypeInfo* ti = o.component(i)->type_info(); ti && ti->name == type) return o.component(i);
  return nullptr;
}

void bind_action(ActionCall& call, const ActionText& a, LoadContext& ctx) {
  const std::string& id = a.target.name;
  // Components are tried first, so obj is set only when no component has this id. From here on
  // exactly one of comp and obj is non-null.
  Component* comp = ctx.find_component(id);
  Object* obj = comp ? nullptr : ctx.find_object(id);
  if (!comp && !obj) ctx.fail(a.target.line, "unknown id '" + id + "'");
  if (!a.type.empty()) {
    if (obj) {
      comp = component_named(*obj, a.type);
      if (!comp) ctx.fail(a.type_line, "object '" + id + "' has no '" + a.type + "' component");
      // The call now goes to the component, so the object is cleared to keep a single target.
      obj = nullptr;
    } else if (component_type_name(*comp) != a.type) {
      ctx.fail(a.type_line, "'" + id + "' is a '" + component_type_name(*comp) + "' component, not '" +
                                a.type + "'");
    }
  }
  // Without a "type", an object target offers just the methods listed in object_methods, not those
  // of its components.
  const RecordInfo* info = comp ? comp->type_info() : &object_methods();
  if (!info) ctx.fail(a.target.line, "'" + id + "' is of a type content cannot call");
  const MethodInfo* m = info->method(a.method);
  if (!m) ctx.fail(a.method_line, "unknown method '" + a.method + "' of '" + info->name + "'");
  call.arg = make_arg(*m, a, ctx);
  call.method = m;
  if (comp)
    call.target = Ref<Component>(comp);
  else
    call.target_object = Ref<Object>(obj);
}

}  // namespace

// Being noreturn lets callers such as parse_ref end on this call without a return value.
[[noreturn]] void fail_type(const ContentValue& v, LoadContext& ctx, const char* expected) {
  ctx.fail(v.line, std::string("expected ") + expected + ", got " +
                       with_article(ContentValue::kind_name(v.kind)));
}

// A field answers to its current name and to its aliases. Both lead to the same FieldInfo, which
// lets read spot duplicates by comparing pointers.
const FieldInfo* RecordInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n || std::find(f.aliases.begin(), f.aliases.end(), n) != f.aliases.end())
      return &f;
  return nullptr;
}

const MethodInfo* RecordInfo::method(std::string_view n) const {
  for (const MethodInfo& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// self must point to an object of the type this record describes. Fields that the content leaves
// out are not touched and keep the values they had.
void RecordInfo::read(void* self, const ContentValue& v, LoadContext& ctx) const {
  if (v.kind != ContentValue::Kind::Object) fail_type(v, ctx, "an object of fields");
  std::vector<const FieldInfo*> given;
  for (const auto& [key, value] : v.members) {
    const FieldInfo* f = field(key);
    if (!f) ctx.fail(value.line, "unknown field '" + key + "'" + (name.empty() ? "" : " of '" + name + "'"));
    // The parser already refuses a repeated key; this catches a field given
    // under its name and an old name at once.
    if (std::find(given.begin(), given.end(), f) != given.end())
      ctx.fail(value.line, "field '" + f->name + "' given twice (as '" + key + "')");
    given.push_back(f);
    // Built from the key as written, so an error shows the alias the content used rather than the
    // current name.
    FieldContext field_ctx(ctx, key);
    // Clang 14 cannot capture a structured binding, so the lambda gets a reference of its own.
    const ContentValue& field_value = value;
    within_field(key, [&] { f->read(self, field_value, field_ctx); });
  }
}

void RecordInfo::remap(void* self, const RefRemap& m) const {
  for (const FieldInfo& f : fields)
    if (f.remap) f.remap(self, m);
}

const RecordInfo& object_methods() {
  // Built on the first call and kept until the program ends, so the MethodInfo pointers that
  // bind_action stores in calls stay good.
  static const RecordInfo info = [] {
    RecordInfo ri;
    ri.name = "object";
    Reflector<Object> r(ri);
    r.method("set_active", &Object::set_active);
    return ri;
  }();
  return info;
}

void Codec<Vec2>::read(Vec2& out, const ContentValue& v, LoadContext& ctx) {
  float xy[2];
  read_floats(v, ctx, xy, 2);
  out = Vec2(xy[0], xy[1]);
}

void Codec<Vec3>::read(Vec3& out, const ContentValue& v, LoadContext& ctx) {
  float xyz[3];
  read_floats(v, ctx, xyz, 3);
  out = Vec3(xyz[0], xyz[1], xyz[2]);
}

void Codec<Color>::read(Color& out, const ContentValue& v, LoadContext& ctx) {
  if (v.kind == ContentValue::Kind::String) {
    if (!parse_hex_color(v.s, out))
      ctx.fail(v.line, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + v.s + "\"");
    return;
  }
  if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, "a colour [r, g, b, a] or \"#rrggbbaa\"");
  if (v.items.size() != 3 && v.items.size() != 4)
    ctx.fail(v.line, "expected a colour of 3 or 4 numbers, got a list of " + std::to_string(v.items.size()));
  // Starting from 1 makes a colour of three numbers opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.items.size(); ++i) {
    const ContentValue& c = v.items[i];
    if (!c.is_number()) fail_type(c, ctx, "a number");
    // Catches colours written in 0..255 by mistake.
    if (c.number() < 0 || c.number() > 1)
      ctx.fail(c.line, "colour channels go from 0 to 1, got " + number_text(c.number()));
    channels[i] = static_cast<float>(c.number());
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
}

void Codec<Curve>::read(Curve& out, const ContentValue& v, LoadContext& ctx) {
  if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, "a list of curve keys");
  // The first key decides whether the curve is linear or has tangents.
  const size_t key_size = v.items.empty() ? 2 : v.items.front().items.size();
  std::vector<std::pair<float, float>> points;
  std::vector<CurveKey> keys;
  for (const ContentValue& k : v.items) {
    if (k.kind != ContentValue::Kind::Array) fail_type(k, ctx, "a curve key [time, value, ...]");
    // Checks each key against the first one, and the first one against the two legal sizes: a
    // leading key of three numbers sets key_size to 3 and fails the second test.
    if (k.items.size() != key_size || (key_size != 2 && key_size != 4))
      ctx.fail(k.line, "curve keys are all [time, value] or all [time, value, in_tangent, out_tangent]");
    float n[4] = {0, 0, 0, 0};
    read_floats(k, ctx, n, key_size);
    if (key_size == 2)
      points.emplace_back(n[0], n[1]);
    else
      keys.push_back({n[0], n[1], n[2], n[3]});
  }
  // An empty list took key_size 2 above, so it becomes a linear curve without points.
  out = key_size == 2 ? Curve::linear(points) : Curve(std::move(keys));
}

void Codec<ActionList>::read(ActionList& out, const ContentValue& v, LoadContext& ctx) {
  if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, "a list of actions");
  auto& calls = out.calls();
  // Sized once before any address is taken: growing the list later would move the calls and leave
  // the queued fixups with dangling pointers.
  calls.assign(v.items.size(), ActionCall{});
  for (size_t i = 0; i < v.items.size(); ++i) {
    ActionCall* call = &calls[i];
    // parse_action runs now, while the capture is made, so malformed actions fail during reading;
    // only the binding to target and method waits.
    ctx.defer([call, a = parse_action(v.items[i], ctx)](LoadContext& c) { bind_action(*call, a, c); });
  }
}

// An action can hold references in three places: either form of target, and an object passed as
// the argument.
void Codec<ActionList>::remap(ActionList& out, const RefRemap& m) {
  for (ActionCall& call : out.calls()) {
    Codec<Ref<Component>>::remap(call.target, m);
    Codec<Ref<Object>>::remap(call.target_object, m);
    Codec<Ref<Object>>::remap(call.arg.o, m);
  }
}

void read_object_ref(Ref<Object>& out, const ContentValue& v, LoadContext& ctx) {
  RefText r = parse_ref(v, ctx, kRefExpected);
  // Clears any earlier target, so null in the content really empties the reference and the slot
  // reads as empty until the fixup fills it.
  out = Ref<Object>();
  if (r.kind == RefText::Kind::None) return;
  Ref<Object>* slot = &out;
  ctx.defer([slot, r](LoadContext& c) { *slot = Ref<Object>(resolve_object(r, c)); });
}

// assign hides the component's C++ type: it returns true when it accepts the component and false
// when the type does not fit. The call with nullptr clears the reference before anything is
// queued.
void read_component_ref(const ContentValue& v, LoadContext& ctx, std::function<bool(Component*)> assign,
                        const char* type_name) {
  RefText r = parse_ref(v, ctx, kRefExpected);
  assign(nullptr);
  if (r.kind == RefText::Kind::None) return;
  ctx.defer([r, assign = std::move(assign), wanted = short_type_name(type_name)](LoadContext& c) {
    // An id may name the component itself, which must then fit, or an object, which is searched
    // below. A template name always goes to the search.
    if (r.kind == RefText::Kind::Id)
      if (Component* comp = c.find_component(r.name)) {
        if (!assign(comp))
          c.fail(r.line, "'" + r.name + "' is a " + short_type_name(typeid(*comp).name()) + ", not a " + wanted);
        return;
      }
    Object* o = resolve_object(r, c);
    // The first component that assign accepts wins, in the object's own order.
    for (size_t i = 0; i < o->component_count(); ++i)
      if (assign(o->component(i))) return;
    c.fail(r.line, "'" + r.name + "' has no " + wanted + " component");
  });
}

// n is an upper limit, not an exact size: shorter and empty lists pass.
void check_array_size(const ContentValue& v, LoadContext& ctx, size_t n) {
  const std::string expected = "a list of at most " + std::to_string(n) + " entries";
  if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, expected.c_str());
  if (v.items.size() > n)
    ctx.fail(v.line, "expected " + expected + ", got " + std::to_string(v.items.size()));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  out.reserve(by_name_.size());
  for (const auto& [name, info] : by_name_) out.push_back(info);
  // Sorting by name gives callers an order that does not depend on how the map iterates.
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

}  // namespace eng
