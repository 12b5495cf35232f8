/*
 * Turns content text into detached object trees, one FileBuilder per loaded file. build() checks
 * the header, builds the listed objects, then the board, and last runs the fixups queued through
 * defer(), when the ids of the whole file are known. Included files go through the same builder
 * and so share its id table and nesting count. A fault leaves by exception and drops the builder
 * with all it made. ContentLibrary finds the files on disk; templates have to be loaded before a
 * scene that copies them.
 */
#include "engine/content_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/content_board.h"
#include "engine/content_json.h"
#include "engine/content_limits.h"
#include "engine/files.h"
#include "engine/reflect.h"
#include "engine/templates.h"

namespace eng {

namespace {

constexpr int64_t kFormatVersion = 1;

std::string read_content_file(const std::string& path) {
  std::string text;
  if (!read_file(path, text)) throw ContentError(path, 0, "cannot read the file");
  return text;
}

// Builds the objects of one file and resolves its references.
class FileBuilder final : public LoadContext {
 public:
  // list_key is "objects" for scenes, "templates" for template files.
  FileBuilder(World& world, std::string file, std::string list_key)
      : world_(world), file_(std::move(file)), list_key_(std::move(list_key)) {}

  // The file being read at the moment: an included one during its include, and a fixup's own file
  // while that fixup runs.
  const std::string& file() const override { return file_; }
  // A fixup reports its faults against the file it was read from.
  void defer(std::function<void(LoadContext&)> fixup) override {
    fixups_.push_back({file_, std::move(fixup)});
  }
  // Gives nullptr for an unknown id and also for an id that names a component.
  Object* find_object(const std::string& id) const override {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.object;
  }
  Component* find_component(const std::string& id) const override {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second.component;
  }
  Object* find_template(const std::string& name) const override {
    // The roots of a template file reach the world only after build() returns, so a reference to a
    // template of the same file has to be looked up here first.
    if (building_templates())
      for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return world_.templates().find(name);
  }

  std::vector<std::unique_ptr<Object>> build(const ContentValue& doc) {
    const ContentValue* list = read_header(doc);
    if (list) {
      if (list->kind != ContentValue::Kind::Array) fail_type(*list, *this, "a list of objects");
      for (const ContentValue& entry : list->items)
        for (auto& o : build_entry(entry)) roots_.push_back(std::move(o));
    }
    // The board waits for the whole object list, so "board_parent" can name an object from
    // anywhere in it and the copies come after that object's own children.
    if (board_.rows) build_board();
    // Moved out first, so that a defer() call made by a fixup cannot grow the vector this loop
    // walks.
    auto fixups = std::move(fixups_);
    for (auto& [file, fixup] : fixups) {
      file_ = file;
      fixup(*this);
    }
    return std::move(roots_);
  }

 private:
  // What an id stands for: one of the two pointers is set, the other stays null. File and line
  // tell a later duplicate where the id was first given.
  struct Named {
    Object* object = nullptr;
    Component* component = nullptr;
    std::string file;
    int line = 0;
  };

  struct Fixup {
    std::string file;
    std::function<void(LoadContext&)> run;
  };

  // The top-level keys of a board; only files of objects may have one.
  struct BoardKeys {
    const ContentValue* rows = nullptr;
    const ContentValue* legend = nullptr;
    const ContentValue* cells = nullptr;
    const ContentValue* parent = nullptr;
  };

  bool building_templates() const { return list_key_ == "templates"; }

  // Takes a top-level key of the board; false when `key` is none of them.
  bool read_board_key(const std::string& key, const ContentValue& value) {
    // Not taken in a template file, so read_header() reports such a key as unknown.
    if (building_templates()) return false;
    const ContentValue** slot = key == "board"          ? &board_.rows
                                : key == "legend"       ? &board_.legend
                                : key == "cells"        ? &board_.cells
                                : key == "board_parent" ? &board_.parent
                                                        : nullptr;
    if (slot) *slot = &value;
    return slot != nullptr;
  }

  void check_board_keys() const {
    // Checked after all keys are read, because "legend" or "cells" may stand before "board" in the
    // file.
    if (board_.rows) return;
    const std::pair<const ContentValue*, const char*> keys[] = {
        {board_.legend, "legend"}, {board_.cells, "cells"}, {board_.parent, "board_parent"}};
    for (auto [v, key] : keys)
      if (v) fail(v->line, std::string("\"") + key + "\" belongs to a \"board\", and there is none");
  }

