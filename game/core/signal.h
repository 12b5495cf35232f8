#pragma once
// A named notification with any number of subscribers. A lower layer emits
// it where something happened; the subsystems that care subscribe when they
// are created and are unsubscribed when their subscription goes away. That
// way the board and the queue never need to know who listens.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace grimstep {

// Keeps a subscriber registered for as long as it lives. Copying a
// component must not copy its registrations, so a copy starts empty.
class subscription {
 public:
  subscription() = default;
  explicit subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  subscription(const subscription&) {}
  subscription& operator=(const subscription& other) {
    if (this != &other) reset();
    return *this;
  }
  subscription(subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  subscription& operator=(subscription&& other) noexcept {
    if (this != &other) {
      reset();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  ~subscription() { reset(); }

  void reset() {
    if (cancel_) std::exchange(cancel_, {})();
  }
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class signal {
 public:
  using slot = std::function<void(Args...)>;

  signal() = default;
  signal(const signal&) = delete;
  signal& operator=(const signal&) = delete;

  // Subscribers run in the order they subscribed.
  [[nodiscard]] subscription subscribe(slot s) {
    const std::size_t id = ++state_->last_id;
    state_->slots.push_back({id, std::make_shared<slot>(std::move(s))});
    std::weak_ptr<state> weak = state_;
    return subscription([weak, id] {
      if (auto st = weak.lock()) std::erase_if(st->slots, [id](const entry& e) { return e.id == id; });
    });
  }

  // Runs every subscriber. One that subscribes during the run waits for the
  // next emit; one that is unsubscribed during the run is skipped.
  void emit(Args... args) const {
    const std::vector<entry> now = state_->slots;
    for (const entry& e : now) {
      if (!still_subscribed(e.id)) continue;
      (*e.call)(args...);
    }
  }

  bool empty() const { return state_->slots.empty(); }

 private:
  struct entry {
    std::size_t id;
    std::shared_ptr<slot> call;
  };
  struct state {
    std::vector<entry> slots;
    std::size_t last_id = 0;
  };

  bool still_subscribed(std::size_t id) const {
    for (const entry& e : state_->slots)
      if (e.id == id) return true;
    return false;
  }

  std::shared_ptr<state> state_ = std::make_shared<state>();
};

}  // namespace grimstep
