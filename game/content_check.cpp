#include "game/content_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/content_loader.h"
#include "engine/files.h"
#include "engine/particles.h"
#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/content/trigger.h"
#include "game/content_names.h"
#include "game/core/Fobj.h"
#include "game/core/G.h"
#include "game/core/kinds.h"
#include "game/core/obj.h"
#include "game/game_types.h"
#include "game/core/level_limits.h"
#include "game/core/level.h"
#include "game/ui/localization.h"
#include "game/ui/nui_group.h"
#include "game/ui/text_table.h"

namespace grimstep {

namespace {

// Screen groups carry the component of this content type once the UI
// registers it; until then an object of the group's name stands for one.
constexpr std::string_view kScreenGroupType = "nui_group";

// The curve of the game manager's record with that name; nullptr for a name
// the record has no curve for.
const eng::Curve* curve_named(const G::_curves& c, std::string_view name) {
  const std::pair<std::string_view, const eng::Curve*> curves[] = {
      {"phase_go", &c.phase_go},
      {"phase_go_ene", &c.phase_go_ene},
      {"phase_veloc", &c.phase_veloc},
      {"phase_obj_from_box", &c.phase_obj_from_box},
      {"copter_evacuation_x", &c.copter_evacuation_x},
      {"copter_evacuation_z", &c.copter_evacuation_z},
      {"copter_rope", &c.copter_rope},
      {"sucker_jump", &c.sucker_jump},
      {"jetpack", &c.jetpack},
      {"show_ene", &c.show_ene},
      {"NUIgroup_scx", &c.NUIgroup_scx},
      {"NUIgroup_scy", &c.NUIgroup_scy},
      {"NUIgroup_scx_end", &c.NUIgroup_scx_end},
      {"NUIgroup_scy_end", &c.NUIgroup_scy_end},
      {"ene_eye_fin_lvl", &c.ene_eye_fin_lvl},
      {"boss2_attack", &c.boss2_attack},
      {"boss2_falling", &c.boss2_falling},
  };
  for (const auto& [n, curve] : curves)
    if (n == name) return curve;
  return nullptr;
}

bool has_component_of_type(const eng::Object& o, std::string_view type_name) {
  for (size_t i = 0; i < o.component_count(); ++i)
    if (const eng::TypeInfo* t = o.component(i)->type_info(); t && t->name == type_name) return true;
  return false;
}

// Depth first through the object and its children, inactive ones too.
bool any_object(const eng::Object& o, const std::function<bool(const eng::Object&)>& test) {
  if (test(o)) return true;
  for (size_t i = 0; i < o.child_count(); ++i)
    if (any_object(*o.child(i), test)) return true;
  return false;
}

// What the loaded main scene offers to names of each kind.
class Provided {
 public:
  explicit Provided(eng::World& world) : world_(world), game_(world.find_first<G>(true)) {}

  G* game_manager() const { return game_; }

  // Empty when the content provides the name, else what it lacks.
  std::string lack(const ContentName& n) const {
    const std::string name(n.name);
    switch (n.kind) {
      case ContentKind::sound: return has_sound(name) ? "" : "no clip";
      case ContentKind::effect: return has_effect(name) ? "" : "no emitter under the effect pool";
      case ContentKind::template_object:
        if (!world_.templates().find(name)) return "no template";
        return listed_for_add_obj(name) ? "" : "not in the editor's object list";
      case ContentKind::curve: {
        const eng::Curve* c = game_ ? curve_named(game_->curves, n.name) : nullptr;
        return c && !c->empty() ? "" : "no curve of the game manager";
      }
      case ContentKind::ui_group: return has_screen_group(name) ? "" : "no screen group";
      case ContentKind::object_kind:
        return template_of_kind(n.name) ? "" : "no template's obj or Fobj has it";
      case ContentKind::kind_to_come: {
        const std::string* t = template_of_kind(n.name);
        return t ? "template \"" + *t + "\" has it now: list it as a kind" : "";
      }
    }
    return "unknown kind";
  }

