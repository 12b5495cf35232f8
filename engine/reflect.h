#pragma once
// The reflection registry: content sets component fields and binds methods
// by their code names. Each component type lists its fields once:
//
//   static void reflect(eng::Reflector<obj>& r) {
//     r.field("life", &obj::life).field("npc", &obj::npc).method("kill", &obj::kill);
//   }
//
// Plain records (nested structs) use the same `reflect` and can be fields,
// list entries or array entries. The same data lets a copied object
// redirect its internal references to the copy.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/action_list.h"
#include "engine/component.h"
#include "engine/content_value.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace eng {

// What a loader offers while a file is read.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual const std::string& file() const = 0;
  [[noreturn]] void fail(int line, const std::string& message) const {
    throw ContentError(file(), line, message);
  }
  // Runs after every object of the file exists (references are set here).
  virtual void defer(std::function<void(LoadContext&)> fixup) = 0;
  virtual Object* find_object(const std::string& id) const = 0;
  virtual Component* find_component(const std::string& id) const = 0;
  virtual Object* find_template(const std::string& name) const = 0;
};

// Redirects references of a copied tree from the original to the copy.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual Tracked* map(Tracked* original) const = 0;  // the copy, or original
};

struct FieldInfo {
  std::string name;
  // Earlier names of the field: files written before a rename still load
  // into it.
  std::vector<std::string> aliases;
  std::function<void(void* self, const ContentValue&, LoadContext&)> read;
  std::function<void(void* self, const RefRemap&)> remap;  // empty: holds no references
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const ActionArg&)> call;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // The field of that name or of that earlier name.
  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
  // Reads a content object of field values; unknown names are errors.
  void read(void* self, const ContentValue& v, LoadContext& ctx) const;
  void remap(void* self, const RefRemap& m) const;
};

struct TypeInfo : RecordInfo {
  std::function<std::unique_ptr<Component>()> create;
};

const RecordInfo& object_methods();  // methods of scene objects themselves ("set_active")

template <class T>
class Reflector;

template <class T>
concept Reflected = requires(Reflector<T>& r) { T::reflect(r); };

// Codec<T>: how a field type is read from content and how its references
// are redirected. Specialised below for every supported field type.
template <class T, class = void>
struct Codec;

template <class T>
const RecordInfo& record_info() {
  static const RecordInfo info = [] {
    RecordInfo ri;
    Reflector<T> r(ri);
    T::reflect(r);
    return ri;
  }();
  return info;
}

[[noreturn]] void fail_type(const ContentValue& v, LoadContext& ctx, const char* expected);

template <>
struct Codec<bool> {
  static constexpr bool has_refs = false;
  static void read(bool& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::Bool) fail_type(v, ctx, "a bool");
    out = v.b;
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool has_refs = false;
  static void read(T& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::Int) fail_type(v, ctx, "an integer");
    out = static_cast<T>(v.i);
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr bool has_refs = false;
  static void read(T& out, const ContentValue& v, LoadContext& ctx) {
    if (!v.is_number()) fail_type(v, ctx, "a number");
    out = static_cast<T>(v.number());
  }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool has_refs = false;
  static void read(T& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::Int) fail_type(v, ctx, "an integer");
    out = static_cast<T>(v.i);
  }
};

template <>
struct Codec<std::string> {
  static constexpr bool has_refs = false;
  static void read(std::string& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::String) fail_type(v, ctx, "a string");
    out = v.s;
  }
};

// [x, y] / [x, y, z]
template <>
struct Codec<Vec2> {
  static constexpr bool has_refs = false;
  static void read(Vec2& out, const ContentValue& v, LoadContext& ctx);
};
template <>
struct Codec<Vec3> {
  static constexpr bool has_refs = false;
  static void read(Vec3& out, const ContentValue& v, LoadContext& ctx);
};
// [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
template <>
struct Codec<Color> {
  static constexpr bool has_refs = false;
  static void read(Color& out, const ContentValue& v, LoadContext& ctx);
};
// [[time, value], ...] (linear) or [[time, value, in_tangent, out_tangent], ...]
template <>
struct Codec<Curve> {
  static constexpr bool has_refs = false;
  static void read(Curve& out, const ContentValue& v, LoadContext& ctx);
};
// [{"target": {"ref": id}, "method": name, "arg": value}, ...]
template <>
struct Codec<ActionList> {
  static constexpr bool has_refs = true;
  static void read(ActionList& out, const ContentValue& v, LoadContext& ctx);
  static void remap(ActionList& out, const RefRemap& m);
};

// Resolves {"ref": id} (or {"template": name} for objects) after the file is
// built. Null leaves the reference empty.
void read_object_ref(Ref<Object>& out, const ContentValue& v, LoadContext& ctx);
void read_component_ref(const ContentValue& v, LoadContext& ctx,
                        std::function<bool(Component*)> assign, const char* type_name);

template <>
struct Codec<Ref<Object>> {
  static constexpr bool has_refs = true;
  static void read(Ref<Object>& out, const ContentValue& v, LoadContext& ctx) {
    read_object_ref(out, v, ctx);
  }
  static void remap(Ref<Object>& out, const RefRemap& m) {
    if (Object* o = out.raw()) out = Ref<Object>(static_cast<Object*>(m.map(o)));
  }
};

template <class T>
  requires std::is_base_of_v<Component, T>
