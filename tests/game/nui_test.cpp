// The screen manager's switching: history, going back, the delayed show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/nui.h"
#include "game_world.h"

namespace grimstep {
namespace {

using Names = std::vector<std::string>;

// Builds a nui over a root with three child groups and checks which children are active after each
// switch. SetUp makes the groups first, because the nui is handed their root while it is being
// made. The tests then call show_group, previous_group or delay_show_group and read the outcome
// through shown() and the nui's own fields.
class NuiTest : public testing::GameWorld {
 protected:
  void SetUp() override {
    root = world.create_object("groups");
    for (const char* name : {"a", "b", "c"}) world.create_object(name, root);
    ui = &make<nui>("NUI", {}, [&](nui& n) { n.nui_groups_root = root; });
  }

  // The groups that are shown, in child order.
  Names shown() const {
    Names out;
    for (size_t i = 0; i < root->child_count(); ++i)
      if (root->child(i)->active_self()) out.push_back(root->child(i)->name());
    return out;
  }

  eng::Object* root = nullptr;
  nui* ui = nullptr;
};

TEST_F(NuiTest, GroupsStartHiddenAndOneIsShownAtATime) {
  EXPECT_EQ(shown(), Names{});
  ui->show_group("a");
  ui->show_group("b");
  EXPECT_EQ(shown(), Names{"b"});
  EXPECT_EQ(ui->cur_group, "b");
  EXPECT_EQ(ui->last_group, "a");
  ui->show_group("no_such_group");
  EXPECT_EQ(shown(), Names{});
  ui->show_group("c");
  ui->show_group("");
  EXPECT_EQ(shown(), Names{});
  EXPECT_EQ(ui->history, (Names{"a", "b", "no_such_group", "c", ""}));
}

TEST_F(NuiTest, ShowingTheCurrentGroupChangesNothing) {
  ui->show_group("a");
  // Switched on behind the nui's back: applying "a" again would hide "b", so "b" staying active
  // proves the call stopped early.
  root->find_child("b")->set_active(true);
  ui->show_group("a");
  EXPECT_EQ(ui->history, Names{"a"});
  EXPECT_EQ(ui->last_group, "");
  EXPECT_EQ(shown(), (Names{"a", "b"}));  // not even re-applied
}

TEST_F(NuiTest, HistoryKeepsTheLastTenAndGoingBackWalksIt) {
  // Alternating names make each call a real switch, since showing the current group would add
  // nothing to the history.
  for (int i = 0; i < 11; ++i) ui->show_group(i % 2 ? "b" : "a");
  ASSERT_EQ(ui->history.size(), 10u);
  EXPECT_EQ(ui->history.front(), "b");  // the first "a" was dropped
  ui->history = {"a", "b", "c"};
  ui->cur_group = "c";
  ui->previous_group();
  EXPECT_EQ(ui->cur_group, "b");
  EXPECT_EQ(ui->last_group, "c");
  ui->previous_group();
  EXPECT_EQ(ui->cur_group, "a");
  EXPECT_EQ(shown(), Names{"a"});
  ui->previous_group();  // one name left: nowhere to go back to
  EXPECT_EQ(ui->cur_group, "a");
  EXPECT_EQ(ui->history, Names{"a"});
}

TEST_F(NuiTest, DelayedShowComesOnTheThirdFrameAndARepeatRestartsTheCount) {
  ui->delay_show_group("a");
  step(2);
  EXPECT_EQ(ui->cur_group, "");
  // Two frames of the first wait are already spent, so without a restart a group would appear
  // within the next two.
  ui->delay_show_group("b");
  step(2);
  EXPECT_EQ(ui->cur_group, "");
  step();
  EXPECT_EQ(ui->cur_group, "b");
  EXPECT_EQ(ui->history, Names{"b"});
  step(5);
  EXPECT_EQ(ui->history, Names{"b"});
}

}  // namespace
}  // namespace grimstep
