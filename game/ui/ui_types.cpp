#include "game/ui/ui_types.h"

#include "engine/reflect.h"
#include "game/ui/character_select.h"
#include "game/ui/gamepad_set.h"
#include "game/ui/get_string.h"
#include "game/ui/hack_panel.h"
#include "game/ui/hud.h"
#include "game/ui/laboratory.h"
#include "game/ui/level_shops.h"
#include "game/ui/localization.h"
#include "game/ui/main_menu.h"
#include "game/ui/nui.h"
#include "game/ui/nui_element.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_part.h"
#include "game/ui/result_screens.h"
#include "game/ui/selfie_cam.h"
#include "game/ui/selfie_frame.h"
#include "game/ui/selfie_place.h"
#include "game/ui/settings.h"
#include "game/ui/store_notice.h"

namespace grimstep {

void register_ui_types(eng::TypeRegistry& registry) {
  registry.add<nui>("nui");
  registry.add<nui_group>("nui_group");
  registry.add<nui_element>("nui_element");
  registry.add<nui_part>("nui_part");
  registry.add<localization>("localization");
  registry.add<get_string>("get_string");
  // The screen families, each on the root of its main screen.
  registry.add<main_menu>("main_menu");
  registry.add<hud>("hud");
  registry.add<result_screens>("result_screens");
  registry.add<level_shops>("level_shops");
  registry.add<character_select>("character_select");
  registry.add<laboratory>("laboratory");
  registry.add<hack_panel>("hack_panel");
  registry.add<settings>("settings");
  registry.add<gamepad_set>("gamepad_set");
  registry.add<selfie_cam>("selfie_cam");
  // The selfie backgrounds and the spots of levels that open them.
  registry.add<selfie_frame>("selfie_frame");
  registry.add<selfie_place>("selfie_place");
  // Not a screen family: a panel above them all.
  registry.add<store_notice>("store_notice");
}

}  // namespace grimstep
