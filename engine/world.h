#pragma once
// The world: every loaded scene, the frame loop and the services components
// reach through `world()`. One world exists per run of the game (tests make
// their own). The frame order is written down in docs/ARCHITECTURE.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace eng {

class AnalyticsLog;
class AudioLibrary;
class Clock;
class InputState;
class KvStore;
class Log;
class MaterialLibrary;
class Random;
class TemplateLibrary;
class TypeRegistry;
struct AppInfo;
struct Screen;

struct Time {
  float delta = 0;           // scaled seconds of this frame
  float unscaled_delta = 0;  // real seconds of this frame
  float scale = 1;           // time scale applied to delta
  double time = 0;           // scaled seconds since start
  double unscaled_time = 0;
  uint64_t frame = 0;        // frames begun so far; the first frame is 1
};

// Where scenes come from: the content loader in a real run, code in tests.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool has_scene(const std::string& name) const = 0;
  // Builds the scene's root objects, detached, ready for World::adopt.
  // Bad content throws ContentError.
  virtual std::vector<std::unique_ptr<Object>> build_scene(const std::string& name,
                                                           World& world) = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Services.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  InputState& input() { return *input_; }
  // The game's stream: boards, enemy choices, loot. Only draws that can
  // change a board or a play come from here.
  Random& random() { return *random_; }
  // Looks and sounds only (pitch, shakes, sparkles), so that turning an
  // effect on or off, or playing a sound more or less, never changes a play.
  Random& cosmetic_random() { return *cosmetic_random_; }
  Clock& clock() { return *clock_; }
  void set_clock(std::unique_ptr<Clock> c);
  Log& log() { return *log_; }
  Screen& screen() { return *screen_; }
  AppInfo& app() { return *app_; }
  MaterialLibrary& materials() { return *materials_; }
  AudioLibrary& audio() { return *audio_; }
  TypeRegistry& types() { return *types_; }
  TemplateLibrary& templates() { return *templates_; }
  // The player's key-value store; nullptr until the application opens one.
  KvStore* store() { return store_.get(); }
  void set_store(std::unique_ptr<KvStore> s);
  // The player's local record of events; nullptr until the application opens one.
  AnalyticsLog* analytics() { return analytics_.get(); }
  void set_analytics(std::unique_ptr<AnalyticsLog> log);
  void set_scene_source(std::unique_ptr<SceneSource> s);
  SceneSource* scene_source() { return source_.get(); }

  // Objects. A detached object belongs to no scene and gets no callbacks
  // until it is adopted; loaders and copies build their trees that way.
  std::unique_ptr<Object> make_detached(std::string name);
  // Puts a detached tree under `parent` (or as a root of `scene`, or of the
  // main scene) and runs on_create / on_enable for what is active.
  Object* adopt(std::unique_ptr<Object> root, Object* parent, Scene* scene = nullptr);
  // Puts a detached child under a detached parent (building trees).
  void add_detached_child(Object* parent, std::unique_ptr<Object> child);
  Object* create_object(std::string name, Object* parent = nullptr);
  // Deep copy; references between parts of the copied tree are redirected to
  // the copy, references to things outside it are kept.
  std::unique_ptr<Object> clone_detached(const Object& source);
  Object* instantiate(const Object& source, Vec3 world_pos, Object* parent = nullptr);
  // Copy of the named template; nullptr when there is none.
  Object* instantiate(const std::string& template_name, Vec3 world_pos, Object* parent = nullptr);
  // Deferred to the end of the frame; the thing reads as gone after that.
  void destroy(Object* o);
  void destroy(Component* c);

  // Scenes.
  Scene& main_scene() { return *scenes_.front(); }
  bool can_load_scene(const std::string& name) const;
  // The scene appears at the start of the next frame; false when unknown.
  bool load_scene_additive(const std::string& name);
  // The scene's objects are destroyed at the end of this frame.
  void unload_scene(const std::string& name);
  Scene* find_scene(const std::string& name) const;
  size_t scene_count() const { return scenes_.size(); }
  Scene* scene(size_t i) const { return scenes_[i].get(); }

  // Components of a kind in every loaded scene, in creation order.
  template <class T>
  T* find_first(bool include_inactive = false) const {
    for (Component* c : components_)
      if (c && eligible_for_find(c, include_inactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_all(bool include_inactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && eligible_for_find(c, include_inactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // Frame loop.
  void step(float unscaled_dt);
  void set_focus(bool has_focus);
  bool has_focus() const { return focus_; }
  size_t live_component_count() const { return live_count_; }

 private:
  friend class Object;
  friend class Component;
  static bool eligible_for_find(const Component* c, bool include_inactive);
  void on_component_attached(Component* c);
  void move_to_scene(Object* o, Scene* s);
  void register_tree(Object* o, Scene* s);
  void refresh_component(Component* c);
  void complete_scene_loads();
  void run_starts();
  void flush_destroyed();
  void destroy_now(Object* o);
  void destroy_component_now(Component* c);
  void run_destroy_hooks(Component* c);
  void release_component(Component* c);
  void compact_components();

  Time time_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Random> cosmetic_random_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<AppInfo> app_;
  std::unique_ptr<MaterialLibrary> materials_;
  std::unique_ptr<AudioLibrary> audio_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<KvStore> store_;
  std::unique_ptr<AnalyticsLog> analytics_;
  std::unique_ptr<SceneSource> source_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::string> pending_loads_;
  std::vector<Component*> components_;  // creation order; nullptr where removed
  std::vector<Component*> start_queue_;
  std::vector<Object*> destroy_objects_;
  std::vector<Component*> destroy_components_;
  size_t live_count_ = 0;
  size_t removed_count_ = 0;
  bool focus_ = true;
};

}  // namespace eng