 private:
  // Mirrors the game manager's clip lookup: a clip of the library, among the
  // allowed names when the manager lists any.
  bool has_sound(const std::string& name) const {
    if (!game_ || !world_.audio().find(name)) return false;
    const auto& allowed = game_->audio.Aclip;
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), name) != allowed.end();
  }
  bool has_effect(const std::string& name) const {
    return game_ && std::any_of(game_->effects.begin(), game_->effects.end(),
                                [&](const auto& e) { return e && e->name() == name; });
  }
  bool listed_for_add_obj(const std::string& name) const {
    const _editor* ed = game_ ? game_->shares.ed.get() : nullptr;
    return ed && std::any_of(ed->objects.begin(), ed->objects.end(),
                             [&](const auto& t) { return t && t->name() == name; });
  }
  bool has_screen_group(const std::string& name) const {
    const bool typed = world_.types().find(kScreenGroupType) != nullptr;
    const eng::Scene& main = world_.main_scene();
    for (size_t i = 0; i < main.root_count(); ++i)
      if (any_object(*main.root(i), [&](const eng::Object& o) {
            return o.name() == name && (!typed || has_component_of_type(o, kScreenGroupType));
          }))
        return true;
    return false;
  }

  // The name of the first template carrying an obj or Fobj of that kind
  // anywhere in its tree; nullptr when none does.
  const std::string* template_of_kind(std::string_view kind) const {
    for (const std::string& t : template_names_)
      if (any_object(*world_.templates().find(t), [&](const eng::Object& o) {
            const obj* g = o.get_component<obj>();
            const Fobj* f = o.get_component<Fobj>();
            return (g && g->name == kind) || (f && f->name == kind);
          }))
        return &t;
    return nullptr;
  }

  eng::World& world_;
  G* game_;
  std::vector<std::string> template_names_ = world_.templates().names();
};

// What the game finds in a level as it prepares it: objects that are
// active, with every parent active.
struct LevelCensus {
  const level* script = nullptr;
  bool hero_found = false;
  bool eye_found = false;  // an eye the player can steer in the hero's stead
  std::vector<eng::Vec3> grid_positions;  // of grid and floor objects

  void count(const eng::Object& o) {
    if (!o.active_self()) return;
    if (!script) script = o.get_component<level>();
    hero_found = hero_found || o.get_component<hero>();
    if (const obj* body = o.get_component<obj>()) eye_found = eye_found || (body->eye_poison && body->name == kind::ene);
    if (o.get_component<obj>() || o.get_component<Fobj>()) grid_positions.push_back(o.position());
    for (size_t i = 0; i < o.child_count(); ++i) count(*o.child(i));
  }
};

// What keeps the game from playing a level file's objects; empty when
// nothing does. Only a daily level, whose board the game lays out, and a
// level where the player steers an eye may go without a hero.
std::string level_fault(const std::vector<std::unique_ptr<eng::Object>>& roots) {
  LevelCensus census;
  for (const auto& root : roots) census.count(*root);
  if (!census.script) return "no object has the level component";
  if (!census.hero_found && !census.eye_found && !census.script->is_daily) return "the level has no hero";
  const std::string extent = grid_extent_fault(census.grid_positions);
  return extent.empty() ? "" : "the level " + extent;
}

// The screen groups that content shows: the names passed to show_group or
// delay_show_group by the action lists of buttons, screen callbacks, level
// triggers and level scripts under `o`.
void collect_shown_groups(const eng::Object& o, std::set<std::string>& shown) {
  constexpr std::string_view kShowingMethods[] = {"show_group", "delay_show_group"};
  const auto collect = [&](const eng::ActionList& list) {
    for (const eng::ActionCall& call : list.calls())
      if (call.method && call.arg.kind == eng::ArgKind::String &&
          std::find(std::begin(kShowingMethods), std::end(kShowingMethods), call.method->name) != std::end(kShowingMethods))
        shown.insert(call.arg.s);
  };
  if (const auto* b = o.get_component<eng::Button>()) collect(b->on_click);
  if (const auto* g = o.get_component<nui_group>()) {
    collect(g->start_event);
    collect(g->update_event);
    collect(g->end_event);
  }
  if (const auto* t = o.get_component<trigger>()) collect(t->trigger_event);
  if (const auto* l = o.get_component<level>()) collect(l->add_EV_to_end);
  for (size_t i = 0; i < o.child_count(); ++i) collect_shown_groups(*o.child(i), shown);
}

// Lists on `out` every screen group of the main scene that code or content
// can show but that has no elements, so that showing it would leave a blank
// screen; returns their count.
int check_screen_groups_show_something(const eng::World& world, std::span<const ContentName> names,
                                       std::set<std::string> shown, std::ostream& out) {
  for (const ContentName& n : names)
    if (n.kind == ContentKind::ui_group) shown.insert(std::string(n.name));
  int empty = 0;
  for (const nui_group* g : world.find_all<nui_group>(true)) {
    const std::string& name = g->object()->name();
    if (!g->nui_elements.empty() || !shown.contains(name)) continue;
    out << "screen group \"" << name << "\" has no elements: showing it leaves a blank screen\n";
    ++empty;
  }
  return empty;
}

