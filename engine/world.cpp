/*
 * Owns the scenes, their object trees and the shared services, and drives component life cycles
 * frame by frame. Trees are built detached; adopt then links them into a scene and enters their
 * components in one flat list, and refresh_component runs the create and enable hooks. step loads
 * requested scenes, runs queued starts, then updates and late updates, and last deletes what was
 * marked for destruction. Deferring deletion lets a frame's hooks go on using marked objects.
 * Removed components leave null slots in the flat list, which the loops skip until it is
 * compacted.
 */
#include "engine/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/analytics_log.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/kv_store.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/templates.h"

namespace eng {

namespace {
// Destruction callbacks may destroy more things; this bounds the rounds.
constexpr int kMaxFlushRounds = 64;

// Pairs originals with their copies. A pointer without a pair maps to itself, so references to
// things outside the cloned tree keep their target.
class CloneMap : public RefRemap {
 public:
  void add(Tracked* from, Tracked* to) { map_[from] = to; }
  Tracked* map(Tracked* original) const override {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  std::unordered_map<Tracked*, Tracked*> map_;
};

// Copies parents before children and records each pair in the map. References are not remapped
// here, because they may point at a part of the tree that is not copied yet.
std::unique_ptr<Object> clone_tree(const Object& src, World& world, CloneMap& map,
                                   std::vector<Component*>& copies) {
  auto copy = world.make_detached(src.name());
  map.add(const_cast<Object*>(&src), copy.get());
  copy->set_local_position(src.local_position());
  copy->set_local_rotation(src.local_rotation());
  copy->set_local_scale(src.local_scale());
  copy->set_active(src.active_self());
  for (size_t i = 0; i < src.component_count(); ++i) {
    Component* c = src.component(i);
    if (c->destroy_pending()) continue;
    Component* cc = copy->attach(c->clone());
    map.add(c, cc);
    copies.push_back(cc);
  }
  for (size_t i = 0; i < src.child_count(); ++i) {
    const Object* ch = src.child(i);
    if (ch->destroy_pending()) continue;
    world.add_detached_child(copy.get(), clone_tree(*ch, world, map, copies));
  }
  return copy;
}
}  // namespace

World::World()
    : input_(std::make_unique<InputState>()),
      random_(std::make_unique<Random>()),
      cosmetic_random_(std::make_unique<Random>()),
      clock_(std::make_unique<Clock>()),
      log_(std::make_unique<Log>()),
      screen_(std::make_unique<Screen>()),
      app_(std::make_unique<AppInfo>()),
      materials_(std::make_unique<MaterialLibrary>()),
      audio_(std::make_unique<AudioLibrary>()),
      types_(std::make_unique<TypeRegistry>()),
      templates_(std::make_unique<TemplateLibrary>()) {
  app_->version = build_version();
  // This first scene is permanent: unload_scene refuses it and flush_destroyed starts erasing
  // after it.
  scenes_.push_back(std::make_unique<Scene>("main"));
}

World::~World() {
  // Scenes go first: their components may still reach the services.
  for (auto& s : scenes_)
    for (auto& r : s->roots_) destroy_now(r.get());
  flush_destroyed();
  scenes_.clear();
}

void World::set_clock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
void World::set_store(std::unique_ptr<KvStore> s) { store_ = std::move(s); }
void World::set_analytics(std::unique_ptr<AnalyticsLog> log) { analytics_ = std::move(log); }
void World::set_scene_source(std::unique_ptr<SceneSource> s) { source_ = std::move(s); }

std::unique_ptr<Object> World::make_detached(std::string name) {
  return std::make_unique<Object>(this, std::move(name));
}

// Links the child only; registration waits until adopt takes the whole tree.
void World::add_detached_child(Object* parent, std::unique_ptr<Object> child) {
  child->parent_ = parent;
  child->transform_changed();
  parent->children_.push_back(std::move(child));
}

// A parent decides the scene, so the scene argument counts only for roots. With neither, the
// object lands in the main scene.
Object* World::adopt(std::unique_ptr<Object> root, Object* parent, Scene* scene) {
  Object* raw = root.get();
  Scene* target = parent ? parent->scene_ : (scene ? scene : &main_scene());
  raw->parent_ = parent;
  raw->transform_changed();
  if (parent)
    parent->children_.push_back(std::move(root));
  else
    target->roots_.push_back(std::move(root));
  // Linking comes first because registering can already run on_create and on_enable, which may
  // look up the parent.
  register_tree(raw, target);
  raw->refresh_active(parent ? parent->active_in_hierarchy_ : true);
  return raw;
}

void World::register_tree(Object* o, Scene* s) {
  o->scene_ = s;
  for (auto& c : o->components_)
    if (!c->registered_) on_component_attached(c.get());
  for (auto& ch : o->children_) register_tree(ch.get(), s);
}

void World::move_to_scene(Object* o, Scene* s) {
  o->scene_ = s;
  for (auto& ch : o->children_) move_to_scene(ch.get(), s);
}

void World::on_component_attached(Component* c) {
  c->registered_ = true;
  // The remembered index lets release_component clear the slot without a search.
  c->world_index_ = components_.size();
  components_.push_back(c);
  ++live_count_;
  refresh_component(c);
}

// Brings a component's hooks in line with its enabled flag and its object's activity. on_create
// runs once, when the object is first active, even if the component is disabled. The enable and
// disable hooks run only when the live state changes.
void World::refresh_component(Component* c) {
  if (!c->registered_ || c->destroy_pending_) return;
  Object* o = c->object_;
  if (o->active_in_hierarchy_ && !c->created_) {
    c->created_ = true;
    c->on_create();
  }
  // Worked out after on_create, since that hook may disable or destroy the component.
  bool live = c->enabled_ && o->active_in_hierarchy_ && !c->destroy_pending_;
  if (live == c->live_enabled_) return;
  c->live_enabled_ = live;
  if (live) {
    c->on_enable();
    // on_start is queued for run_starts, and the flag keeps a component toggled several times from
    // being queued twice.
    if (!c->started_ && !c->in_start_queue_) {
      c->in_start_queue_ = true;
      start_queue_.push_back(c);
    }
  } else {
    c->on_disable();
  }
}

Object* World::create_object(std::string name, Object* parent) {
  return adopt(make_detached(std::move(name)), parent);
}

std::unique_ptr<Object> World::clone_detached(const Object& source) {
  CloneMap map;
  std::vector<Component*> copies;
  auto copy = clone_tree(source, *this, map, copies);
  // Remapping waits for the complete tree, so references both up and down it find their copies.
  for (Component* c : copies)
    if (const TypeInfo* ti = c->type_info()) ti->remap(c->self_ptr(), map);
  return copy;
}

Object* World::instantiate(const Object& source, Vec3 world_pos, Object* parent) {
  auto copy = clone_detached(source);
  // Set before adoption, so the creation hooks already see the object in place.
  copy->set_local_position(parent ? parent->inverse_transform_point(world_pos) : world_pos);
  return adopt(std::move(copy), parent);
}

Object* World::instantiate(const std::string& template_name, Vec3 world_pos, Object* parent) {
  const Object* t = templates_->find(template_name);
  return t ? instantiate(*t, world_pos, parent) : nullptr;
}

// Marks the whole subtree at once, which stops its updates within the current frame, but queues
// only the top object. The flag makes repeated calls do nothing.
void World::destroy(Object* o) {
  if (!o || o->destroy_pending_ || o->is_template_) return;
  if (!o->scene_) return;  // detached trees are owned by whoever holds them
  std::vector<Object*> stack{o};
  while (!stack.empty()) {
    Object* cur = stack.back();
    stack.pop_back();
    cur->destroy_pending_ = true;
    for (auto& ch : cur->children_) stack.push_back(ch.get());
  }
  destroy_objects_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->destroy_pending_ || !c->object_ || !c->object_->scene_) return;
  c->destroy_pending_ = true;
  destroy_components_.push_back(c);
}

bool World::can_load_scene(const std::string& name) const {
  return source_ && source_->has_scene(name);
}

// Only queues the name: true means that the source knows the scene, not that it is loaded.
bool World::load_scene_additive(const std::string& name) {
  if (!can_load_scene(name)) return false;
  pending_loads_.push_back(name);
  return true;
}

void World::unload_scene(const std::string& name) {
  Scene* s = find_scene(name);
  if (!s || s == scenes_.front().get()) return;
  // Hides the scene from find_scene at once; flush_destroyed erases it when its last root is gone.
  s->unload_pending_ = true;
  for (auto& r : s->roots_) destroy(r.get());
}

Scene* World::find_scene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name() == name && !s->unload_pending_) return s.get();
  return nullptr;
}

