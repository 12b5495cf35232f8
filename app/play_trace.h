#pragma once
// The trace of a headless play (--trace FILE): every event the queue starts
// and every sound the game asks for, each with the frame it happened in,
// one a line:
//
//   95 event EV_AI_start
//   97 sound step
//
// It listens from its making until it goes away.

#include <memory>
#include <string>

#include "game/core/events.h"
#include "game/core/signal.h"

namespace eng {
class World;
}

namespace app {

class PlayTrace {
 public:
  explicit PlayTrace(const eng::World& world);
  PlayTrace(const PlayTrace&) = delete;  // the subscriptions hold this one
  PlayTrace& operator=(const PlayTrace&) = delete;

  const std::string& text() const { return text_; }

 private:
  void add(const char* what, const std::string& name);

  const eng::World& world_;
  std::string text_;
  // An event's handler runs every frame it lasts; the trace shows its start.
  std::weak_ptr<grimstep::events::_events> running_;
  grimstep::subscription events_;
  grimstep::subscription sounds_;
};

}  // namespace app
