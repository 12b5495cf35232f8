/*
 * Reads a stored component reference as a boss reference and later swaps it for the one a remap
 * gives.
 */
#include "game/actors/boss_ref_codec.h"

#include "game/bosses/boss.h"

namespace eng {

void Codec<Ref<grimstep::boss>>::read(Ref<grimstep::boss>& out, const ContentValue& v, LoadContext& ctx) {
  Ref<grimstep::boss>* slot = &out;
  read_component_ref(
      v, ctx,
      [slot](Component* c) {
        auto* b = dynamic_cast<grimstep::boss*>(c);
        *slot = Ref<grimstep::boss>(b);
        // Another component type casts to null, which leaves the slot empty and reports failure to
        // the reader.
        return b != nullptr;
      },
      "boss");
}

void Codec<Ref<grimstep::boss>>::remap(Ref<grimstep::boss>& out, const RefRemap& m) {
  if (grimstep::boss* b = out.raw()) out = Ref<grimstep::boss>(static_cast<grimstep::boss*>(m.map(b)));
}

}  // namespace eng