bool World::eligible_for_find(const Component* c, bool include_inactive) {
  if (c->destroy_pending_) return false;
  return include_inactive || c->object_->active_in_hierarchy_;
}

void World::complete_scene_loads() {
  std::vector<std::string> names;
  // Swapped out first, so a load requested by a hook during this loop waits for the next step.
  names.swap(pending_loads_);
  for (auto& name : names) {
    auto roots = source_->build_scene(name, *this);
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene* s = scenes_.back().get();
    for (auto& r : roots) adopt(std::move(r), nullptr, s);
  }
}

void World::run_starts() {
  std::vector<Component*> queue;
  queue.swap(start_queue_);
  for (Component* c : queue) {
    if (!c) continue;
    c->in_start_queue_ = false;
    // A component disabled before its start is dropped here; refresh_component queues it again
    // when it is next enabled.
    if (c->started_ || !c->live_enabled_ || c->destroy_pending_ || c->object_->destroy_pending_) continue;
    c->started_ = true;
    c->on_start();
  }
}

namespace {
// Things whose destruction is pending get no more updates.
bool runnable(const Component* c) {
  return c && c->live_enabled() && c->started() && !c->destroy_pending() &&
         !c->object()->destroy_pending();
}
}  // namespace

void World::step(float unscaled_dt) {
  time_.frame++;
  time_.unscaled_delta = unscaled_dt;
  // With unscaled_dt 0.02 and scale 0.5, time advances by 0.01 and unscaled_time by 0.02.
  time_.delta = unscaled_dt * time_.scale;
  time_.time += time_.delta;
  time_.unscaled_time += unscaled_dt;

  // Loads precede starts, so a new scene's components can start and update in this same step.
  complete_scene_loads();
  run_starts();
  const size_t n = components_.size();  // things made this frame wait for the next
  for (size_t i = 0; i < n; ++i) {
    // Read by index because a hook may add components and make the vector reallocate.
    Component* c = components_[i];
    if (runnable(c)) c->on_update();
  }
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (runnable(c)) c->on_late_update();
  }
  // Runs after both loops, as it frees components and may renumber the list they index.
  flush_destroyed();
  input_->end_frame();
}

