#pragma once
// An enemy names its boss in content ("isboss") without knowing the boss's
// type, which belongs to a layer above the enemies. How such a reference is
// read and redirected in copies is declared here and defined with the boss
// (game/bosses/boss_ref_codec.cpp).

#include "engine/reflect.h"

namespace grimstep {
class boss;
}

namespace eng {

template <>
struct Codec<Ref<grimstep::boss>> {
  static constexpr bool has_refs = true;
  static void read(Ref<grimstep::boss>& out, const ContentValue& v, LoadContext& ctx);
  static void remap(Ref<grimstep::boss>& out, const RefRemap& m);
};

}  // namespace eng
