/*
 * Builds low-poly people in two halves that share one set of joint constants: figure_models()
 * shapes each body part around its joint, and pose_figure() works out where the parts go. The pose
 * picks a function that turns a cycle point into joint angles, and these become matrices chained
 * from hips to torso to arms, and from hips to legs. The halves meet only through the part names,
 * so a name changed in one must change in the other.
 */
#include "app/window/figure_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "app/window/primitive_meshes.h"

namespace dealership {
namespace {

constexpr Vec4 kHairBrown{0.25f, 0.16f, 0.1f, 1};
constexpr Vec4 kEyes{0.08f, 0.06f, 0.05f, 1};
constexpr Vec4 kShoe{0.16f, 0.12f, 0.1f, 1};

// The skeleton, metres: hips above the feet, joints from the hips.
constexpr float kHipHeight = 0.99f;
// Hip drop, thigh and shin add up to 0.92, so a straight leg's ankle stands 0.07 above y = 0, room
// for the shoe. When a length changes, kHipHeight must follow or the feet sink or float.
constexpr float kLegX = 0.1f, kHipDrop = 0.05f, kThigh = 0.45f, kShin = 0.42f;
constexpr float kShoulderX = 0.24f, kShoulderY = 0.5f, kUpperArm = 0.3f, kNeckY = 0.6f;

// Joint angles in degrees: hips and shoulders swing forward when positive, knees bend
// back, elbows bend forward; lean tips the upper body forward.
struct Joints {
  // The pose functions fill these by position, so reordering the fields would hand angles to the
  // wrong joints.
  float hip_l = 0, hip_r = 0, knee_l = 0, knee_r = 0;
  float shoulder_l = 0, shoulder_r = 0, elbow_l = 0, elbow_r = 0;
  float spread = 8;        // arms away from the body
  float lean = 0, bob = 0;
  float hips_at = kHipHeight;
};

// Each pose's joints at a point of its cycle (radians round it).
Joints idle(float a) {
  const float breath = std::sin(a * 1.6f);   // `a` is seconds here: a breath every 4 s
  return {0, 0, 3, 3, 4 + 2 * breath, 4 - 2 * breath, 10, 10, 8, 1, 0.005f * breath};
}
Joints walk(float a) {
  const float s = std::sin(a), c = std::cos(a);
  // The right leg runs half a cycle behind the left, and each arm swings against the leg on its
  // side. A knee bends most as its leg passes forward under the body: at a = 0 the left knee is at
  // 38 and the right at 8, with the body at its highest, +0.015.
  return {25 * s, -25 * s, 8 + 30 * std::max(0.0f, c), 8 + 30 * std::max(0.0f, -c),
          -22 * s, 22 * s, 15, 15, 8, 3, 0.03f * std::abs(c) - 0.015f};
}
Joints run(float a) {
  const float s = std::sin(a), c = std::cos(a);
  return {42 * s, -42 * s, 20 + 75 * std::max(0.0f, c), 20 + 75 * std::max(0.0f, -c),
          -45 * s, 45 * s, 85, 85, 10, 12, 0.07f * std::abs(c) - 0.05f};
}
// The closing 0 is hips_at: the hips sit on the origin, not at standing height.
Joints sit(float) { return {85, 85, 88, 88, 12, 12, 35, 35, 10, -4, 0, 0.0f}; }
// Hands forward on the wheel, feet on the pedals.
Joints drive(float) { return {75, 75, 65, 65, 55, 55, 30, 30, 14, -8, 0, 0.0f}; }

using PoseJoints = Joints (*)(float);
constexpr std::array<PoseJoints, 5> kPoses{idle, walk, run, sit, drive};   // by FigurePose
// Zero marks a pose that covers no ground; FigureMotion::observe() then counts seconds instead of
// dividing by it. A new FigurePose needs an entry here and in kPoses, in enum order, as the
// lookups are unchecked.
constexpr std::array<float, 5> kStrides{0, 1.4f, 2.6f, 0, 0};              // metres a cycle

Mat4 turn_x(const Mat4& m, float degrees) { return glm::rotate(m, glm::radians(degrees), Vec3(1, 0, 0)); }

}  // namespace

FigurePose pick_figure_pose(float speed, bool seated, bool driving) {
  if (driving) return FigurePose::Drive;
  if (seated) return FigurePose::Sit;
  if (speed >= kFigureRunFrom) return FigurePose::Run;
  return speed >= kFigureWalkFrom ? FigurePose::Walk : FigurePose::Idle;
}

float figure_stride(FigurePose pose) { return kStrides[static_cast<std::size_t>(pose)]; }

std::array<PosedPart, kFigureParts> pose_figure(FigurePose pose, float cycle) {
  // Taking off the floor leaves a fraction for negative cycles too: 2.25 and -0.75 both give 0.25,
  // a quarter turn, where walk() has the left hip at 25 degrees.
  const float a = 2.0f * std::numbers::pi_v<float> * (cycle - std::floor(cycle));
  // Idle gets the unwrapped count, since one breath lasts about 3.9 of its units and would jump if
  // cut at 1.
  const Joints j = kPoses[static_cast<std::size_t>(pose)](pose == FigurePose::Idle ? cycle : a);
  const Mat4 hips = glm::translate(Mat4(1.0f), Vec3(0, j.hips_at + j.bob, 0));
  const Mat4 torso = turn_x(hips, -j.lean);
  const auto arm = [&](float side, float shoulder, float elbow) {
    Mat4 upper = glm::translate(torso, Vec3(side * kShoulderX, kShoulderY, 0));
    // Later turns act on the mesh first, so the arm swings and is then spread; side flips the sign
    // so both arms open outward.
    upper = glm::rotate(upper, glm::radians(side * j.spread), Vec3(0, 0, 1));
    upper = turn_x(upper, -shoulder);
    return std::pair{upper, turn_x(glm::translate(upper, Vec3(0, -kUpperArm, 0)), -elbow)};
  };
  const auto leg = [&](float side, float hip, float knee) {
    const Mat4 upper = turn_x(glm::translate(hips, Vec3(side * kLegX, -kHipDrop, 0)), -hip);
    // A positive turn about X carries a hanging limb backward, so the knee keeps its sign where
    // hip, shoulder and elbow are negated.
    return std::pair{upper, turn_x(glm::translate(upper, Vec3(0, -kThigh, 0)), knee)};
  };
  const auto [arm_l, forearm_l] = arm(-1, j.shoulder_l, j.elbow_l);
  const auto [arm_r, forearm_r] = arm(1, j.shoulder_r, j.elbow_r);
  const auto [leg_l, shin_l] = leg(-1, j.hip_l, j.knee_l);
  const auto [leg_r, shin_r] = leg(1, j.hip_r, j.knee_r);
  return {PosedPart{"figure_torso", torso, FigureCloth::Shirt},
          PosedPart{"figure_hips", hips, FigureCloth::Trousers},
          PosedPart{"figure_head", glm::translate(torso, Vec3(0, kNeckY, 0)), FigureCloth::None},
          PosedPart{"figure_upper_arm", arm_l, FigureCloth::Shirt},
          PosedPart{"figure_upper_arm", arm_r, FigureCloth::Shirt},
          PosedPart{"figure_lower_arm", forearm_l, FigureCloth::None},
          PosedPart{"figure_lower_arm", forearm_r, FigureCloth::None},
          PosedPart{"figure_upper_leg", leg_l, FigureCloth::Trousers},
          PosedPart{"figure_upper_leg", leg_r, FigureCloth::Trousers},
          PosedPart{"figure_lower_leg", shin_l, FigureCloth::Trousers},
          PosedPart{"figure_lower_leg", shin_r, FigureCloth::Trousers}};
}

std::vector<Model> figure_models() {
  std::vector<Model> all;
  const auto part = [](Surface s) { return ModelPart{s, {}, {}}; };
  {
    ModelPart cloth = part(Surface::Cloth);
    add_box(cloth, {0, 0.0f, 0}, {0.34f, 0.2f, 0.21f});
    all.push_back({"figure_hips", {std::move(cloth)}});
  }
  {
    ModelPart cloth = part(Surface::Cloth), skin = part(Surface::Skin);
    add_upright_cylinder(cloth, {0, 0.06f, 0}, 0.17f, 0.22f, 0.48f, 8);   // widening to the shoulders
    // Reaches 0.62, which is 0.02 past the head's joint, so neck and head overlap.
    add_upright_cylinder(skin, {0, 0.5f, 0}, 0.05f, 0.05f, kNeckY - 0.5f + 0.02f, 6);
    all.push_back({"figure_torso", {std::move(cloth), std::move(skin)}});
  }
  {
    ModelPart skin = part(Surface::Skin), hair = part(Surface::Hair);
    add_sphere(skin, {0, 0.13f, 0}, {0.21f, 0.25f, 0.23f}, 10, 7);
    add_box(skin, {0, 0.11f, 0.115f}, {0.035f, 0.05f, 0.04f});   // the nose shows where it faces
    add_sphere(hair, {0, 0.19f, -0.015f}, {0.225f, 0.16f, 0.245f}, 10, 5, kHairBrown);
    for (float side : {-1.0f, 1.0f}) add_box(hair, {side * 0.045f, 0.15f, 0.104f}, {0.03f, 0.025f, 0.01f}, kEyes);
    all.push_back({"figure_head", {std::move(skin), std::move(hair)}});
  }
  {   // far off: the face and the hair, coarser, no nose or eyes
    ModelPart skin = part(Surface::Skin), hair = part(Surface::Hair);
    add_sphere(skin, {0, 0.13f, 0}, {0.21f, 0.25f, 0.23f}, 6, 4);
    add_sphere(hair, {0, 0.19f, -0.015f}, {0.225f, 0.16f, 0.245f}, 6, 3, kHairBrown);
    all.push_back({"figure_head_far", {std::move(skin), std::move(hair)}});
  }
  {
    ModelPart cloth = part(Surface::Cloth);
    // Runs from 0.32 below the shoulder to 0.04 above it, past the elbow at 0.3, so a bent arm
    // shows no gap; the thigh does the same.
    add_upright_cylinder(cloth, {0, -kUpperArm - 0.02f, 0}, 0.05f, 0.065f, kUpperArm + 0.06f, 6);
    all.push_back({"figure_upper_arm", {std::move(cloth)}});
  }
  {
    ModelPart skin = part(Surface::Skin);
    add_upright_cylinder(skin, {0, -0.25f, 0}, 0.04f, 0.05f, 0.27f, 6);
    add_box(skin, {0, -0.3f, 0.01f}, {0.05f, 0.1f, 0.08f});
    all.push_back({"figure_lower_arm", {std::move(skin)}});
  }
  {
    ModelPart cloth = part(Surface::Cloth);
    add_upright_cylinder(cloth, {0, -kThigh - 0.02f, 0}, 0.065f, 0.085f, kThigh + 0.06f, 7);
    all.push_back({"figure_upper_leg", {std::move(cloth)}});
  }
  {
    ModelPart cloth = part(Surface::Cloth), shoe = part(Surface::Rubber);
    add_upright_cylinder(cloth, {0, -kShin, 0}, 0.05f, 0.068f, kShin + 0.02f, 7);
    add_box(shoe, {0, -kShin - 0.035f, 0.045f}, {0.1f, 0.08f, 0.25f}, kShoe);
    all.push_back({"figure_lower_leg", {std::move(cloth), std::move(shoe)}});
  }
  return all;
}

}  // namespace dealership