void World::set_focus(bool has_focus) {
  focus_ = has_focus;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_enabled_ && !c->destroy_pending_) c->on_focus(has_focus);
  }
}

void World::destroy_component_now(Component* c) {
  run_destroy_hooks(c);
  release_component(c);
}

void World::run_destroy_hooks(Component* c) {
  if (c->live_enabled_) {
    c->live_enabled_ = false;
    c->on_disable();
  }
  // A component whose object was never active had no on_create, so it gets no on_destroy either.
  if (c->created_) c->on_destroy();
}

void World::release_component(Component* c) {
  c->mark_gone();
  if (c->registered_) {
    // Nulled rather than erased, so the other components' indices stay right.
    components_[c->world_index_] = nullptr;
    --live_count_;
    ++removed_count_;
  }
  if (c->in_start_queue_) std::replace(start_queue_.begin(), start_queue_.end(), c, static_cast<Component*>(nullptr));
}

// Children go first, so their hooks run before the parent's. Nothing is freed here; the caller
// drops the owning pointers afterwards.
void World::destroy_now(Object* o) {
  for (auto& ch : o->children_) destroy_now(ch.get());
  // Every hook of the object runs before any of its components reads as
  // gone, so a component's on_destroy can still read its siblings.
  for (auto& c : o->components_) {
    c->destroy_pending_ = true;
    run_destroy_hooks(c.get());
  }
  for (auto& c : o->components_) release_component(c.get());
  o->destroy_pending_ = true;
  o->mark_gone();
}

// Works in rounds because hooks may queue more. Each round swaps the queues into locals, and
// requests left after the last round stay queued for the next flush.
void World::flush_destroyed() {
  for (int round = 0; round < kMaxFlushRounds; ++round) {
    if (destroy_components_.empty() && destroy_objects_.empty()) break;
    std::vector<Component*> comps;
    comps.swap(destroy_components_);
    for (Component* c : comps) {
      if (c->object_->destroy_pending_) continue;  // goes with its object below
      destroy_component_now(c);
      auto& list = c->object_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
    }
    std::vector<Object*> objs;
    objs.swap(destroy_objects_);
    // Only the topmost of each destroyed subtree: its descendants go with it.
    std::vector<Object*> tops;
    // If a parent and its child were both queued, in either order, only the parent is kept;
    // otherwise the child would be destroyed twice.
    for (Object* o : objs) {
      bool covered = false;
      for (Object* p = o->parent_; p && !covered; p = p->parent_)
        covered = p->destroy_pending_ && std::find(objs.begin(), objs.end(), p) != objs.end();
      if (!covered) tops.push_back(o);
    }
    for (Object* o : tops) destroy_now(o);
    // Freeing waits until the hooks of all the trees have run, so one tree's hooks can still read
    // another.
    for (Object* o : tops) {
      std::unique_ptr<Object> owned;
      o->detach_from_parent(owned);
    }
  }
  scenes_.erase(std::remove_if(scenes_.begin() + 1, scenes_.end(),
                               [](auto& s) { return s->unload_pending_ && s->roots_.empty(); }),
                scenes_.end());
  // Compacting needs more than 256 holes that fill over half the list: 300 holes in 500 slots
  // qualify, 300 in 700 do not.
  if (removed_count_ > 256 && removed_count_ * 2 > components_.size()) compact_components();
}

// The write position never passes the read position, so entries move down in place and keep their
// update order.
void World::compact_components() {
  size_t out = 0;
  for (Component* c : components_) {
    if (!c) continue;
    c->world_index_ = out;
    components_[out++] = c;
  }
  components_.resize(out);
  removed_count_ = 0;
}

}  // namespace eng
