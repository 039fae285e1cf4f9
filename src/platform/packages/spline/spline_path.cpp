/*
 * Evaluates a smooth curve through the current positions of control point objects and moves
 * objects along it by distance. Equal steps of the curve parameter do not cover equal distances,
 * so lengths and poses go through a table of summed chords, rebuilt for each such query because
 * the points may have moved. A follower stores only its path, its distance and an end flag; each
 * update measures the path again, advances, and places its object from the resulting pose.
 */
#include "platform/packages/spline/spline_path.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

// Uniform Catmull-Rom between p1 and p2.
Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
  // At u = 0 only p1 is left and at u = 1 only p2, so neighbouring segments meet exactly at the
  // control points.
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

// The curve at t in [0, 1]; the end points are mirrored so the curve runs through them.
Vec3 curve_at(const std::vector<Vec3>& p, float t) {
  if (p.empty()) return {};
  if (p.size() == 1) return p[0];
  const int segments = static_cast<int>(p.size()) - 1;
  const float s = std::clamp(t, 0.0f, 1.0f) * segments;
  // At t = 1, s equals the segment count, so the minimum keeps i on the last segment with u = 1.
  // With four points, t = 0.5 gives s = 1.5: halfway through the segment from p[1] to p[2].
  const int i = std::min(static_cast<int>(s), segments - 1);
  const auto at = [&](int k) {
    if (k < 0) return 2.0f * p[0] - p[1];
    if (k > segments) return 2.0f * p[segments] - p[segments - 1];
    return p[k];
  };
  return catmull_rom(at(i - 1), at(i), at(i + 1), at(i + 2), s - i);
}

// Chord lengths: samples[k] is the distance from the start to sample k.
std::vector<float> arc_table(const std::vector<Vec3>& p) {
  // Counting at least one segment gives an empty or single-point path a table of zeros, so back()
  // is valid and the length is 0.
  const int n = std::max(1, static_cast<int>(p.size()) - 1) * SplinePath::kSamplesPerSegment;
  std::vector<float> table(n + 1, 0.0f);
  Vec3 last = curve_at(p, 0.0f);
  for (int k = 1; k <= n; ++k) {
    const Vec3 next = curve_at(p, static_cast<float>(k) / n);
    table[k] = table[k - 1] + glm::distance(last, next);
    last = next;
  }
  return table;
}

}  // namespace

std::vector<Vec3> SplinePath::positions() const {
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (ObjectId id : points) {
    // A destroyed control point drops out of the curve rather than bending it to the origin.
    if (const GameObject* o = world().find(id)) out.push_back(o->position());
  }
  return out;
}

Vec3 SplinePath::point_at(float t) const { return curve_at(positions(), t); }

float SplinePath::length() const { return arc_table(positions()).back(); }

SplinePath::Pose SplinePath::pose_at_distance(float metres) const {
  const std::vector<Vec3> p = positions();
  Pose pose;
  if (p.empty()) return pose;
  const std::vector<float> table = arc_table(p);
  const int n = static_cast<int>(table.size()) - 1;
  const float d = std::clamp(metres, 0.0f, table.back());
  // upper_bound finds the first entry beyond d, and one step back is the chord that holds d. For a
  // table 0, 2, 5 and d = 3 it finds index 2, so k = 1, f = 1/3 and t = (1 + 1/3) / 2, about 0.67.
  // At the full length it finds nothing, and the clamp picks the last chord.
  const int k = std::clamp(static_cast<int>(std::upper_bound(table.begin(), table.end(), d) - table.begin()) - 1, 0, n - 1);
  const float span = table[k + 1] - table[k];
  // Control points at the same place give chords of zero length, which must not be divided by.
  const float f = span > 0.0f ? (d - table[k]) / span : 0.0f;
  const float t = (k + f) / n;
  // At the end the last control point itself is used, so the object lands on it without rounding
  // error.
  pose.position = d >= table.back() ? p.back() : curve_at(p, t);
  // The tangent is the direction of the whole chord, so it changes in steps from chord to chord. A
  // chord too short to normalize leaves the default +Z.
  const Vec3 ahead = curve_at(p, static_cast<float>(k + 1) / n) - curve_at(p, static_cast<float>(k) / n);
  if (glm::length(ahead) > 1e-6f) pose.tangent = glm::normalize(ahead);
  return pose;
}

void SplinePath::describe(Describe<SplinePath>& d) {
  d.ref(MEMBER(points)).computed("length", [](const SplinePath& p) { return p.length(); });
}

// --- follower ------------------------------------------------------------------------------

void PathFollower::set_path(ObjectId path) {
  path_ = path;
  distance_ = 0.0f;
  reached_end_ = false;
}

float PathFollower::progress() const {
  const SplinePath* p = world().component<SplinePath>(path_);
  if (!p) return 0.0f;
  const float length = p->length();
  // A path without length counts as fully travelled, which matches update(), where a distance of 0
  // already reaches a length of 0.
  return length > 0.0f ? std::clamp(distance_ / length, 0.0f, 1.0f) : 1.0f;
}

void PathFollower::update() {
  const SplinePath* p = world().component<SplinePath>(path_);
  if (!p) return;   // no path, or its object is gone: the follower waits
  const float length = p->length();
  // Once the end is reached, the distance is pinned to the current length, so the object stays on
  // the end even if the path grows. Before that the minimum stops overshoot: 9.8 m plus 0.5 m on a
  // 10 m path gives 10.
  distance_ = reached_end_ ? length : std::min(distance_ + speed * static_cast<float>(world().time().delta), length);
  // The length changes while end points move; the end is reached on the live curve.
  reached_end_ = distance_ >= length;
  const SplinePath::Pose pose = p->pose_at_distance(distance_);
  object().set_position(pose.position);
  if (face_along) object().set_rotation(look_rotation(pose.tangent));
}

void PathFollower::describe(Describe<PathFollower>& d) {
  d.field(MEMBER(speed))
      .computed("progress", [](const PathFollower& f) { return f.progress(); })
      .computed("reached_end", [](const PathFollower& f) { return f.reached_end(); });
}

PathFollower& add_follower(GameObject& object, float speed) {
  if (PathFollower* existing = object.get_component<PathFollower>()) {
    // An existing follower keeps its own speed, path and distance, so it resumes where it was and
    // the speed argument has no effect.
    existing->set_enabled(true);
    return *existing;
  }
  PathFollower& added = object.add_component<PathFollower>();
  added.speed = speed;
  return added;
}

bool remove_follower(GameObject& object) { return object.remove_component<PathFollower>(); }

}  // namespace dealership