  // The object the board's copies go under; nullptr: they are roots.
  Object* board_parent() {
    // Runs before the first copy is made, so an id that a "cells" entry gives is not known yet and
    // cannot be the parent.
    if (!board_.parent) return nullptr;
    std::string id;
    Codec<std::string>::read(id, *board_.parent, *this);
    // Searches ids_ itself, because find_object() gives the same nullptr for an unknown id and for
    // a component's.
    auto it = ids_.find(id);
    if (it == ids_.end()) fail(board_.parent->line, "board_parent: unknown id '" + id + "'");
    if (!it->second.object)
      fail(board_.parent->line, "board_parent: '" + id + "' is a component, not an object");
    return it->second.object;
  }

  // Copies the legend's entries onto every cell of the board, then applies
  // the cells' own entries on top.
  void build_board() {
    const Board board = read_board(*board_.rows, board_.legend, board_.cells, *this);
    Object* parent = board_parent();
    for (const Board::Cell& cell : board.cells) {
      std::vector<std::unique_ptr<Object>> stack;
      for (const ContentValue& entry : *cell.stack) {
        stack.push_back(build_object(entry));
        // The header's sample has "B" in row 1, column 3 of 4 rows: z is 4 - 1 - 1 = 2, so the box
        // goes to (3, 0, 2) and its cell key is "3,2".
        const Vec3 at{static_cast<float>(cell.x), 0, static_cast<float>(cell.z)};
        stack.back()->set_local_position(at);
      }
      // The index counts from the bottom of the stack: on a cell with "floor" and "coin", an entry
      // meant for the coin has index 1. The whole stack is built first, so each index has its
      // object.
      for (const auto& [index, extra] : cell.extras) apply_object(*extra, *stack[index], true);
      for (auto& o : stack) {
        if (parent)
          world_.add_detached_child(parent, std::move(o));
        else
          roots_.push_back(std::move(o));
      }
    }
  }

  // Checks the top-level keys and the format; the object list, if any.
  const ContentValue* read_header(const ContentValue& doc) {
    if (doc.kind != ContentValue::Kind::Object) fail_type(doc, *this, "an object with \"format\"");
    const ContentValue* format = nullptr;
    const ContentValue* list = nullptr;
    for (const auto& [key, value] : doc.members) {
      if (key == "format")
        format = &value;
      else if (key == list_key_)
        list = &value;
      else if (!read_board_key(key, value))
        fail(value.line, "unknown top-level key '" + key + "'");
    }
    // The keys may come in any order, so they are collected above and judged only here.
    if (!format) fail(doc.line, "missing \"format\"");
    if (format->kind != ContentValue::Kind::Int) fail_type(*format, *this, "an integer");
    if (format->i != kFormatVersion)
      fail(format->line, "unsupported format version " + std::to_string(format->i));
    check_board_keys();
    // May be nullptr, which is no fault: a file can consist of a board alone.
    return list;
  }

  // The objects one entry of an object list stands for: itself, or the
  // objects of the file it includes.
  std::vector<std::unique_ptr<Object>> build_entry(const ContentValue& entry) {
    // A list in both cases, so that roots and children splice an include the same way; an included
    // file with an empty list adds nothing.
    std::vector<std::unique_ptr<Object>> built;
    if (entry.kind == ContentValue::Kind::Object && entry.find("include"))
      built = build_include(entry);
    else
      built.push_back(build_object(entry));
    return built;
  }

