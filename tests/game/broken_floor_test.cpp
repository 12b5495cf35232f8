// Broken floor behind a checkpoint: a restart from the checkpoint leaves a
// hole, made from the game's own "hole" template, wherever broken floor lay
// behind it, and the new holes join each other.

#include "game/objects/broken_floor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content_loader.h"
#include "game/core/check_point.h"
#include "game/objects/hole.h"
#include "level_world.h"

namespace grimstep {
namespace {

using eng::Vec3;
using testing::LevelWorld;
using testing::Piece;

class BrokenFloorTest : public LevelWorld {
 protected:
  BrokenFloorTest() { eng::ContentLibrary(GRIMSTEP_DATA_DIR).load_templates(world); }

  // The look a hole shows: the index of its one active variant.
  static int look(const hole& h) {
    int shown = -1;
    for (size_t i = 0; i < h.holes.size(); ++i)
      if (h.holes[i] && h.holes[i]->active_self()) shown = shown < 0 ? static_cast<int>(i) : -2;
    return shown;
  }
};

TEST_F(BrokenFloorTest, ARestartFromTheCheckpointLeavesHolesWhereBrokenFloorLayBehindIt) {
  levels->drafts["lvl_1"].pieces = {
      {"wall", {0, 0, 0}},
      {"hero", {1, 0, 1}, Piece::hero_piece},
      {"checkpoint", {4, 0, 1}, Piece::floor},
      {"broken_place", {6, 0, 1}, Piece::floor, "slab_a"},
      {"broken_place", {7, 0, 1}, Piece::floor, "slab_b"},
      {"broken_place", {8, 0, 3}, Piece::floor, "slab_ahead"},
  };
  levels->drafts["lvl_1"].extra = [](eng::World&, eng::Object& root) {
    for (const char* slab : {"slab_a", "slab_b", "slab_ahead"})
      root.find_child(slab)->add_component<broken_floor>();
    eng::Object* tile = root.find_child("checkpoint");
    Fobj* f = tile->get_component<Fobj>();
    f->is_checkpoint = tile->add_component<check_point>();
    for (const char* behind : {"slab_a", "slab_b"})
      f->Targets.emplace_back(root.find_child(behind));
  };
  start_game();
  step();
  game->load_level("lvl_1");
  settle();
  pl->use_checkpoint = true;
  pl->checkpoint = {4, 0, 1};
  game->load_level("");
  settle();

  const obj* a = game->get_obj({6, 0, 1});
  const obj* b = game->get_obj({7, 0, 1});
  ASSERT_TRUE(a && a->is_hole);
  ASSERT_TRUE(b && b->is_hole);
  EXPECT_EQ(a->name, "hole");
  EXPECT_EQ(look(*a->is_hole), 12);  // open towards its neighbour on the right
  EXPECT_EQ(look(*b->is_hole), 14);  // and that one towards it
  EXPECT_FALSE(eng::contains(game->cur_level.OBJS, a));
  EXPECT_EQ(game->cur_level.HOLES.size(), 2u);
  EXPECT_EQ(piece("slab_a"), nullptr);
  EXPECT_EQ(piece("slab_b"), nullptr);
  EXPECT_NE(piece("slab_ahead"), nullptr);  // not behind the checkpoint
  EXPECT_EQ(game->get_obj({8, 0, 3}), nullptr);
}

}  // namespace
}  // namespace grimstep
