// The order in which the world calls component hooks, and what references
// see across destruction.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/templates.h"
#include "engine/world.h"

namespace {

using eng::Object;
using eng::Ref;
using eng::World;

// Points at the running fixture's log, and is null between tests. Null makes note() drop the line,
// so a Recorder can exist outside a fixture.
std::vector<std::string>* g_log = nullptr;

// Records every hook it receives as "<object>:<hook>".
class Recorder : public eng::Behaviour<Recorder> {
 public:
  std::string spawn_template;  // copied during the first update when set
  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_disable() override { note("disable"); }
  void on_start() override { note("start"); }
  void on_update() override {
    note("update");
    // Copies once: the name is cleared after the call, so the spawner's second update makes
    // nothing. The copy is made in the middle of the update pass, which is what puts its first
    // hooks between the spawner's update and late lines.
    if (!spawn_template.empty()) {
      world().instantiate(spawn_template, {1, 0, 2});
      spawn_template.clear();
    }
  }
  void on_late_update() override { note("late"); }
  void on_destroy() override { note("destroy"); }

 private:
  void note(const char* hook) {
    if (g_log) g_log->push_back(name() + ":" + hook);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  // The fixture's members are destroyed after TearDown, log before world because log is declared
  // later. Clearing the pointer here keeps a hook that runs during the world's destruction from
  // writing into a dead vector.
  void TearDown() override { g_log = nullptr; }
  // Hands over the lines gathered since the previous call and empties the log, so each expectation
  // covers just the steps between two calls. A call whose result is dropped serves to discard
  // setup lines.
  std::vector<std::string> take() {
    auto out = log;
    log.clear();
    return out;
  }
  World world;
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, TemplateCopiedDuringUpdateStartsInTheNextFrame) {
  // Building the template logs nothing, although it holds two Recorders: the first take() below
  // shows the spawner's lines alone. The tree is owned by tmpl until the move passes it to the
  // template store.
  auto tmpl = world.make_detached("copy");
  tmpl->add_component<Recorder>();
  world.add_detached_child(tmpl.get(), world.make_detached("copy_child"));
  tmpl->child(0)->add_component<Recorder>();
  world.templates().add(std::move(tmpl));

  Object* spawner = world.create_object("spawner");
  spawner->add_component<Recorder>()->spawn_template = "copy";
  EXPECT_EQ(take(), (Lines{"spawner:create", "spawner:enable"}));

  world.step(1 / 60.f);
  // instantiate() runs create and enable for the whole copy before it returns, parent before
  // child. The late pass of this frame comes afterwards, yet the copy gets no late hook, because
  // it has not started.
  EXPECT_EQ(take(), (Lines{"spawner:start", "spawner:update", "copy:create", "copy:enable",
                           "copy_child:create", "copy_child:enable", "spawner:late"}));
  world.step(1 / 60.f);
  // Hooks run in passes over all components: every start, then every update, then every late
  // update. The copy's two starts therefore come before the update of the spawner, which is older.
  EXPECT_EQ(take(), (Lines{"copy:start", "copy_child:start", "spawner:update", "copy:update",
                           "copy_child:update", "spawner:late", "copy:late", "copy_child:late"}));
  // Templates themselves never come alive.
  EXPECT_FALSE(world.templates().find("copy")->active_in_hierarchy());
}

TEST_F(LifecycleTest, ReferenceReadsGoneAfterTheFrameEndsAndListsDropIt) {
  Object* a = world.create_object("a");
  Object* b = world.create_object("b");
  Recorder* ra = a->add_component<Recorder>();
  std::vector<Ref<Object>> list{Ref<Object>(a), Ref<Object>(b)};
  Ref<Recorder> comp(ra);
  world.step(1 / 60.f);
  take();

  world.destroy(a);
  // destroy() only marks the object. The component stays reachable for the rest of the frame, and
  // the next step() runs its last hooks and makes references to it read as gone.
  EXPECT_TRUE(comp) << "still there until the frame ends";
  EXPECT_TRUE(a->destroy_pending());
  world.step(1 / 60.f);
  EXPECT_EQ(take(), (Lines{"a:disable", "a:destroy"})) << "no update once destroy is pending";
  EXPECT_TRUE(comp.gone());
  EXPECT_TRUE(list[0].gone());
  // Removes the entries that read as gone and keeps the others: of {a, b} only b is left. The Ref
  // to a stayed in the list as a gone entry until this call.
  eng::drop_gone(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].get(), b);
  EXPECT_EQ(world.find_first<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItStartedNeverStarts) {
  // Made and destroyed between two frames: a start would let it make things
  // under a parent that is going.
  Object* parent = world.create_object("parent");
  world.create_object("child", parent)->add_component<Recorder>();
  take();
  // Destroying the parent takes the child with it. The child was enabled on creation, so it still
  // gets disable and destroy; the start it was waiting for is dropped, and so is its first update.
  world.destroy(parent);
  world.step(1 / 60.f);
  EXPECT_EQ(take(), (Lines{"child:disable", "child:destroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
  Object* parent = world.create_object("parent");
  Object* child = world.create_object("child", parent);
  Recorder* rc = child->add_component<Recorder>();
  world.step(1 / 60.f);
  take();

  // Activation hooks run inside set_active(), with no step() needed. The child's own flag stays
  // true; what changes is the combined state, which also depends on its ancestors.
  parent->set_active(false);
  EXPECT_EQ(take(), (Lines{"child:disable"}));
  EXPECT_TRUE(child->active_self());
  EXPECT_FALSE(child->active_in_hierarchy());
  EXPECT_FALSE(rc->active_and_enabled());
  world.step(1 / 60.f);
  EXPECT_EQ(take(), Lines{}) << "disabled components get no updates";

  // The component is switched off while its parent is inactive, so it is already disabled and no
  // second disable is logged. Enable needs both conditions, an active hierarchy and the
  // component's own flag, and is logged only when the later of the two comes true.
  rc->set_enabled(false);
  parent->set_active(true);
  EXPECT_EQ(take(), Lines{}) << "a component switched off stays off";
  rc->set_enabled(true);
  EXPECT_EQ(take(), (Lines{"child:enable"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
  auto detached = world.make_detached("late");
  // Must come before adopt(): an object that enters the world active would get create and enable
  // at once. Inactive, it passes through adoption and a whole frame without a single hook, and
  // create waits for set_active(true).
  detached->set_active(false);
  detached->add_component<Recorder>();
  Object* o = world.adopt(std::move(detached), nullptr);
  world.step(1 / 60.f);
  EXPECT_EQ(take(), Lines{});
  o->set_active(true);
  EXPECT_EQ(take(), (Lines{"late:create", "late:enable"}));
  world.step(1 / 60.f);
  EXPECT_EQ(take(), (Lines{"late:start", "late:update", "late:late"}));
}

// A scene source made in code: one root with a recorder.
class CodeScenes : public eng::SceneSource {
 public:
  bool has_scene(const std::string& name) const override { return name == "lvl_1"; }
  // Returns detached roots and gives their ownership to the caller. The name goes into the root's
  // name, so "lvl_1" yields "lvl_1_root", the prefix expected in the log below.
  std::vector<std::unique_ptr<Object>> build_scene(const std::string& name, World& w) override {
    std::vector<std::unique_ptr<Object>> roots;
    roots.push_back(w.make_detached(name + "_root"));
    roots.back()->add_component<Recorder>();
    return roots;
  }
};

TEST_F(LifecycleTest, SceneRequestedInAFrameIsFindableFromTheNextFrame) {
  world.set_scene_source(std::make_unique<CodeScenes>());
  EXPECT_FALSE(world.can_load_scene("lvl_9"));
  // A scene the source does not know is refused at the call, with false, and not later when the
  // load would take place.
  EXPECT_FALSE(world.load_scene_additive("lvl_9"));

  // The request is made from inside a frame, by a component.
  class Loader : public eng::Behaviour<Loader> {
   public:
    void on_update() override {
      // The flag limits this to one request; without it each later frame would ask for the scene
      // again.
      if (!done) world().load_scene_additive("lvl_1");
      done = true;
    }
    bool done = false;
  };
  world.create_object("loader")->add_component<Loader>();
  world.step(1 / 60.f);  // frame 1: the loader starts and makes the request
  EXPECT_EQ(world.find_scene("lvl_1"), nullptr);
  EXPECT_EQ(world.find_first<Recorder>(), nullptr);
  world.step(1 / 60.f);  // frame 2
  ASSERT_NE(world.find_scene("lvl_1"), nullptr);
  EXPECT_NE(world.find_first<Recorder>(), nullptr);
  // Discards the hooks logged while the scene came up, so the next take() shows only what
  // unloading causes.
  take();

  world.unload_scene("lvl_1");
  // The scene's name is gone as soon as unload_scene() returns, but its objects go the way of
  // destroy(): their disable and destroy hooks wait for the next step().
  EXPECT_EQ(world.find_scene("lvl_1"), nullptr);
  world.step(1 / 60.f);
  EXPECT_EQ(take(), (Lines{"lvl_1_root:disable", "lvl_1_root:destroy"}));
  // One scene is still counted after "lvl_1" has gone, so the count does not drop to zero here.
  EXPECT_EQ(world.scene_count(), 1u);
}

// Reads its sibling while the whole object goes.
class SiblingReader : public eng::Behaviour<SiblingReader> {
 public:
  Ref<Recorder> sibling;
  // The result leaves through a pointer because the component itself no longer exists when the
  // test looks. The bool must outlive the step() that runs on_destroy().
  bool* seen_out = nullptr;
  void on_destroy() override {
    if (seen_out) *seen_out = static_cast<bool>(sibling);
  }
};

TEST_F(LifecycleTest, ComponentsOfADestroyedObjectReadEachOtherInTheirDestroyHooks) {
  Object* o = world.create_object("pair");
  // Added first, so that its destroy hook has already run when the reader's hook looks at it. In
  // the other order the test would prove nothing.
  Recorder* first = o->add_component<Recorder>();
  SiblingReader* second = o->add_component<SiblingReader>();
  bool seen = false;
  second->sibling = Ref<Recorder>(first);
  second->seen_out = &seen;
  Ref<Recorder> after(first);
  world.step(1 / 60.f);
  world.destroy(o);
  world.step(1 / 60.f);
  EXPECT_TRUE(seen) << "the sibling destroyed first still reads as there";
  EXPECT_TRUE(after.gone());
}

// A component whose reference field points inside its own tree.
class Pointer : public eng::Behaviour<Pointer> {
 public:
  Ref<Object> target;
  Ref<Pointer> peer;
  int value = 0;
  static void reflect(eng::Reflector<Pointer>& r) {
    r.field("target", &Pointer::target).field("peer", &Pointer::peer).field("value", &Pointer::value);
  }
};

TEST_F(LifecycleTest, CopiesRedirectInternalReferencesAndKeepOutsideOnes) {
  world.types().add<Pointer>("Pointer");
  Object* outside = world.create_object("outside");
  auto tmpl = world.make_detached("t");
  auto* p = tmpl->add_component<Pointer>();
  world.add_detached_child(tmpl.get(), world.make_detached("inner"));
  auto* q = tmpl->child(0)->add_component<Pointer>();
  // Two references stay inside the template, one to an object and one to a component, and the
  // third leaves it. A copy must redirect the first two to its own parts and keep the third as it
  // is.
  p->target = Ref<Object>(tmpl->child(0));
  p->peer = Ref<Pointer>(q);
  q->target = Ref<Object>(outside);
  p->value = 7;
  world.templates().add(std::move(tmpl));

  Object* a = world.instantiate("t", {3, 0, 4});
  Object* b = world.instantiate("t", {5, 0, 6});
  ASSERT_TRUE(a && b);
  auto* pa = a->get_component<Pointer>();
  EXPECT_EQ(pa->target.get(), a->child(0));
  EXPECT_EQ(pa->peer.get(), a->child(0)->get_component<Pointer>());
  EXPECT_EQ(a->child(0)->get_component<Pointer>()->target.get(), outside);
  EXPECT_EQ(a->position(), (eng::Vec3{3, 0, 4}));
  // Writes to one copy after both exist: b still holds the template's 7, so the value is not
  // shared.
  pa->value = 9;
  EXPECT_EQ(b->get_component<Pointer>()->value, 7) << "copies have independent state";
  EXPECT_EQ(world.instantiate("missing", {}), nullptr);
}

TEST(Transform, WorldPositionFollowsParentsRotationAndScale) {
  World world;
  Object* parent = world.create_object("p");
  parent->set_local_position({10, 0, 0});
  parent->set_local_rotation({0, 90, 0});
  parent->set_local_scale({2, 2, 2});
  Object* child = world.create_object("c", parent);
  child->set_local_position({1, 0, 0});
  // The child's offset is scaled, then turned, then moved: (1,0,0) becomes (2,0,0), a turn of 90
  // degrees about y makes it (0,0,-2), and the parent's position gives (10,0,-2).
  eng::Vec3 w = child->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.z, -2, 1e-5);
  child->set_position({4, 1, 3});
  EXPECT_NEAR(child->position().x, 4, 1e-5);
  EXPECT_NEAR(child->position().y, 1, 1e-5);
  EXPECT_NEAR(child->position().z, 3, 1e-5);
  // With true the world position is kept, so the local position is rewritten to match: with no
  // parent both are (4,1,3).
  child->set_parent(nullptr, true);
  EXPECT_NEAR(child->local_position().x, 4, 1e-5);
}

// World positions are kept between reads, so every change above an object
// must reach it: each case reads a position before its change and after it.
TEST(Transform, AKeptWorldPositionFollowsEveryChangeAboveIt) {
  struct Tree {
    Object* root;
    Object* mid;
    Object* leaf;
    Object* other;
  };
  struct Case {
    const char* change;
    // Makes the change; the object whose position is then read.
    std::function<Object*(World&, const Tree&)> apply;
    eng::Vec3 expected;
  };
  const Case cases[] = {
      {"the root moves",
       [](World&, const Tree& t) {
         t.root->set_local_position({20, 0, 0});
         return t.leaf;
       },
       {21, 0, 1}},
      {"the root turns",
       [](World&, const Tree& t) {
         // The turn acts on the offset from the root: (1,0,1) becomes (1,0,-1), and adding
         // (10,0,0) gives (11,0,-1).
         t.root->set_local_rotation({0, 90, 0});
         return t.leaf;
       },
       {11, 0, -1}},
      {"the middle grows",
       [](World&, const Tree& t) {
         t.mid->set_local_scale({2, 2, 2});
         return t.leaf;
       },
       {11, 0, 2}},
      {"the middle is placed in the world",
       [](World&, const Tree& t) {
         t.mid->set_position({});
         return t.leaf;
       },
       {0, 0, 1}},
      {"the middle changes parent",
       [](World&, const Tree& t) {
         // Without the second argument the local position is kept, so the leaf moves with its new
         // ancestor: (0,5,0) + (1,0,0) + (0,0,1) = (1,5,1).
         t.mid->set_parent(t.other);
         return t.leaf;
       },
       {1, 5, 1}},
      {"the leaf becomes a root",
       [](World&, const Tree& t) {
         t.leaf->set_parent(nullptr);
         return t.leaf;
       },
       {0, 0, 1}},
      {"a tree read while detached is adopted",
       [](World& world, const Tree& t) {
         auto top = world.make_detached("top");
         top->set_local_position({0, 0, 2});
         auto below = world.make_detached("below");
         below->set_local_position({0, 0, 1});
         Object* read = below.get();
         // Reading before each attachment matters: the value goes from (0,0,1) to (0,0,3) under
         // top, then to (10,0,3) under the root, and a kept value from either earlier stage would
         // fail.
         EXPECT_EQ(read->position(), (eng::Vec3{0, 0, 1}));
         world.add_detached_child(top.get(), std::move(below));
         EXPECT_EQ(read->position(), (eng::Vec3{0, 0, 3}));
         world.adopt(std::move(top), t.root);
         return read;
       },
       {10, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    World world;
    Tree t;
    t.root = world.create_object("root");
    t.root->set_local_position({10, 0, 0});
    t.mid = world.create_object("mid", t.root);
    t.mid->set_local_position({1, 0, 0});
    t.leaf = world.create_object("leaf", t.mid);
    t.leaf->set_local_position({0, 0, 1});
    t.other = world.create_object("other");
    t.other->set_local_position({0, 5, 0});
    // This read makes the world keep a position before the change; without it a missed update
    // could go unnoticed. The local positions add up: 10 + 1 on x and 1 on z.
    ASSERT_EQ(t.leaf->position(), (eng::Vec3{11, 0, 1}));
    const eng::Vec3 w = c.apply(world, t)->position();
    EXPECT_NEAR(w.x, c.expected.x, 1e-5);
    EXPECT_NEAR(w.y, c.expected.y, 1e-5);
    EXPECT_NEAR(w.z, c.expected.z, 1e-5);
  }
}

}  // namespace
