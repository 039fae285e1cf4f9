// Spline package: Catmull-Rom paths through control point objects, and followers
// that move an object along them.
//
// Offers: SplinePath, a path object whose control points are other scene objects
// (often its children); the curve is read from their current world positions at
// every query, so points that ride on a moving parent (the tow truck's ramp) bend
// the path as they go. PathFollower moves its object along a path at a speed in
// metres per second of game time, facing along the curve, with on/off (the enabled
// flag), progress 0..1 and a reached-end flag; at the end it stays on the end point,
// also while that point moves. add_follower/remove_follower are the package's add and
// remove.
// Does not offer: closed loops, banking, speed curves, events along the path.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace dealership {

class SplinePath : public Component {
  DEALERSHIP_COMPONENT(SplinePath)
 public:
  static constexpr int kSamplesPerSegment = 16;   // arc length is measured on this many chords

  std::vector<ObjectId> points;   // control point objects, in order

  // The control points' world positions now; destroyed points are skipped.
  std::vector<Vec3> positions() const;
  // The point at t in [0, 1] (clamped) of the curve through positions().
  Vec3 point_at(float t) const;
  // Metres along the curve, measured on chords.
  float length() const;
  // The point and unit tangent at a distance in metres from the start (clamped).
  struct Pose {
    Vec3 position{};
    Vec3 tangent{0.0f, 0.0f, 1.0f};
  };
  Pose pose_at_distance(float metres) const;

  static void describe(Describe<SplinePath>& d);
};

class PathFollower : public Component {
  DEALERSHIP_COMPONENT(PathFollower)
 public:
  float speed = 5.0f;           // metres per second of game time
  bool face_along = true;       // turn the object to face along the curve

  // Starts over at the path's start.
  void set_path(ObjectId path);
  ObjectId path() const { return path_; }
  float distance() const { return distance_; }   // metres travelled
  float progress() const;                        // 0..1 along the current length
  bool reached_end() const { return reached_end_; }

  static void describe(Describe<PathFollower>& d);

 protected:
  void update() override;

 private:
  ObjectId path_;
  float distance_ = 0.0f;
  bool reached_end_ = false;
};

// The object's follower, added with the given speed if it has none, else switched on.
PathFollower& add_follower(GameObject& object, float speed = 5.0f);
// Removes the object's follower; false when it had none.
bool remove_follower(GameObject& object);

}  // namespace dealership
