#include "app/window/posed_shapes.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/car_models.h"
#include "app/window/figure_models.h"
#include "app/window/level_of_detail.h"
#include "platform/anim/animator.h"
#include "platform/packages/driver/avatar_driver.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/car_damage.h"
#include "platform/packages/vehicle/wheel_collider.h"
#include "platform/render/body_shape.h"
#include "platform/scene/world.h"

namespace dealership {
namespace {

constexpr Vec4 kUntinted{1, 1, 1, 1};
// Wheel centres of a car without wheel objects, as the cars' mounts place them.
constexpr std::array kWheelMounts{Vec3{-0.8f, 0.35f, 1.3f}, Vec3{0.8f, 0.35f, 1.3f}, Vec3{-0.8f, 0.35f, -1.3f},
                                  Vec3{0.8f, 0.35f, -1.3f}};
// Shirts and trousers by role: the player in blue, sellers in a tan jacket, customers
// in purple, so who is who reads at a glance.
constexpr std::array kLooks{
    FigureLook{{0.2f, 0.45f, 0.85f, 1}, {0.16f, 0.18f, 0.28f, 1}},   // Player
    FigureLook{{0.78f, 0.5f, 0.18f, 1}, {0.3f, 0.26f, 0.2f, 1}},     // Seller
    FigureLook{{0.6f, 0.25f, 0.62f, 1}, {0.35f, 0.36f, 0.4f, 1}},    // Customer
    FigureLook{{0.95f, 0.5f, 0.1f, 1}, {0.22f, 0.28f, 0.4f, 1}},     // Mechanic: orange top, navy overalls
};
// A figure whose parent is one of these sits on it.
constexpr std::array<std::string_view, 3> kSeats{"Seat", "sitPoint", "Bench"};
// Pavement and kerb: the kerb stands a little proud of the pavement along its edges.
constexpr Vec4 kPavement{0.62f, 0.62f, 0.6f, 1}, kKerbStone{0.72f, 0.72f, 0.7f, 1};
constexpr float kKerbWidth = 0.18f, kKerbRise = 0.03f;
// A listed car shows the game's for-sale sign: a panel standing on its roof, facing
// both sides of the car.
constexpr std::string_view kForSaleSign = "ForSaleSign";
constexpr Vec3 kForSaleSize{0.8f, 0.45f, 0.05f};
// A dented panel: creased plates of darker paint over the body's skin where the vehicle
// package records a dent, three a panel, larger and tilted harder the deeper the dent,
// with a bare-metal scrape across the middle one. Gone with the dent.
struct DentPlate {
  std::string_view area;
  Vec3 at;        // car-local metres on the panel's face (the bodies' widest line)
  Vec3 size;      // metres at a 0.1 m dent
  Vec3 outward;   // the panel's outward direction
  float twist;    // degrees of tilt per 0.1 m of dent
};
constexpr std::array kDentPlates{
    DentPlate{"front", {-0.5f, 0.52f, 2.2f}, {0.45f, 0.2f, 0.05f}, {0, 0, 1}, 14.0f},
    DentPlate{"front", {0.0f, 0.48f, 2.21f}, {0.5f, 0.18f, 0.05f}, {0, 0, 1}, -10.0f},
    DentPlate{"front", {0.5f, 0.54f, 2.2f}, {0.4f, 0.2f, 0.05f}, {0, 0, 1}, 12.0f},
    DentPlate{"back", {-0.5f, 0.56f, -2.21f}, {0.45f, 0.2f, 0.05f}, {0, 0, -1}, -12.0f},
    DentPlate{"back", {0.0f, 0.52f, -2.22f}, {0.5f, 0.18f, 0.05f}, {0, 0, -1}, 10.0f},
    DentPlate{"back", {0.5f, 0.58f, -2.21f}, {0.4f, 0.2f, 0.05f}, {0, 0, -1}, -14.0f},
    DentPlate{"left", {-0.9f, 0.55f, 0.9f}, {0.05f, 0.2f, 0.55f}, {-1, 0, 0}, 12.0f},
    DentPlate{"left", {-0.91f, 0.5f, 0.0f}, {0.05f, 0.18f, 0.65f}, {-1, 0, 0}, -10.0f},
    DentPlate{"left", {-0.9f, 0.58f, -0.9f}, {0.05f, 0.2f, 0.5f}, {-1, 0, 0}, 14.0f},
    DentPlate{"right", {0.9f, 0.55f, 0.9f}, {0.05f, 0.2f, 0.55f}, {1, 0, 0}, -12.0f},
    DentPlate{"right", {0.91f, 0.5f, 0.0f}, {0.05f, 0.18f, 0.65f}, {1, 0, 0}, 10.0f},
    DentPlate{"right", {0.9f, 0.58f, -0.9f}, {0.05f, 0.2f, 0.5f}, {1, 0, 0}, -14.0f},
};
constexpr Vec4 kScrapedMetal{0.7f, 0.7f, 0.72f, 1};

// How hard the car brakes now, 0..1: its controller's brake or handbrake while it runs.
float brake_glow(const GameObject& car) {
  const CarController* c = car.get_component<CarController>();
  if (c == nullptr || !c->enabled()) return 0.0f;
  return std::clamp(std::max(c->brake_input, c->handbrake_input), 0.0f, 1.0f);
}

void add_dents(const GameObject& car, const Mat4& base, Vec4 paint, ShapeContext& context) {
  const CarDamage* damage = car.get_component<CarDamage>();
  if (damage == nullptr || !damage->is_deformed()) return;
  const Vec4 creased{paint.r * 0.3f, paint.g * 0.3f, paint.b * 0.3f, 1};
  for (std::size_t i = 0; i < kDentPlates.size(); ++i) {
    const DentPlate& plate = kDentPlates[i];
    const float dent = std::min(damage->dent(plate.area), 0.25f);
    if (dent <= 0.0f) continue;
    const float grow = 0.9f + 3.0f * dent;   // 1.2 at 0.1 m
    const Vec3 across = Vec3(1.0f) - glm::abs(plate.outward);
    const Vec3 size = plate.size * (across * grow + glm::abs(plate.outward));
    Mat4 m = glm::translate(base, plate.at);
    const Vec3 axis = plate.outward.z != 0.0f ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    m = glm::rotate(m, glm::radians(plate.twist * dent * 10.0f), axis);
    context.out.shapes.push_back(DrawShape{ShapeKind::Box, glm::scale(m, size), creased, kNoModel, Surface::Paint});
    if (i % 3 != 1) continue;
    const Mat4 proud = glm::translate(m, plate.outward * 0.02f);
    const Vec3 scrape = size * (across * Vec3{0.9f, 0.25f, 0.9f} + glm::abs(plate.outward));
    context.out.shapes.push_back(DrawShape{ShapeKind::Box, glm::scale(proud, scrape), kScrapedMetal, kNoModel, Surface::Metal});
  }
}

bool seated(const GameObject& figure) {
  // The game sits the player down in the auction hall by its animator's "Sit" flag.
  if (const Animator* a = figure.get_component<Animator>(); a != nullptr && a->get_bool("Sit")) return true;
  const GameObject* parent = figure.parent_object();
  if (parent == nullptr) return false;
  for (std::string_view seat : kSeats) {
    if (parent->name.find(seat) != std::string::npos) return true;
  }
  return false;
}

void pose_figure_as(FigureRole role, const GameObject& figure, const Mat4& base, ShapeContext& context) {
  const FigureGait gait = context.motion ? context.motion->gait(figure.id()) : FigureGait{};
  const FigurePose pose = figure_pose_of(figure, gait.speed);
  const FigureLook look = figure_look(role);
  for (const PosedPart& part : pose_figure(pose, gait.cycle)) {
    const Vec4 color = part.cloth == FigureCloth::Shirt ? look.shirt
                       : part.cloth == FigureCloth::Trousers ? look.trousers
                                                             : kUntinted;
    context.out.shapes.push_back(
        DrawShape{ShapeKind::Box, base * part.transform, color, find_model(part.model), Surface::Plain});
  }
  context.out.figures.push_back(FigureSighting{figure.id(), figure.position(), pose});
}

}  // namespace

FigureLook figure_look(FigureRole role) { return kLooks[static_cast<std::size_t>(role)]; }

FigurePose figure_pose_of(const GameObject& figure, float speed) {
  const AvatarDriver* driver = figure.get_component<AvatarDriver>();
  return pick_figure_pose(speed, seated(figure), driver != nullptr && driver->enabled());
}

void pose_car(const GameObject& car, const Mat4& base, ShapeContext& context) {
  const BodyShape* body = car.get_component<BodyShape>();
  const ModelId model = find_model(car_model_name(body ? std::string_view(body->kind) : std::string_view{}));
  const DrawShape shell{ShapeKind::Box, base, paint_color(car), model, Surface::Paint, brake_glow(car)};
  context.out.shapes.push_back(shell);
  add_dents(car, base, shell.color, context);
  // Far off the view draws the plainer body, which has its own tyres.
  const bool far = context.eye && detail_model(model, glm::length(shape_sphere(shell, model).center - *context.eye)) != model;
  const ModelId wheel = find_model("car_wheel");
  bool any = false;
  for (ObjectId kid : car.children()) {
    const GameObject* child = context.world.find(kid);
    if (child && child->name == kForSaleSign && child->active_in_hierarchy()) {
      const std::string_view name = car_model_name(body ? std::string_view(body->kind) : std::string_view{});
      const Mat4 on_roof = glm::translate(base, Vec3(0, car_roof_height(name), -0.3f));
      const Mat4 sign = glm::scale(glm::rotate(on_roof, glm::radians(90.0f), kVecUp), kForSaleSize);
      context.out.shapes.push_back(DrawShape{ShapeKind::Box, sign, kUntinted, find_model("sign"), Surface::Sign});
    }
    const WheelCollider* w = child && !far ? child->get_component<WheelCollider>() : nullptr;
    if (w == nullptr || !child->active_in_hierarchy()) continue;
    any = true;
    const Mat4 at = glm::scale(child->world_matrix(), Vec3(w->radius / kWheelRadius));
    context.out.shapes.push_back(DrawShape{ShapeKind::Box, at, kUntinted, wheel, Surface::Rubber});
  }
  if (any || far) return;
  for (const Vec3& mount : kWheelMounts) {
    context.out.shapes.push_back(DrawShape{ShapeKind::Box, glm::translate(base, mount), kUntinted, wheel, Surface::Rubber});
  }
}

void pose_player(const GameObject& figure, const Mat4& base, ShapeContext& context) {
  pose_figure_as(FigureRole::Player, figure, base, context);
}
void pose_customer(const GameObject& figure, const Mat4& base, ShapeContext& context) {
  pose_figure_as(FigureRole::Customer, figure, base, context);
}
void pose_seller(const GameObject& figure, const Mat4& base, ShapeContext& context) {
  pose_figure_as(FigureRole::Seller, figure, base, context);
}
void pose_mechanic(const GameObject& figure, const Mat4& base, ShapeContext& context) {
  pose_figure_as(FigureRole::Mechanic, figure, base, context);
}

void pose_sidewalk(const GameObject& piece, const Mat4& base, ShapeContext& context) {
  // The piece's scale is its size; the kerbs keep their width in metres along the long sides.
  const Vec3 size = piece.local_scale();
  const bool along_x = size.x >= size.z;
  const Mat4 unscaled = glm::scale(base, Vec3(1.0f) / glm::max(size, Vec3(1e-4f)));
  const float half_across = 0.5f * (along_x ? size.z : size.x);
  const float length = along_x ? size.x : size.z;
  std::vector<DrawShape>& shapes = context.out.shapes;
  shapes.push_back(DrawShape{ShapeKind::Box, glm::translate(base, Vec3(0, 0.5f, 0)), kPavement, kNoModel,
                             Surface::Pavement});
  for (float side : {-1.0f, 1.0f}) {
    const float off = side * (half_across - 0.5f * kKerbWidth);
    const Vec3 centre = along_x ? Vec3(0, 0.5f * (size.y + kKerbRise), off) : Vec3(off, 0.5f * (size.y + kKerbRise), 0);
    const Vec3 extent = along_x ? Vec3(length, size.y + kKerbRise, kKerbWidth) : Vec3(kKerbWidth, size.y + kKerbRise, length);
    shapes.push_back(DrawShape{ShapeKind::Box, glm::scale(glm::translate(unscaled, centre), extent), kKerbStone,
                               kNoModel, Surface::Kerb});
  }
}

}  // namespace dealership
