#pragma once
// A board with the game's real object templates loaded, for tests that play
// enemies through whole turns: enemies are created from their templates by
// name, as the daily blocks and the bosses create them.

#include <functional>
#include <string>

#include "engine/content_loader.h"
#include "engine/object.h"
#include "game/actors/aim.h"
#include "game/actors/ene.h"
#include "game/core/G.h"
#include "game/core/obj.h"
#include "board_world.h"

namespace grimstep::testing {

class EnemyBoard : public BoardWorld {
 protected:
  static constexpr int kSide = 20;

  void SetUp() override {
    make_board(kSide, kSide);
    eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(world);
  }

  // An enemy of that kind on the cell pos; `fill` adjusts it before it starts.
  ene& enemy(const std::string& kind, eng::Vec3 pos, const std::function<void(ene&, obj&)>& fill = {}) {
    eng::Object* node = game->add_obj(kind, pos);
    EXPECT_NE(node, nullptr) << "no template " << kind;
    ene& e = *node->get_component<ene>();
    if (fill) fill(e, *node->get_component<obj>());
    return e;
  }
  static obj& body(const ene& e) { return *e.object()->get_component<obj>(); }
  static eng::Vec3 cell(const ene& e) { return body(e).Vto; }

  // Makes the enemy hunt `target` as if it had spotted it just now.
  static void alarm(ene& e, const obj& target) {
    e.alarmed = ene::kAlarmTurns;
    e.target = target.object();
  }

  // A turn in which the hero (if any) stands still.
  void pass_turn() {
    game->start_turn();
    finish_queue();
  }

  obj& hero_body() { return *game->cur_level.heroO; }
};

}  // namespace grimstep::testing
