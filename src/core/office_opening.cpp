// UISample's first-run office opening: the name panel, the name on the sign and in the
// save, Save, and the office door the hand button opens.
#include "core/car_keys.h"
#include "core/game_manager.h"
#include "core/ui_sample.h"
#include "platform/anim/animator.h"
#include "platform/render/text_3d.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/store/save_store.h"
#include "platform/ui/widgets.h"

namespace dealership {

Sequence UISample::office_name() {
  co_await next_frame();
  world().set_active(inputfieldPanelOn, true);
  world().set_active(officeObjectStart, true);
  world().set_active(input, true);
  set_walking_controls(false);
}

void UISample::Update3DText(std::string text) {
  if (Text3D* sign = world().component<Text3D>(text3D)) sign->text = cut_to_code_points(std::move(text), kNameLimit);
}

void UISample::SaveText(std::string text) {
  // The field holds at most kNameLimit characters; a call from elsewhere is cut alike.
  SaveStore& store = world().store();
  store.set_string(saveKey, cut_to_code_points(std::move(text), kNameLimit));
  store.flush();
}

void UISample::Save() {
  world().set_active(Gototheofficepanel, true);
  world().analytics().LogEvent("office_name");
  world().set_active(inputfieldPanelOn, false);
  SaveStore& store = world().store();
  store.set_int(keys::FirsttimeDoorOpen, 1);
  world().set_active(officeObjectStart, false);
  world().set_active(input, false);
  set_walking_controls(true);
  if (store.get_int(keys::firsttatotial) == 0) {
    if (GameManager* g = gm(); g && !g->splines.empty()) world().set_active(g->splines.front(), true);
    store.set_int(keys::firsttatotial, 1);
  }
  // The small map went with the naming on the very first start.
  if (GameManager* g = gm()) world().set_active(g->miniMap, true);
  store.flush();
}

void UISample::DoorOpen() {
  if (Animator* door = world().component<Animator>(doorAnim)) door->play("DoorOpen");
  world().set_active(doorCollider, false);
  world().set_active(hand, false);
  world().analytics().LogEvent("office_enter");
}

}  // namespace dealership
