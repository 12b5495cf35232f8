// Speed of the object model: a frame of many components, template copies,
// reference checks.

#include <benchmark/benchmark.h>

#include "engine/templates.h"
#include "engine/world.h"

namespace {

class Spinner : public eng::Behaviour<Spinner> {
 public:
  float angle = 0;
  void on_update() override { angle += world().time().delta * 90.0f; }
};

class Mover : public eng::Behaviour<Mover> {
 public:
  void on_update() override {
    eng::Vec3 p = object()->local_position();
    p.x += world().time().delta;
    object()->set_local_position(p);
  }
};

class Watcher : public eng::Behaviour<Watcher> {
 public:
  eng::Ref<eng::Object> target;
  int seen = 0;
  // Converting the reference to bool is the check being exercised, once a frame for each watcher.
  void on_late_update() override { seen += target ? 1 : 0; }
};

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
  eng::World world;
  eng::Object* first = nullptr;
  for (int i = 0; i < 1000; ++i) {
    eng::Object* o = world.create_object("o");
    o->add_component<Spinner>();
    o->add_component<Mover>();
    // Every object watches the first one; the first has no predecessor and watches itself.
    o->add_component<Watcher>()->target = eng::Ref<eng::Object>(first ? first : o);
    if (!first) first = o;
  }
  // One untimed step keeps the work of the first frame out of the measurement.
  world.step(1 / 60.f);
  for (auto _ : state) world.step(1 / 60.f);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

// Ten nodes are the root and nine children. The tree is complete before the root is moved into the
// templates, since `root` is null afterwards.
void BM_CopyTenNodeTemplate(benchmark::State& state) {
  eng::World world;
  auto root = world.make_detached("enemy");
  root->add_component<Spinner>();
  for (int i = 0; i < 9; ++i) {
    auto child = world.make_detached("part");
    child->add_component<Mover>();
    world.add_detached_child(root.get(), std::move(child));
  }
  world.templates().add(std::move(root));
  int n = 0;
  for (auto _ : state) {
    eng::Object* copy = world.instantiate("enemy", {1, 0, 1});
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Stepping only at every 256th copy keeps destroyed objects from piling up without a step for
    // each copy. Both the step and the destroy run with the timer paused, so only instantiate is
    // measured.
    if (++n % 256 == 0) world.step(1 / 60.f);  // frees what was destroyed
    world.destroy(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyTenNodeTemplate)->Unit(benchmark::kMicrosecond);

void BM_ReferenceCheck(benchmark::State& state) {
  eng::World world;
  eng::Ref<eng::Object> ref(world.create_object("x"));
  for (auto _ : state) {
    bool alive = static_cast<bool>(ref);
    // Makes the result count as used, so the compiler cannot drop the check.
    benchmark::DoNotOptimize(alive);
  }
}
BENCHMARK(BM_ReferenceCheck);

}  // namespace
