/*
 * Ties event names to the functions that run them, by filling the rows the caller hands in. Events
 * are queued by name elsewhere, as the conveyor does with "EV_check_burning_place", so a string
 * here must match the queued one letter for letter.
 */
#include "game/objects/objects_events.h"

#include "game/objects/box_events.h"
#include "game/objects/burning_places.h"
#include "game/objects/floor_events.h"
#include "game/objects/gate_events.h"
#include "game/objects/mines.h"
#include "game/objects/teleport.h"
#include "game/objects/transporter.h"

namespace grimstep {

// A handler ends its event by calling next_EV; one that returns without it, like the mine fuse
// while it still burns, is run again with its phase kept.
void register_objects_events(event_rows& rows) {
  set_event_handler(rows, "EV_check_broken_places", EV_check_broken_places);
  set_event_handler(rows, "EV_ground_block_activate", EV_ground_block_activate);
  set_event_handler(rows, "EV_rebuild_walls_and_holes", EV_rebuild_walls_and_holes);
  set_event_handler(rows, "EV_teleportation", EV_teleportation);
  set_event_handler(rows, "EV_manual_update_aim", EV_manual_update_aim);
  set_event_handler(rows, "EV_check_gates", EV_check_gates);
  set_event_handler(rows, "EV_box_shuffle_content", EV_box_shuffle_content);
  set_event_handler(rows, "EV_phase_obj_from_box", EV_phase_obj_from_box);
  set_event_handler(rows, "EV_mine_timer_bang", EV_mine_timer_bang);
  set_event_handler(rows, "EV_mine_bang", EV_mine_bang);
  set_event_handler(rows, "EV_check_mines_visible", EV_check_mines_visible);
  set_event_handler(rows, "EV_start_burning_place", EV_start_burning_place);
  set_event_handler(rows, "EV_check_burning_place", EV_check_burning_place);
}

}  // namespace grimstep
