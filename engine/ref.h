#pragma once
// Weak references to scene objects and components.
//
// Game code keeps references to things that the engine may destroy at the end
// of any frame (an enemy dies, a level unloads). Every object and component
// carries a shared life flag; a Ref holds the raw pointer plus that flag and
// reads as empty once the flag drops, so a holder never touches freed memory.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

struct LifeFlag {
  bool alive = true;
};

// Base of everything a Ref can point at.
class Tracked {
 public:
  Tracked() : life_(std::make_shared<LifeFlag>()) {}
  // A copy is a new thing with a life of its own.
  Tracked(const Tracked&) : life_(std::make_shared<LifeFlag>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }

  const std::shared_ptr<LifeFlag>& life_token() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void mark_gone() { life_->alive = false; }

 private:
  std::shared_ptr<LifeFlag> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life_token();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.raw() ? o.life() : nullptr) {}

  // The target, or nullptr once it is gone.
  T* get() const { return (ptr_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool gone() const { return get() == nullptr; }

  // Two refs are equal when they name the same living thing (gone == empty).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  // For the engine: pointer and flag regardless of life.
  T* raw() const { return ptr_; }
  const std::shared_ptr<LifeFlag>& life() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

// Removes every entry whose target is gone.
template <class T>
void drop_gone(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return r.gone(); }),
             list.end());
}

template <class T, class U>
bool contains(const std::vector<Ref<T>>& list, const U* p) {
  return std::any_of(list.begin(), list.end(), [p](const Ref<T>& r) { return r.get() == p; });
}

}  // namespace eng
