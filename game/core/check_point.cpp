/*
 * Ties a checkpoint's opened flag to its open mesh: creation takes the flag from a mesh that is
 * shown, and set_opened writes both.
 */
#include "game/core/check_point.h"

#include "engine/object.h"
#include "engine/reflect.h"

namespace grimstep {

void check_point::reflect(eng::Reflector<check_point>& r) {
  r.field("shotgun_enable", &check_point::shotgun_enable)
      .field("grenade_enable", &check_point::grenade_enable)
      .field("jetpack_enable", &check_point::jetpack_enable)
      .field("empty_jetpack", &check_point::empty_jetpack)
      .field("opened", &check_point::opened)
      .field("open_mesh", &check_point::open_mesh)
      .method("set_opened", &check_point::set_opened);
}

// Only ever raises the flag: a hidden or absent mesh leaves an opened value that is already true
// as it is.
void check_point::on_create() {
  // Content marks an open checkpoint by leaving its open mesh shown.
  if (open_mesh && open_mesh->active_self()) opened = true;
}

void check_point::set_opened(bool OPEN) {
  opened = OPEN;
  if (open_mesh) open_mesh->set_active(OPEN);
}

}  // namespace grimstep
