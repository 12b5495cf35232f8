/*
 * Checks the application's notice on each update, shows it as a localized message with the detail
 * on a second line, and empties it.
 */
#include "game/ui/store_notice.h"

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/reflect.h"
#include "engine/ui_widgets.h"
#include "engine/world.h"
#include "game/ui/menu_widgets.h"

namespace grimstep {

void store_notice::reflect(eng::Reflector<store_notice>& r) {
  r.field("panel", &store_notice::panel)
      .field("message", &store_notice::message)
      .method("close", &store_notice::close);
}

void store_notice::on_update() {
  eng::AppInfo& app = world().app();
  if (app.store_notice.empty()) return;
  set_text(message, localized(app.store_notice) + "\n" + app.store_notice_detail);
  set_shown(panel, true);
  // The emptied notice makes the next update return early; left filled, it would reopen the panel
  // after close().
  app.store_notice.clear();
  app.store_notice_detail.clear();
}

void store_notice::close() { set_shown(panel, false); }

}  // namespace grimstep
