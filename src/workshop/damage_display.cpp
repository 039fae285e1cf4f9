/*
 * Switches the shared damage button and three pairs of car pictures. show_pictures only turns a
 * pair on, so clearing is a separate step: hide_first_set covers the first picture of each pair,
 * hide_all both.
 */
#include "workshop/damage_display.h"

#include "platform/scene/world.h"

namespace dealership {

void DamageDisplay::show_button(bool shown) { world().set_active(demadgeBtn, shown); }

// Matches the area by exact name. An empty name or a side such as "left" fits no row and changes
// nothing.
void DamageDisplay::show_pictures(std::string_view area) {
  struct Pair { std::string_view area; ObjectId first, second; };
  // Built on each call, so the rows follow the current object ids.
  const Pair pairs[] = {{"front", frontHalfImage, frontHalfImage1},
                        {"back", backHalfImage, backHalfImage1},
                        {"full", fullBodyImage, fullBodyImage1}};
  for (const Pair& p : pairs) {
    if (p.area != area) continue;
    world().set_active(p.first, true);
    world().set_active(p.second, true);
  }
}

void DamageDisplay::hide_first_set() {
  for (ObjectId picture : {frontHalfImage, backHalfImage, fullBodyImage}) world().set_active(picture, false);
}

void DamageDisplay::hide_all() {
  hide_first_set();
  for (ObjectId picture : {frontHalfImage1, backHalfImage1, fullBodyImage1}) world().set_active(picture, false);
}

void DamageDisplay::describe(Describe<DamageDisplay>& d) {
  d.part_of("GameManager")
      .ref(MEMBER(demadgeBtn))
      .ref(MEMBER(frontHalfImage))
      .ref(MEMBER(backHalfImage))
      .ref(MEMBER(fullBodyImage))
      .ref(MEMBER(frontHalfImage1))
      .ref(MEMBER(backHalfImage1))
      .ref(MEMBER(fullBodyImage1));
}

}  // namespace dealership