  // {"include": "NAME"} splices the objects of ui/NAME.json (next to the
  // folder of the including file) into the list. The included objects share
  // this file's ids, so references cross between the two either way.
  std::vector<std::unique_ptr<Object>> build_include(const ContentValue& entry) {
    const ContentValue& value = *entry.find("include");
    if (entry.members.size() != 1) fail(entry.line, "an include entry has no other keys");
    std::string name;
    Codec<std::string>::read(name, value, *this);
    if (!is_plain_file_name(name)) fail(value.line, "include: '" + name + "' is not a file name");
    // From data/levels/a.json the name "hud" leads to data/ui/hud.json. An include inside that
    // file resolves to data/ui again, since its folder also lies directly under data.
    const std::string path =
        (std::filesystem::path(file_).parent_path().parent_path() / "ui" / (name + ".json")).string();
    if (!file_exists(path)) fail(value.line, "include: no file " + path);
    // Holds only the includes still open, so a file may be included twice side by side; a loop
    // would otherwise recurse until the nesting limit.
    if (std::find(include_stack_.begin(), include_stack_.end(), path) != include_stack_.end())
      fail(value.line, "include: " + path + " includes itself");

    // Each tree has its own allocation, because a nested include grows this vector while the loop
    // below still walks `doc`. The trees stay until the builder goes, as fixups run long after
    // this call.
    included_docs_.push_back(std::make_unique<ContentValue>(parse_content(read_content_file(path), path)));
    const ContentValue& doc = *included_docs_.back();
    // A copy, since file_ changes next: ids and fixups from the included file are recorded under
    // its own path.
    const std::string including = file_;
    file_ = path;
    include_stack_.push_back(path);
    enter_nesting(value);
    std::vector<std::unique_ptr<Object>> built;
    for (const ContentValue& e : included_objects(doc).items)
      for (auto& o : build_entry(e)) built.push_back(std::move(o));
    --nesting_;
    include_stack_.pop_back();
    file_ = including;
    return built;
  }

  // An included file holds "format" and "objects", nothing else.
  const ContentValue& included_objects(const ContentValue& doc) const {
    if (doc.kind != ContentValue::Kind::Object) fail(doc.line, "expected an object with \"format\"");
    const ContentValue* format = doc.find("format");
    const ContentValue* list = doc.find("objects");
    // This refuses the board keys as well: a board can stand only in the file that is loaded
    // directly.
    for (const auto& [key, value] : doc.members)
      if (key != "format" && key != "objects") fail(value.line, "unknown top-level key '" + key + "' in an included file");
    if (!format || format->kind != ContentValue::Kind::Int || format->i != kFormatVersion)
      fail(format ? format->line : doc.line, "an included file needs \"format\": " + std::to_string(kFormatVersion));
    if (!list || list->kind != ContentValue::Kind::Array) fail(list ? list->line : doc.line, "expected a list \"objects\"");
    return *list;
  }

  std::unique_ptr<Object> build_object(const ContentValue& v) {
    if (v.kind != ContentValue::Kind::Object) fail_type(v, *this, "an object");
    const ContentValue* tmpl = v.find("template");
    if (!tmpl) {
      if (!v.find("name")) fail(v.line, "object is missing \"name\"");
      // The empty name is a placeholder; apply_object() sets the real one, as "name" was just
      // found.
      auto o = world_.make_detached("");
      apply_object(v, *o, false);
      return o;
    }
    std::string name;
    Codec<std::string>::read(name, *tmpl, *this);
    // Asks the world and not find_template(), so an object cannot start from a template of the
    // file being built, only from one of a file added earlier.
    const Object* base = world_.templates().find(name);
    if (!base) fail(tmpl->line, "unknown template '" + name + "'");
    // A copy brings its children along: counted too, or templates built on
    // templates could nest without bound.
    if (nesting_ + levels_below(*base) > kMaxObjectNesting)
      fail(tmpl->line, "objects are nested deeper than " + std::to_string(kMaxObjectNesting) +
                           " levels of children and includes with the copy of '" + name + "'");
    // What gets here fits the bound of 24: with 22 levels entered, a template with 2 levels below
    // it passes and one with 3 is refused.
    auto o = world_.clone_detached(*base);
    apply_object(v, *o, true);
    return o;
  }

  // Sets what the entry gives; `overriding` when `o` is a template's copy.
  void apply_object(const ContentValue& v, Object& o, bool overriding) {
    // Applied in file order. A key that is absent leaves the object as it was, which for a copy
    // means the template's value.
    for (const auto& [key, value] : v.members) {
      if (key == "name") {
        std::string name;
        Codec<std::string>::read(name, value, *this);
        o.set_name(std::move(name));
      } else if (key == "id") {
        add_id(value, &o, nullptr);
      } else if (key == "active") {
        bool active = true;
        Codec<bool>::read(active, value, *this);
        o.set_active(active);
      } else if (key == "position" || key == "rotation" || key == "scale") {
        Vec3 vec;
        Codec<Vec3>::read(vec, value, *this);
        if (key == "position") {
          // Checked before it is set, for the position only; rotation and scale have no such bound
          // here.
          check_coordinates(vec, value);
          o.set_local_position(vec);
        }
        if (key == "rotation") o.set_local_rotation(vec);
        if (key == "scale") o.set_local_scale(vec);
      } else if (key == "components") {
        apply_components(value, o, overriding);
      } else if (key == "children") {
        apply_children(value, o, overriding);
      } else if (key != "template") {
        // "template" does not come here: build_object() has already used it, or, in a cell's
        // entry, it only chose the copy.
        fail(value.line, "unknown object key '" + key + "'");
      }
    }
  }

