/*
 * Turns event and sound signals into lines of text, each stamped with the world's frame number as
 * it arrives.
 */
#include "app/play_trace.h"

#include "engine/world.h"
#include "game/core/G.h"

namespace app {

using grimstep::events;
using grimstep::G;

PlayTrace::PlayTrace(const eng::World& world)
    : world_(world),
      events_(events::dispatched.subscribe([this](const events::record& rec) {
        // Once the event is gone, lock() gives null, so a new event reusing its address still
        // counts as a start.
        if (running_.lock() == rec) return;
        running_ = rec;
        add("event", rec->name);
      })),
      sounds_(G::sound_requested.subscribe([this](const std::string& name) { add("sound", name); })) {}

void PlayTrace::add(const char* what, const std::string& name) {
  text_ += std::to_string(world_.time().frame) + " " + what + " " + name + "\n";
}

}  // namespace app
