#pragma once
// The squash and stretch of a walking character and the progress of the
// step it is in, shared by everything that walks on the board.

#include <optional>

namespace grimstep {

class obj;

// The phase of the event at the head of the queue; nothing when the queue
// is empty (or there is none).
std::optional<float> head_event_phase();

// Squashes and stretches the walker's visual, its first child, over the
// step now playing; the stretch fades out as the step ends, and without a
// step the visual has its plain size.
void squash_walk(obj& walker);

}  // namespace grimstep
