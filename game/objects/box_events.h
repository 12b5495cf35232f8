#pragma once
// The queue's events about boxes.

namespace grimstep {

class events;

// In one frame: every box that lists a group deals its group's contents
// out anew.
void EV_box_shuffle_content(events& ev);
// Holds the queue while the object in `O` rises out of its box; ends in the
// first frame it has landed (or is gone).
void EV_phase_obj_from_box(events& ev);

}  // namespace grimstep