  void apply_components(const ContentValue& list, Object& o, bool overriding) {
    if (list.kind != ContentValue::Kind::Array) fail_type(list, *this, "a list of components");
    // One flag per component the copy came with. If it has types A, B, A, then three entries of
    // type A take the first, take the third and add a new one. Without a copy there are no flags,
    // so each entry adds a component.
    std::vector<bool> matched(overriding ? o.component_count() : 0, false);
    for (const ContentValue& entry : list.items) {
      if (entry.kind != ContentValue::Kind::Object) fail_type(entry, *this, "a component object");
      const ContentValue* type = entry.find("type");
      if (!type) fail(entry.line, "component is missing \"type\"");
      std::string type_name;
      Codec<std::string>::read(type_name, *type, *this);
      const TypeInfo* info = world_.types().find(type_name);
      if (!info) fail(type->line, "unknown component type '" + type_name + "'");
      Component* c = nullptr;
      for (size_t i = 0; i < matched.size() && !c; ++i) {
        // Compares the type's identity, so a component of a related type is no match.
        if (!matched[i] && o.component(i)->type_info() == info) {
          matched[i] = true;
          c = o.component(i);
        }
      }
      if (!c) c = o.attach(info->create());
      apply_component(entry, *c, *info);
    }
  }

  void apply_component(const ContentValue& entry, Component& c, const TypeInfo& info) {
    for (const auto& [key, value] : entry.members) {
      if (key == "id") {
        add_id(value, nullptr, &c);
      } else if (key == "enabled") {
        bool enabled = true;
        Codec<bool>::read(enabled, value, *this);
        c.set_enabled(enabled);
      } else if (key == "fields") {
        // The type's own reader gets this builder as its context and can defer() a reference whose
        // id comes later in the file.
        info.read(c.self_ptr(), value, *this);
      } else if (key != "type") {
        fail(value.line, "unknown component key '" + key + "'");
      }
    }
  }

  void apply_children(const ContentValue& list, Object& o, bool overriding) {
    if (list.kind != ContentValue::Kind::Array) fail_type(list, *this, "a list of objects");
    // Sized before the loop, so a child that one entry adds is not a candidate for the next entry
    // of the same name.
    std::vector<bool> matched(overriding ? o.child_count() : 0, false);
    // Entered once for the list, as siblings share a level; an empty list counts too.
    enter_nesting(list);
    for (const ContentValue& entry : list.items) {
      if (Object* existing = matching_child(entry, o, matched))
        apply_object(entry, *existing, true);
      else
        for (auto& child : build_entry(entry)) world_.add_detached_child(&o, std::move(child));
    }
    --nesting_;
  }

  // Children and includes recurse; a fault ends the whole file, so only a
  // finished level needs to step back out.
  void enter_nesting(const ContentValue& at) {
    // Counted before the test, so level 24 is the last one allowed.
    if (++nesting_ > kMaxObjectNesting)
      fail(at.line, "objects are nested deeper than " + std::to_string(kMaxObjectNesting) +
                        " levels of children and includes");
  }

  // Levels of children under `o`; every tree built keeps within the bound,
  // so this recursion does too.
  static int levels_below(const Object& o) {
    // An object without children gives 0, one with a child and a grandchild gives 2.
    int levels = 0;
    for (size_t i = 0; i < o.child_count(); ++i)
      levels = std::max(levels, 1 + levels_below(*o.child(i)));
    return levels;
  }

  void check_coordinates(Vec3 p, const ContentValue& at) const {
    // Written as !(x <= limit) so that NaN fails too; exactly 4096 or -4096 still passes.
    for (float c : {p.x, p.y, p.z})
      if (!(std::fabs(c) <= kMaxCoordinate))
        fail(at.line, "position " + (std::ostringstream() << c).str() + " is farther than " +
                          std::to_string(static_cast<int>(kMaxCoordinate)) + " from its parent");
  }

