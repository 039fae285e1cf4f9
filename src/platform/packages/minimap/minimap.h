// Minimap package: the small and full-screen maps, what they show and routes on them.
//
// Sections: the map controller · items and cameras (here) · roads and routes (map_route.h).
//
// Offers: MiniMap, the controller holding the small and the full-screen map objects
// (shown and hidden by switching them), the map camera it shows, opening and closing
// the full-screen map with a hook run before each (the game freezes the last car
// there), and marker taps: tap_at() finds the nearest tappable MapItem within
// tap_radius and hands its object to the marker-tap hook. MapItem: a tracked object's
// icon, on/off. MapCamera: a tracked object's map camera, on/off, looking straight
// down from height. RoadNetwork and MapRoute (map_route.h): the road waypoint graph,
// its waypoints with positions, and a route object with start and destination points
// whose route is the shortest path over the roads (A*), kept as a point list.
// Headless it only records; the front end draws the maps, icons and route.
// Does not offer: map drawing, zoom, gesture detection (the front end turns a double
// tap into tap_at), turn-by-turn directions.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace dealership {

class MapItem : public Component {
  DEALERSHIP_COMPONENT(MapItem)
 public:
  std::string icon;          // picture name the front end draws
  bool tappable = false;     // a destination marker the player can tap
};

class MapCamera : public Component {
  DEALERSHIP_COMPONENT(MapCamera)
 public:
  float height = 120.0f;     // metres above its object
  float view_size = 150.0f;  // metres of ground across the small map
};

class MiniMap : public Component {
  DEALERSHIP_COMPONENT(MiniMap)
 public:
  ObjectId small_map;            // the corner map object
  ObjectId full_screen_map;      // the full-screen map object
  float tap_radius = 15.0f;      // metres around a tap that still hit a marker
  std::function<void()> on_open_full_screen;    // runs before the map opens
  std::function<void()> on_close_full_screen;   // runs before the map closes
  std::function<void(GameObject& marker)> on_marker_tapped;

  void open_full_screen();       // hides the small map, shows the full one
  void close_full_screen();      // the reverse
  bool is_full_screen() const { return full_screen_; }

  // The map camera whose view the map shows (a MapCamera's object).
  void show_camera(ObjectId camera) { shown_camera_ = camera; }
  ObjectId shown_camera() const { return shown_camera_; }

  // A tap at a world point of the map: the nearest tappable, enabled MapItem within
  // tap_radius goes to on_marker_tapped. Returns that marker's object, or null.
  ObjectId tap_at(Vec3 world_point);

  static void describe(Describe<MiniMap>& d);

 private:
  void set_shown(ObjectId id, bool shown);
  bool full_screen_ = false;
  ObjectId shown_camera_;
};

}  // namespace dealership
