#pragma once
// A game world with the main scene's singletons (queue, steering, screens,
// player, camera, effect emitters) and an empty board, for tests that play
// turns through the real events. The board is sized by the test; things are
// placed on it with place().

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/curve.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "game/actors/hero.h"
#include "game/core/event_table.h"
#include "game/core/events.h"
#include "game/core/level.h"
#include "game/input/joystick.h"
#include "game/progress/player.h"
#include "game/ui/nui.h"
#include "game_world.h"

namespace grimstep::testing {

// A row of a table of cases: its words name the test and print the case.
struct Case {
  const char* what;
};
inline std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }

// Test names of cases: the case's words joined by underscores, then its
// place in the table. Call it with the words and the place, or pass it to
// INSTANTIATE_TEST_SUITE_P for cases that derive from Case.
struct CaseName {
  std::string operator()(std::string_view words, size_t index) const {
    std::string name;
    for (char c : words) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(index);
  }
  template <class Info>
  std::string operator()(const Info& info) const {
    return (*this)(info.param.what, info.index);
  }
};
inline constexpr CaseName case_name;

// Notes when each traced event first runs, in game seconds, and still plays
// it with its real handler; the table is restored when the tracer goes.
class EventTrace {
 public:
  struct Start {
    std::string name;
    double time;
  };

  EventTrace(eng::World& world, std::initializer_list<std::string_view> names) {
    world_ = &world;
    active() = this;
    for (event_row& row : event_table())
      for (std::string_view n : names)
        if (row.name == n) {
          saved_.push_back(row);
          originals()[std::string(n)] = row.handler;
          row.handler = [](events& ev) {
            EventTrace& trace = *active();
            if (trace.seen_.insert(ev.EV).second)
              trace.starts.push_back({ev.EV->name, trace.world_->time().time});
            originals()[ev.EV->name](ev);
          };
        }
  }
  ~EventTrace() {
    for (const event_row& old : saved_)
      for (event_row& row : event_table())
        if (row.name == old.name) row.handler = old.handler;
    originals().clear();
    active() = nullptr;
  }

  // The traced events in the order they started.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Start& s : starts) out.push_back(s.name);
    return out;
  }

  std::vector<Start> starts;

 private:
  static EventTrace*& active() {
    static EventTrace* trace = nullptr;
    return trace;
  }
  static std::map<std::string, event_handler>& originals() {
    static std::map<std::string, event_handler> handlers;
    return handlers;
  }

  eng::World* world_ = nullptr;
  std::vector<event_row> saved_;
  std::set<events::record> seen_;  // held, so that no later record reuses an address
};

class BoardWorld : public GameWorld {
 protected:
  // Effects the tests count; each gets an emitter that keeps its particles.
  static constexpr const char* kEffects[] = {"blue_alarm", "bang",        "bang_small", "bang_trail",
                                             "bang_glow",  "bang_wave",   "burning",    "burning_glow",
                                             "red_alarm",  "arrow_sign", "hero_shoot", "hero_shoot2",
                                             "glow",       "dead_effect", "gilz",      "dust_floor",
                                             "add_grenade", "add_jetpack", "add_shotgun", "add_health",
                                             "add_coin",   "add_plus",    "add_shotgun_powerUP",
                                             "add_grenade_powerUP", "add_jetpack_powerUP"};

  // A board of width by depth cells with nothing on it.
  void make_board(int width, int depth) {
    queue = &make<events>("events", {});
    js = &make<joystick>("joystick", {});
    ui = &make<nui>("nui", {});
    pl = &make<player>("player", {}, [](player& p) {
      p.start_from_first_lvl = false;
      p.first_ask_control = true;
    });
    cam_root = world.create_object("cam_root");
    cam = &make<eng::Camera>("cam", {0, 25, 0}, {}, cam_root);
    eng::Object* pool = world.create_object("effects");
    for (const char* name : kEffects) {
      auto* e = world.create_object(name, pool)->add_component<eng::ParticleEmitter>();
      e->lifetime = 1e6f;
    }
    game = &make_game([&](G& g) {
      g.shares.EV = queue;
      g.shares.JS = js;
      g.shares.NUI = ui;
      g.shares.PL = pl;
      g.shares.CamRoot = cam_root;
      g.shares.Cam = cam;
      g.effects_pool = pool;
      const eng::Curve ease = eng::Curve::linear({{0, 0}, {1, 1}});
      g.curves.phase_go = g.curves.phase_go_ene = g.curves.phase_veloc = ease;
    });
    step();  // the game starts, in the main menu
    game->resize_grid(width, depth);
    script = &make<level>("lvl", {});
    game->cur_level.lvl = script;
  }

  // A grid object named `name` on the cell pos; `fill` sets its fields (and
  // may add companions) before it is created.
  obj& place(const std::string& name, eng::Vec3 pos, const std::function<void(obj&)>& fill = {}) {
    obj& o = make<obj>(name, pos, [&](obj& x) {
      x.name = name;
      if (fill) fill(x);
    });
    o.pos2(pos);
    return o;
  }
  obj& wall(eng::Vec3 pos) {
    return place("wall", pos, [](obj& o) {
      o.moveable = false;
      o.velocable = false;
      o.life_enable = false;
      o.burnable = false;
      o.room_bound = o.room_opening_if_breakable = true;
    });
  }

  // The hero, with a loaded shotgun.
  hero& add_hero(eng::Vec3 pos) {
    obj& b = place("hero", pos, [](obj& o) {
      o.npc = 1;
      o.life = 2;
    });
    hero* h = b.object()->add_component<hero>();
    h->OBJ = &b;
    for (const char* item : {"shotgun", "grenade", "jetpack"}) h->items.emplace_back().name = item;
    h->items[0].count = 2;
    game->cur_level.heroO = &b;
    game->cur_level.heroS = h;
    game->cur_level.heroT = b.object();
    return *h;
  }

  // Shows the game screen, sets the level's flags from its lists and lets
  // everything placed so far start.
  void start_playing() {
    ui->show_group("game_level");
    step();
    game->check_XEV();
  }

  // One hero move: a fresh press of the action, played until the queue is empty.
  void play_turn(const char* action) {
    world.input().set_action(action, true);
    step();
    world.input().set_action(action, false);
    finish_queue();
  }

  // Plays frames until the queue is empty.
  void finish_queue() {
    for (int i = 0; i < 600 && !queue->EVS.empty(); ++i) step();
    ASSERT_TRUE(queue->EVS.empty()) << "still queued: " << queue->EVS.front()->name;
  }

  // Plays frames until `done` holds, at most `seconds` of game time.
  template <class Done>
  bool step_until(Done done, float seconds = 5) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      step();
    }
    return done();
  }

  size_t emitted(const char* effect) { return eng::ParticleEmitter::find(world, effect)->particles().size(); }

  events* queue = nullptr;
  joystick* js = nullptr;
  nui* ui = nullptr;
  player* pl = nullptr;
  eng::Object* cam_root = nullptr;
  eng::Camera* cam = nullptr;
  G* game = nullptr;
  level* script = nullptr;
};

}  // namespace grimstep::testing