  // The copied child an entry applies to, or nullptr when the entry adds one.
  static Object* matching_child(const ContentValue& entry, const Object& o, std::vector<bool>& matched) {
    // These entries go on to build_entry(), which builds them as new objects or reports what is
    // wrong with them.
    if (entry.kind != ContentValue::Kind::Object || entry.find("template")) return nullptr;
    const ContentValue* name = entry.find("name");
    if (!name || name->kind != ContentValue::Kind::String) return nullptr;
    for (size_t i = 0; i < matched.size(); ++i)
      if (!matched[i] && o.child(i)->name() == name->s) {
        // A child is taken once, so with two children of one name the second entry of that name
        // gets the second child.
        matched[i] = true;
        return o.child(i);
      }
    return nullptr;
  }

  // Callers pass either an object or a component and nullptr for the other.
  void add_id(const ContentValue& v, Object* o, Component* c) {
    std::string id;
    Codec<std::string>::read(id, v, *this);
    if (id.empty()) fail(v.line, "an id cannot be empty");
    // try_emplace keeps the first entry on a duplicate, so `it` then tells where the id was given
    // before.
    auto [it, added] = ids_.try_emplace(id, Named{o, c, file_, v.line});
    if (!added) {
      const Named& first = it->second;
      // Gives "12" within one file, but "data/ui/hud.json:12" when the first use was in another.
      const std::string where = (first.file == file_ ? "" : first.file + ":") + std::to_string(first.line);
      fail(v.line, "duplicate id '" + id + "' (first on line " + where + ")");
    }
  }

  World& world_;
  std::string file_;
  std::string list_key_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Fixup> fixups_;
  std::vector<std::string> include_stack_;
  std::vector<std::unique_ptr<ContentValue>> included_docs_;
  // The pointers do not own; they stay good while the owning unique_ptr moves from list to list.
  std::unordered_map<std::string, Named> ids_;
  // Points into the document passed to build(), which must outlive that call.
  BoardKeys board_;
  int nesting_ = 0;  // levels of children and includes entered
};

}  // namespace

std::vector<std::unique_ptr<Object>> build_objects(const std::string& text, const std::string& file,
                                                   World& world) {
  // The parsed temporary lives to the end of this statement, so the pointers kept into it hold
  // throughout build().
  return FileBuilder(world, file, "objects").build(parse_content(text, file));
}

void add_templates(const std::string& text, const std::string& file, World& world) {
  const ContentValue doc = parse_content(text, file);
  auto roots = FileBuilder(world, file, "templates").build(doc);
  // Every name is checked before any is added, so a bad file adds nothing.
  std::set<std::string> names;
  for (size_t i = 0; i < roots.size(); ++i) {
    const std::string& name = roots[i]->name();
    // The set catches a name used twice in this file, the lookup one taken by an earlier file.
    if (!names.insert(name).second || world.templates().find(name))
      throw ContentError(file, doc.find("templates")->items[i].line, "template '" + name + "' already exists");
  }
  // From here on, files loaded later can copy these templates.
  for (auto& root : roots) world.templates().add(std::move(root));
}

ContentLibrary::ContentLibrary(std::string data_dir) : data_dir_(std::move(data_dir)) {}

void ContentLibrary::load_templates(World& world) const {
  // The list comes sorted by plain string order, so "10.json" is read before "9.json", and a
  // template can build on those of files before it. A fault stops the loop but leaves the earlier
  // files' templates in place.
  for (const std::string& path : list_files(data_dir_ + "/templates", "json"))
    add_templates(read_content_file(path), path, world);
}

bool ContentLibrary::has_scene(const std::string& name) const { return !scene_path(name).empty(); }

std::vector<std::unique_ptr<Object>> ContentLibrary::build_scene(const std::string& name, World& world) {
  const std::string path = scene_path(name);
  // No file was found, so the name stands in the file's place.
  if (path.empty()) throw ContentError(name, 0, "no scene or level named '" + name + "'");
  return build_objects(read_content_file(path), path, world);
}

std::string ContentLibrary::scene_path(const std::string& name) const {
  // A name is a file name, never a path out of the data folder.
  if (!is_plain_file_name(name)) return {};
  // Searched in this order, so a scene hides a level of the same name.
  for (const char* folder : {"scenes", "levels"}) {
    std::string path = data_dir_ + "/" + folder + "/" + name + ".json";
    if (file_exists(path)) return path;
  }
  return {};
}

}  // namespace eng
