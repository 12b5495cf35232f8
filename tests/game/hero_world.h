#pragma once
// A board with an armed hero: the three items carry aims built from
// templates drawn in code (four lines of cells: +x, -x, +z, -z), so tests
// can read which markers are lit and strike through them.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board_world.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/templates.h"
#include "engine/ui_widgets.h"
#include "game/actors/aim.h"
#include "game/actors/hero.h"
#include "game/fx/AnimatedUV.h"

namespace grimstep::testing {

// How a marker of an aim stands.
enum class Mark { hidden, path, target };

inline const char* mark_name(Mark m) {
  return m == Mark::hidden ? "hidden" : m == Mark::path ? "path" : "target";
}

class HeroWorld : public BoardWorld {
 protected:
  static constexpr eng::Vec3 kLines[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  // Reaches of the items' aims, as the content has them.
  static constexpr int kShotgunReach = 4;
  static constexpr int kGrenadeReach = 3;
  static constexpr int kJetpackReach = 2;

  // An aim template of four lines of `reach` cells, each cell a marker with
  // a hit area, drawn with the material "aim_main".
  aim& aim_template(const std::string& name, int reach, bool force_aim = false, bool only_empty_grid = false) {
    auto root = world.make_detached(name);
    aim* a = root->add_component<aim>();
    a->force_aim = force_aim;
    a->only_empty_grid = only_empty_grid;
    a->mainM = "aim_main";
    a->reloadM = "aim_reload";
    for (const eng::Vec3& d : kLines) {
      aim::_chain& line = a->chain.emplace_back();
      for (int k = 1; k <= reach; ++k) {
        auto cell = world.make_detached("cell");
        cell->set_local_position(d * static_cast<float>(k));
        auto* mr = cell->add_component<eng::Renderer>();
        mr->material = "aim_main";
        mr->shape = eng::Renderer::kQuad;
        auto* sc = cell->add_component<eng::SphereCollider>();
        sc->radius = 0.45f;
        aim::_chain_part& part = line.GO.emplace_back();
        part.T = cell.get();
        part.marker = cell.get();
        part.SC = sc;
        part.MR = mr;
        world.add_detached_child(root.get(), std::move(cell));
      }
    }
    world.templates().add(std::move(root));
    return *world.templates().find(name)->get_component<aim>();
  }

  // The hero of the board with an aim on each item and a jetpack flame; it
  // starts with the story's stock (two shells, nothing else) on the next frame.
  hero& armed_hero(eng::Vec3 pos) {
    hero& h = add_hero(pos);
    h.AUV_jet = world.create_object("jet_flame", h.object())->add_component<AnimatedUV>();
    h.items[0].AIM = &aim_template("shotgun_aim", kShotgunReach);
    h.items[1].AIM = &aim_template("grenade_aim", kGrenadeReach, true);
    h.items[2].AIM = &aim_template("jetpack_aim", kJetpackReach, true, true);
    return h;
  }

  // An enemy with lives; it stops aims unless `fill` says otherwise.
  obj& enemy(eng::Vec3 pos, int life, const std::function<void(obj&)>& fill = {}) {
    return place("ene", pos, [&](obj& o) {
      o.npc = -1;
      o.life = life;
      o.burnable = false;
      if (fill) fill(o);
    });
  }

  // How the k-th marker (from 1) of a line stands.
  static Mark mark(const aim& a, int line, int k) {
    const aim::_chain_part& p = a.chain[line].GO[k - 1];
    if (!p.marker->active_self()) return Mark::hidden;
    return p.SC->enabled() ? Mark::target : Mark::path;
  }
  static std::vector<Mark> marks(const aim& a, int line) {
    std::vector<Mark> out;
    for (size_t k = 1; k <= a.chain[line].GO.size(); ++k) out.push_back(mark(a, line, static_cast<int>(k)));
    return out;
  }

  // The screen tap on a cell that the game screen's tap area reports.
  void tap_cell(eng::Vec3 cell) {
    world.input().pointer_event(cam->world_to_screen(cell), true);
    js->_press_real();
    step();
    world.input().pointer_event(cam->world_to_screen(cell), false);
  }

  // A HUD icon as the game screen has them: the button, its counter text,
  // and under the counter the highlight and the power-up badge with its text.
  struct Icon {
    eng::Button* button;
    eng::Text* counter;
    eng::Image* highlight;
    eng::Text* power_up;
  };
  Icon hud_icon(const std::string& name) {
    eng::Object* icon = world.create_object(name);
    eng::Object* label = world.create_object("counter", icon);
    eng::Object* highlight = world.create_object("highlight", label);
    eng::Object* badge = world.create_object("badge", label);
    eng::Object* power_up = world.create_object("power_up", badge);
    return {icon->add_component<eng::Button>(), label->add_component<eng::Text>(),
            highlight->add_component<eng::Image>(), power_up->add_component<eng::Text>()};
  }
};

inline void PrintTo(Mark m, std::ostream* os) { *os << mark_name(m); }

}  // namespace grimstep::testing