struct MainScene {
  bool found = false;
  std::vector<std::unique_ptr<eng::Object>> roots;
};

// Builds every scene or level file of the folder; the main scene's objects
// are kept in `main`, and the screen groups their action lists show go into
// `shown_groups`. Bad files are listed on `out`; returns their count.
int build_folder(eng::World& world, const std::string& dir, bool scenes, MainScene& main,
                 std::set<std::string>& shown_groups, std::ostream& out) {
  int bad = 0;
  for (const std::string& path : eng::list_files(dir, "json")) {
    try {
      std::string text;
      if (!eng::read_file(path, text)) throw eng::ContentError(path, 0, "cannot read the file");
      auto roots = eng::build_objects(text, path, world);
      for (const auto& root : roots) collect_shown_groups(*root, shown_groups);
      if (!scenes)
        if (const std::string fault = level_fault(roots); !fault.empty())
          throw eng::ContentError(path, 0, fault);
      if (scenes && std::filesystem::path(path).stem() == "main") main = {true, std::move(roots)};
    } catch (const eng::ContentError& e) {
      out << "bad content: " << e.what() << "\n";
      ++bad;
    }
  }
  return bad;
}

// Lists on `out` each language table of the main scene's language manager
// that the game could not show; returns their count.
int check_language_tables(eng::World& world, const std::string& content_dir, std::ostream& out) {
  const localization* loc = world.find_first<localization>(true);
  if (!loc) return 0;
  if (loc->all.empty()) {
    out << "the language manager lists no language tables\n";
    return 1;
  }
  int bad = 0;
  for (const std::string& name : loc->all) {
    const std::string path = language_table_path(content_dir, name);
    std::string table;
    if (path.empty()) {
      out << "bad language table name \"" << name << "\": a table is named by its file name in "
          << content_dir << "/lang\n";
    } else if (!eng::read_file(path, table)) {
      out << "missing language table " << path << "\n";
    } else {
      try {
        check_table(table, path);
        continue;
      } catch (const eng::ContentError& e) {
        out << "bad content: " << e.what() << "\n";
      }
    }
    ++bad;
  }
  return bad;
}

}  // namespace

int check_content(const std::string& content_dir, std::ostream& out) {
  return check_content(content_dir, content_names(), out);
}

int check_content(const std::string& content_dir, std::span<const ContentName> names,
                  std::ostream& out) {
  eng::World world;
  register_game_types(world.types());

  try {
    eng::ContentLibrary(content_dir).load_templates(world);
  } catch (const eng::ContentError& e) {
    out << "bad content: " << e.what() << "\n";
    return 1;
  }
  MainScene main;
  std::set<std::string> shown_groups;
  const int bad_files =
      build_folder(world, content_dir + "/scenes", true, main, shown_groups, out) +
      build_folder(world, content_dir + "/levels", false, main, shown_groups, out);
  if (bad_files > 0) return 1;
  if (!main.found) {
    out << "missing scene \"main\" in " << content_dir << "/scenes\n";
    return 1;
  }
  if (!eng::ContentLibrary(content_dir).has_scene(kFirstLevel)) {
    out << "missing level \"" << kFirstLevel << "\" in " << content_dir
        << "/levels: a first start goes there\n";
    return 1;
  }
  for (auto& root : main.roots) world.adopt(std::move(root), nullptr);
  if (check_language_tables(world, content_dir, out) > 0) return 1;

  const Provided provided(world);
  if (!provided.game_manager()) out << "the main scene has no game manager (G)\n";
  int missing = 0;
  for (const ContentName& n : names) {
    const std::string lack = provided.lack(n);
    if (lack.empty()) continue;
    out << "missing " << content_kind_name(n.kind) << " \"" << n.name << "\": " << lack << "\n";
    ++missing;
  }
  if (missing > 0) {
    out << missing << " of " << names.size() << " content names missing\n";
    return 1;
  }
  if (check_screen_groups_show_something(world, names, std::move(shown_groups), out) > 0) return 1;
  out << "content check passed: " << names.size() << " content names found\n";
  return 0;
}

}  // namespace grimstep
