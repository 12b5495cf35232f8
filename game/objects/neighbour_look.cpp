/*
 * Turns the like things around a cell into one picture out of sixteen. Callers gather the four
 * side flags with neighbours_at, look_variant packs them into a table index, and show_look
 * activates the matching child look. frame_looks is separate from that path: it sets the tile of
 * each look's material and needs no neighbours.
 */
#include "game/objects/neighbour_look.h"

#include <array>
#include <cstddef>

#include "engine/material.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/core/G.h"
#include "game/fx/sprite_sheet.h"

namespace grimstep {

namespace {

// Indexed by left * 8 + right * 4 + up * 2 + down.
constexpr std::array<int, kLookVariants> kVariantBySides = {4,  9, 11, 10, 12, 0, 6, 3,
                                                            14, 2, 8,  5,  13, 1, 7, 15};

}  // namespace

obj* board_obj_at(eng::Vec3 pos) {
  G* game = G::GAME;
  return game && !game->out_of_world(pos) ? game->get_obj(pos) : nullptr;
}

// Each side owns one bit, so every combination has its own entry: left and up give 8 + 2 = 10, and
// entry 10 is variant 8.
int look_variant(side_neighbours n) {
  const size_t sides =
      (n.left ? 8u : 0u) | (n.right ? 4u : 0u) | (n.up ? 2u : 0u) | (n.down ? 1u : 0u);
  return kVariantBySides[sides];
}

// Empty references are skipped, and a variant beyond the end of the list leaves every look hidden.
void show_look(const std::vector<eng::Ref<eng::Object>>& looks, int variant) {
  for (size_t i = 0; i < looks.size(); ++i)
    if (eng::Object* look = looks[i].get()) look->set_active(static_cast<int>(i) == variant);
}

void frame_looks(const std::vector<eng::Ref<eng::Object>>& looks) {
  for (size_t i = 0; i < looks.size(); ++i) {
    const eng::Object* look = looks[i].get();
    const eng::Renderer* r = look ? look->get_component<eng::Renderer>() : nullptr;
    if (!r || r->material.empty()) continue;
    eng::Material& m = look->world().materials().get_or_create(r->material);
    show_frame(m, static_cast<int>(i), static_cast<int>(r->tiles.x), static_cast<int>(r->tiles.y));
  }
}

}  // namespace grimstep