struct Codec<Ref<T>> {
  static constexpr bool has_refs = true;
  static void read(Ref<T>& out, const ContentValue& v, LoadContext& ctx) {
    Ref<T>* slot = &out;
    read_component_ref(
        v, ctx,
        [slot](Component* c) {
          T* t = dynamic_cast<T*>(c);
          *slot = Ref<T>(t);
          return t != nullptr;
        },
        typeid(T).name());
  }
  static void remap(Ref<T>& out, const RefRemap& m) {
    if (T* t = out.raw()) out = Ref<T>(static_cast<T*>(m.map(t)));
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static constexpr bool has_refs = Codec<T>::has_refs;
  static void read(std::vector<T>& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::Array) fail_type(v, ctx, "a list");
    out.clear();
    out.resize(v.items.size());
    for (size_t i = 0; i < v.items.size(); ++i) Codec<T>::read(out[i], v.items[i], ctx);
  }
  static void remap(std::vector<T>& out, const RefRemap& m) {
    if constexpr (has_refs)
      for (auto& e : out) Codec<T>::remap(e, m);
  }
};

// Fixed-size arrays accept up to N entries; the rest keep their defaults.
template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static constexpr bool has_refs = Codec<T>::has_refs;
  static void read(std::array<T, N>& out, const ContentValue& v, LoadContext& ctx);
  static void remap(std::array<T, N>& out, const RefRemap& m) {
    if constexpr (has_refs)
      for (auto& e : out) Codec<T>::remap(e, m);
  }
};
void check_array_size(const ContentValue& v, LoadContext& ctx, size_t n);
template <class T, size_t N>
void Codec<std::array<T, N>>::read(std::array<T, N>& out, const ContentValue& v,
                                   LoadContext& ctx) {
  check_array_size(v, ctx, N);
  for (size_t i = 0; i < v.items.size(); ++i) Codec<T>::read(out[i], v.items[i], ctx);
}

template <class T>
struct Codec<T, std::enable_if_t<Reflected<T>>> {
  static constexpr bool has_refs = true;  // conservatively; remap is cheap for records
  static void read(T& out, const ContentValue& v, LoadContext& ctx) {
    if (v.kind != ContentValue::Kind::Object) fail_type(v, ctx, "an object of fields");
    record_info<T>().read(&out, v, ctx);
  }
  static void remap(T& out, const RefRemap& m) { record_info<T>().remap(&out, m); }
};

template <class A>
struct ArgKindOf;
template <>
struct ArgKindOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const ActionArg& a) { return a.b; }
};
template <>
struct ArgKindOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const ActionArg& a) { return a.i; }
};
template <>
struct ArgKindOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const ActionArg& a) { return a.f; }
};
template <>
struct ArgKindOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const ActionArg& a) { return a.s; }
};
template <>
struct ArgKindOf<Object*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Object* get(const ActionArg& a) { return a.o.get(); }
};

template <class T>
class Reflector {
 public:
  explicit Reflector(RecordInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  Reflector& field(const char* name, F C::*member) {
    FieldInfo fi;
    fi.name = name;
    fi.read = [member](void* self, const ContentValue& v, LoadContext& ctx) {
      Codec<F>::read(static_cast<T*>(self)->*member, v, ctx);
    };
    if constexpr (Codec<F>::has_refs)
      fi.remap = [member](void* self, const RefRemap& m) {
        Codec<F>::remap(static_cast<T*>(self)->*member, m);
      };
    info_.fields.push_back(std::move(fi));
    return *this;
  }

  // Gives the field added last an earlier name, so that a content name can be
  // renamed without breaking the files that still use the old one.
  Reflector& alias(const char* old_name) {
    info_.fields.back().aliases.emplace_back(old_name);
    return *this;
  }

  template <class R, class C>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, R (C::*fn)()) {
    info_.methods.push_back({name, ArgKind::None, [fn](void* self, const ActionArg&) {
                               (static_cast<T*>(self)->*fn)();
                             }});
    return *this;
  }

  template <class R, class C, class A>
    requires std::is_base_of_v<C, T>
  Reflector& method(const char* name, R (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back({name, ArgKindOf<Arg>::kind, [fn](void* self, const ActionArg& a) {
                               (static_cast<T*>(self)->*fn)(ArgKindOf<Arg>::get(a));
                             }});
    return *this;
  }

  // Takes the fields and methods of a reflected base class.
  template <class B>
    requires(std::is_base_of_v<B, T> && Reflected<B>)
  Reflector& base() {
    // The base's accessors expect a B*; adjust the pointer on the way in.
    auto as_base = [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); };
    for (const FieldInfo& f : record_info<B>().fields) {
      FieldInfo fi{f.name, f.aliases, nullptr, nullptr};
      fi.read = [read = f.read, as_base](void* self, const ContentValue& v, LoadContext& ctx) {
        read(as_base(self), v, ctx);
      };
      if (f.remap)
        fi.remap = [remap = f.remap, as_base](void* self, const RefRemap& m) {
          remap(as_base(self), m);
        };
      info_.fields.push_back(std::move(fi));
    }
    for (const MethodInfo& m : record_info<B>().methods)
      info_.methods.push_back({m.name, m.arg, [call = m.call, as_base](void* self, const ActionArg& a) {
                                 call(as_base(self), a);
                               }});
    return *this;
  }

 private:
  RecordInfo& info_;
};

// Maps content type names to component types.
class TypeRegistry {
 public:
  template <class T>
    requires std::is_base_of_v<Component, T>
  const TypeInfo& add(const std::string& name) {
    static TypeInfo info;  // one per type, outlives every registry
    if (info.name.empty()) {
      info.name = name;
      if constexpr (Reflected<T>) {
        Reflector<T> r(info);
        T::reflect(r);
      }
      info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      TypeInfoSlot<T>::info = &info;
    }
    by_name_[info.name] = &info;
    return info;
  }
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::unordered_map<std::string, const TypeInfo*> by_name_;
};

}  // namespace eng
