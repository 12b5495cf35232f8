#pragma once
// A game world with the main scene's singletons (queue, UI, player) and
// level scenes drawn in code, for tests that load levels and play them
// through frames.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/actors/hero.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "game_world.h"

namespace grimstep::testing {

// One thing of a level drawn in code.
struct Piece {
  enum Kind { grid, floor, hero_piece };
  std::string name;  // the obj's or Fobj's kind
  eng::Vec3 pos;
  Kind kind = grid;
  std::string label = "";  // the scene object's name when it differs from `name`
};

// Level scenes built from pieces: a root carrying the level script, with
// every piece under it. Counts how often each scene was built.
class CodeLevels : public eng::SceneSource {
 public:
  struct Draft {
    std::vector<Piece> pieces;
    std::function<void(level&)> script;  // sets the level script's switches
    // Runs on the detached root after the pieces are built.
    std::function<void(eng::World&, eng::Object& root)> extra;
    bool script_less = false;  // a broken scene: no level script
  };

  std::map<std::string, Draft> drafts;
  std::map<std::string, int> builds;

  bool has_scene(const std::string& name) const override { return drafts.count(name) > 0; }

  std::vector<std::unique_ptr<eng::Object>> build_scene(const std::string& name,
                                                        eng::World& world) override {
    ++builds[name];
    const Draft& d = drafts.at(name);
    auto root = world.make_detached(name + "_root");
    if (!d.script_less) {
      level* script = root->add_component<level>();
      if (d.script) d.script(*script);
    }
    for (const Piece& p : d.pieces) {
      auto o = world.make_detached(p.label.empty() ? p.name : p.label);
      o->set_local_position(p.pos);
      if (p.kind == Piece::floor) {
        o->add_component<Fobj>()->name = p.name;
      } else {
        obj* g = o->add_component<obj>();
        g->name = p.name;
        if (p.kind == Piece::hero_piece) {
          g->npc = 1;
          hero* h = o->add_component<hero>();
          h->OBJ = g;
          for (const char* item : {"shotgun", "grenade", "jetpack"}) h->items.emplace_back().name = item;
        }
      }
      world.add_detached_child(root.get(), std::move(o));
    }
    if (d.extra) d.extra(world, *root);
    std::vector<std::unique_ptr<eng::Object>> roots;
    roots.push_back(std::move(root));
    return roots;
  }
};

class LevelWorld : public GameWorld {
 protected:
  static constexpr const char* kGroups[] = {"main_menu", "game_level", "controls", "fin_level_screen",
                                            "fin_daily_screen", "rate_game_1", "helppoint",
                                            "helppoint_shop", "dead_screen"};

  LevelWorld() {
    auto source = std::make_unique<CodeLevels>();
    levels = source.get();
    world.set_scene_source(std::move(source));
    groups = world.create_object("nui_groups");
    // Each group shows and hides its own object, so tests read a group's state off it.
    for (const char* name : kGroups)
      make<nui_group>(name, {}, [](nui_group& g) { g.nui_elements.emplace_back(g.object()); }, groups);
    for (eng::Object** border : {&border_L, &border_R, &border_U, &border_D})
      *border = world.create_object("border");
    menu_water = world.create_object("menu_water");
    ev = &make<events>("EV", {});
    ui = &make<nui>("NUI", {}, [&](nui& n) { n.nui_groups_root = groups; });
    // A returning player: the first-start shortcut and the controls offer are done.
    pl = &make<player>("PL", {}, [](player& p) {
      p.start_from_first_lvl = false;
      p.first_ask_control = true;
    });
  }

  // The game manager wired to the singletons; it starts on the next frame.
  G& start_game(const std::function<void(G&)>& fill = {}) {
    game = &make_game([&](G& g) {
      g.shares.EV = ev;
      g.shares.NUI = ui;
      g.shares.PL = pl;
      g.cur_level.border_L = border_L;
      g.cur_level.border_R = border_R;
      g.cur_level.border_U = border_U;
      g.cur_level.border_D = border_D;
      g.share_objs.menu_water = menu_water;
      if (fill) fill(g);
    });
    return *game;
  }

  // Frames enough for a requested load to be prepared and started.
  void settle() { step(12); }

  bool loaded(const std::string& name) { return world.find_scene(name) != nullptr; }
  size_t level_scenes() {
    size_t n = 0;
    for (size_t i = 0; i < world.scene_count(); ++i)
      if (world.scene(i) != &world.main_scene() && !world.scene(i)->unload_pending()) ++n;
    return n;
  }
  // The scene object named `name` in the loaded level, or nullptr.
  eng::Object* piece(const std::string& name) {
    for (obj* o : world.find_all<obj>())
      if (o->object()->name() == name) return o->object();
    for (Fobj* f : world.find_all<Fobj>())
      if (f->object()->name() == name) return f->object();
    return nullptr;
  }

  CodeLevels* levels = nullptr;
  eng::Object* groups = nullptr;
  eng::Object* border_L = nullptr;
  eng::Object* border_R = nullptr;
  eng::Object* border_U = nullptr;
  eng::Object* border_D = nullptr;
  eng::Object* menu_water = nullptr;
  events* ev = nullptr;
  nui* ui = nullptr;
  player* pl = nullptr;
  G* game = nullptr;
};

}  // namespace grimstep::testing
