/*
 * Creates the splash objects in one pass: the component on the root, then a dark full-size canvas
 * carrying the title.
 */
#include "scenes/splash_scene.h"

#include "menu/splash.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

void build_splash(World& world) {
  GameObject& root = world.create("Splash");
  root.add_component<Splash>();
  GameObject& canvas = make_ui_object(world, "Canvas", root.id(), 0, 0, 1280, 720);
  canvas.add_component<Canvas>();
  canvas.add_component<Image>().color = {0.05f, 0.07f, 0.12f, 1.0f};
  // The label is centred across the canvas: 240 + 800 + 240 = 1280.
  Text& title = make_label(world, "Title", canvas.id(), 240, 320, 800, "Used Car Dealership");
  title.font_size = 48.0f;
  title.alignment = 1;
  title.object().get_component<RectTransform>()->height = 80.0f;
}

}  // namespace dealership
