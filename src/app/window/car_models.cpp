#include "app/window/car_models.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

#include "app/window/primitive_meshes.h"

namespace dealership {
namespace {

constexpr Vec4 kCarTrim{0.12f, 0.12f, 0.13f, 1};
constexpr float kAxleZ = 1.3f;   // metres: the wheel mounts ahead of and behind the middle
constexpr float kWheelMountX = 0.8f;   // metres: and either side of it
constexpr Vec4 kHeadLamp{1.0f, 0.97f, 0.86f, 1};
constexpr Vec4 kTailLamp{0.55f, 0.04f, 0.04f, 1};
constexpr Vec4 kBrakeRed{0.95f, 0.1f, 0.08f, 1};
constexpr Vec4 kBeacon{1.0f, 0.62f, 0.1f, 1};
constexpr Vec4 kCarDarkMetal{0.3f, 0.31f, 0.33f, 1};

// Side profiles, (z, y) in metres, counter-clockwise with the nose to the right.
constexpr std::array kCoupeBody{Vec2{-2.1f, 0.3f}, Vec2{2.1f, 0.3f}, Vec2{2.2f, 0.48f}, Vec2{2.1f, 0.68f},
                                Vec2{0.7f, 0.84f}, Vec2{-1.4f, 0.88f}, Vec2{-2.1f, 0.8f}, Vec2{-2.2f, 0.5f}};
constexpr std::array kCoupeCabin{Vec2{-1.6f, 0.86f}, Vec2{0.75f, 0.82f}, Vec2{-0.1f, 1.27f}, Vec2{-0.8f, 1.3f}};
constexpr std::array kSedanBody{Vec2{-2.15f, 0.3f}, Vec2{2.1f, 0.3f}, Vec2{2.22f, 0.5f}, Vec2{2.12f, 0.74f},
                                Vec2{0.9f, 0.88f}, Vec2{-1.3f, 0.92f}, Vec2{-2.12f, 0.86f}, Vec2{-2.22f, 0.55f}};
constexpr std::array kSedanCabin{Vec2{-1.25f, 0.9f}, Vec2{0.92f, 0.86f}, Vec2{0.05f, 1.42f}, Vec2{-0.85f, 1.43f}};
constexpr std::array kHatchBody{Vec2{-1.9f, 0.3f}, Vec2{1.95f, 0.3f}, Vec2{2.02f, 0.5f}, Vec2{1.92f, 0.74f},
                                Vec2{1.0f, 0.9f}, Vec2{-1.85f, 0.95f}, Vec2{-1.97f, 0.6f}};
constexpr std::array kHatchCabin{Vec2{-1.84f, 0.93f}, Vec2{1.02f, 0.88f}, Vec2{0.2f, 1.47f}, Vec2{-1.72f, 1.5f}};
constexpr std::array kSuvBody{Vec2{-2.2f, 0.42f}, Vec2{2.2f, 0.42f}, Vec2{2.3f, 0.62f}, Vec2{2.22f, 1.0f},
                              Vec2{1.1f, 1.12f}, Vec2{-2.2f, 1.15f}, Vec2{-2.3f, 0.72f}};
constexpr std::array kSuvCabin{Vec2{-2.15f, 1.13f}, Vec2{1.12f, 1.1f}, Vec2{0.35f, 1.74f}, Vec2{-2.05f, 1.77f}};
constexpr std::array kPickupBody{Vec2{-2.55f, 0.42f}, Vec2{2.45f, 0.42f}, Vec2{2.55f, 0.62f}, Vec2{2.47f, 1.0f},
                                 Vec2{1.35f, 1.1f}, Vec2{-2.55f, 1.1f}, Vec2{-2.62f, 0.72f}};
constexpr std::array kPickupCabin{Vec2{-0.45f, 1.08f}, Vec2{1.37f, 1.08f}, Vec2{0.65f, 1.76f}, Vec2{-0.45f, 1.78f}};
constexpr std::array kVanBody{Vec2{-2.4f, 0.35f}, Vec2{2.35f, 0.35f}, Vec2{2.45f, 0.55f}, Vec2{2.38f, 0.95f},
                              Vec2{1.65f, 1.2f}, Vec2{-2.4f, 1.2f}, Vec2{-2.46f, 0.7f}};
constexpr std::array kVanCab{Vec2{0.55f, 1.18f}, Vec2{1.68f, 1.18f}, Vec2{1.0f, 2.02f}, Vec2{0.55f, 2.05f}};
constexpr std::array kVanCargo{Vec2{-2.4f, 1.18f}, Vec2{0.56f, 1.18f}, Vec2{0.56f, 2.05f}, Vec2{-2.36f, 2.08f}};

enum class Rear { Plain, Bed };

struct BodyType {
  std::string_view model;
  std::string_view key;             // the catalogue's name, lower case, no spaces
  std::span<const Vec2> body;       // painted, from the sills up to the bonnet and boot
  std::span<const Vec2> cabin;      // glass, its roof painted on
  std::span<const Vec2> cargo;      // painted, behind the cabin (a van's box); may be empty
  float width, cabin_width;
  Vec2 head, tail;                  // (z, y): where the lamps sit on the nose and the tail
  Rear rear = Rear::Plain;
};

const std::array kBodies{
    BodyType{"car_coupe", "coupe", kCoupeBody, kCoupeCabin, {}, 1.8f, 1.46f, {2.15f, 0.58f}, {-2.15f, 0.68f}},
    BodyType{"car_sedan", "sedan", kSedanBody, kSedanCabin, {}, 1.78f, 1.5f, {2.17f, 0.62f}, {-2.17f, 0.72f}},
    BodyType{"car_hatchback", "hatchback", kHatchBody, kHatchCabin, {}, 1.72f, 1.5f, {1.97f, 0.62f},
             {-1.93f, 0.78f}},
    BodyType{"car_suv", "suv", kSuvBody, kSuvCabin, {}, 1.9f, 1.66f, {2.26f, 0.85f}, {-2.25f, 0.95f}},
    BodyType{"car_pickup", "pickup", kPickupBody, kPickupCabin, {}, 1.9f, 1.7f, {2.51f, 0.85f}, {-2.58f, 0.9f},
             Rear::Bed},
    BodyType{"car_van", "van", kVanBody, kVanCab, kVanCargo, 1.9f, 1.84f, {2.41f, 0.78f}, {-2.43f, 0.9f}},
};
// Alternative names the catalogue may use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kBodyAliases{
    {{"saloon", "sedan"}, {"pickuptruck", "pickup"}, {"hatch", "hatchback"}, {"minivan", "van"}}};

float top_of(std::span<const Vec2> profile) {
  float y = profile.front().y;
  for (const Vec2& p : profile) y = std::max(y, p.y);
  return y;
}
Vec2 z_range(std::span<const Vec2> profile) {
  Vec2 r{profile.front().x, profile.front().x};
  for (const Vec2& p : profile) r = {std::min(r.x, p.x), std::max(r.y, p.x)};
  return r;
}

// The painted roof over a glass cabin: a thin slab along its top edge.
void add_roof(ModelPart& paint, std::span<const Vec2> cabin, float width) {
  const float top = top_of(cabin);
  Vec2 span{1e9f, -1e9f};
  for (const Vec2& p : cabin) {
    if (p.y > top - 0.05f) span = {std::min(span.x, p.x), std::max(span.y, p.x)};
  }
  const std::array roof{Vec2{span.x - 0.03f, top - 0.03f}, Vec2{span.y + 0.03f, top - 0.03f},
                        Vec2{span.y - 0.02f, top + 0.04f}, Vec2{span.x + 0.02f, top + 0.04f}};
  add_profile_extrusion(paint, roof, width + 0.04f, 0.02f);
}

// A dark wheel arch just proud of each side: the arc over the wheel down to the sill.
void add_wheel_arch(ModelPart& trim, float axle_z, float sill, float width) {
  constexpr float kArch = 0.41f;
  constexpr int kSteps = 10;
  const float from = std::asin(std::clamp((sill - kWheelRadius) / kArch, -1.0f, 1.0f));
  const float pi = std::numbers::pi_v<float>;
  std::vector<Vec2> arc;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = from + (pi - 2.0f * from) * static_cast<float>(i) / kSteps;
    arc.emplace_back(axle_z + kArch * std::cos(a), kWheelRadius + kArch * std::sin(a));
  }
  add_profile_extrusion(trim, arc, width + 0.02f, 0.005f);
}

Model body_model(const BodyType& t) {
  ModelPart paint{Surface::Paint}, glass{Surface::Glass}, trim{Surface::Rubber}, chrome{Surface::Chrome},
      lamp{Surface::Lamp}, brake{Surface::BrakeLamp};
  add_profile_extrusion(paint, t.body, t.width, 0.06f);
  add_profile_extrusion(glass, t.cabin, t.cabin_width, 0.08f);
  if (!t.cargo.empty()) add_profile_extrusion(paint, t.cargo, t.cabin_width, 0.06f);
  else add_roof(paint, t.cabin, t.cabin_width - 0.16f);
  // A pillar between the front and rear side windows, and the mirrors.
  const Vec2 cabin_z = z_range(t.cabin);
  const float belt = t.cabin.front().y, roof = top_of(t.cabin);
  if (t.cargo.empty()) add_box(paint, {0, 0.5f * (belt + roof), 0.45f * cabin_z.x + 0.55f * cabin_z.y - 0.35f},
                               {t.cabin_width + 0.01f, roof - belt, 0.1f});
  for (float side : {-1.0f, 1.0f}) {
    add_box(paint, {side * (0.5f * t.cabin_width + 0.07f), belt + 0.1f, cabin_z.y - 0.15f}, {0.14f, 0.1f, 0.08f});
  }
  // Bumpers at the ends of the sills, lamps and the grille on the nose and the tail.
  const Vec2 body_z = z_range(t.body);
  const float sill = t.body.front().y;
  for (float axle : {-kAxleZ, kAxleZ}) add_wheel_arch(trim, axle, sill, t.width);
  add_box(trim, {0, sill + 0.12f, body_z.y - 0.05f}, {t.width - 0.06f, 0.18f, 0.2f});
  add_box(trim, {0, sill + 0.12f, body_z.x + 0.05f}, {t.width - 0.06f, 0.18f, 0.2f});
  add_box(chrome, {0, t.head.y - 0.01f, t.head.x}, {t.width - 1.0f, 0.14f, 0.1f});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (0.5f * t.width - 0.26f);
    add_box(lamp, {x, t.head.y, t.head.x}, {0.34f, 0.12f, 0.1f}, kHeadLamp);
    add_box(lamp, {x, t.tail.y + 0.06f, t.tail.x}, {0.32f, 0.06f, 0.1f}, kTailLamp);
    add_box(brake, {x, t.tail.y - 0.02f, t.tail.x}, {0.32f, 0.09f, 0.1f}, kBrakeRed);
  }
  if (t.rear == Rear::Bed) {   // the pick-up's load bed: two sides and a tailgate
    const float bed = top_of(t.body), wall = 0.38f, front = cabin_z.x;
    for (float side : {-1.0f, 1.0f}) {
      add_box(paint, {side * (0.5f * t.width - 0.05f), bed + 0.5f * wall, 0.5f * (body_z.x + front)},
              {0.1f, wall, front - body_z.x});
    }
    add_box(paint, {0, bed + 0.5f * wall, body_z.x + 0.08f}, {t.width, wall, 0.1f});
  }
  Model m{std::string(t.model), {}};
  for (ModelPart* p : {&paint, &glass, &trim, &chrome, &lamp, &brake}) m.parts.push_back(std::move(*p));
  return m;
}

// The body seen from far off: its shell and cabin, a lamp at each corner and a plain
// tyre at each mount, no trim, arches or mirrors (a tenth of the triangles, wheels included).
Model far_body_model(const BodyType& t) {
  ModelPart paint{Surface::Paint}, glass{Surface::Glass}, tyres{Surface::Rubber}, lamp{Surface::Lamp},
      brake{Surface::BrakeLamp};
  add_profile_extrusion(paint, t.body, t.width, 0.06f);
  add_profile_extrusion(glass, t.cabin, t.cabin_width, 0.08f);
  if (!t.cargo.empty()) add_profile_extrusion(paint, t.cargo, t.cabin_width, 0.06f);
  for (float side : {-1.0f, 1.0f}) {
    for (float axle : {-kAxleZ, kAxleZ}) add_axle_cylinder(tyres, {side * kWheelMountX, kWheelRadius, axle}, kWheelRadius, 0.24f, 6);
    const float x = side * (0.5f * t.width - 0.26f);
    add_box(lamp, {x, t.head.y, t.head.x}, {0.34f, 0.12f, 0.1f}, kHeadLamp);
    add_box(brake, {x, t.tail.y, t.tail.x}, {0.32f, 0.15f, 0.1f}, kBrakeRed);
  }
  Model m{std::string(t.model) + "_far", {}};
  for (ModelPart* p : {&paint, &glass, &tyres, &lamp, &brake}) m.parts.push_back(std::move(*p));
  return m;
}

// A tyre with bevelled shoulders, a rim on each face with five spokes (so its turning
// shows) and a hub.
Model wheel_model(std::string name, float radius, float width) {
  const float k = radius / kWheelRadius;
  ModelPart tyre{Surface::Rubber}, rim{Surface::Chrome}, spokes{Surface::Metal};
  constexpr int kSides = 18;
  const float half = 0.5f * width;
  add_axle_cylinder(tyre, {}, radius, width - 0.05f * k, kSides);
  add_axle_cylinder(tyre, {}, radius - 0.04f * k, width, kSides);
  add_axle_cylinder(rim, {}, 0.22f * k, width + 0.012f * k, kSides);
  add_axle_cylinder(rim, {}, 0.06f * k, width + 0.05f * k, 8);
  for (float side : {-1.0f, 1.0f}) {
    for (int s = 0; s < 5; ++s) {
      const float a = 72.0f * static_cast<float>(s);
      const float r = glm::radians(a);
      add_box(spokes, {side * (half + 0.01f * k), 0.12f * k * std::sin(r), 0.12f * k * std::cos(r)},
              {0.012f * k, 0.05f * k, 0.2f * k}, kCarDarkMetal, {-a, 0, 0});
    }
  }
  Model m{std::move(name), {}};
  for (ModelPart* p : {&tyre, &rim, &spokes}) m.parts.push_back(std::move(*p));
  return m;
}

// The wheel a little way off: the tyre and the rim's face, no spokes.
Model far_wheel_model(std::string name, float radius, float width) {
  ModelPart tyre{Surface::Rubber}, rim{Surface::Chrome};
  constexpr int kSides = 10;
  add_axle_cylinder(tyre, {}, radius, width, kSides);
  add_axle_cylinder(rim, {}, 0.22f * radius / kWheelRadius, width + 0.012f, kSides);
  Model m{std::move(name), {}};
  for (ModelPart* p : {&tyre, &rim}) m.parts.push_back(std::move(*p));
  return m;
}

// The tow truck's cab on its frame, in the chassis object's space (+Z forward): an
// orange cab with a sloped windscreen, a beacon bar on the roof, an exhaust stack.
Model tow_truck_cab() {
  ModelPart paint{Surface::Paint}, glass{Surface::Glass}, frame{Surface::Metal}, trim{Surface::Rubber},
      chrome{Surface::Chrome}, lamp{Surface::Lamp}, brake{Surface::BrakeLamp};
  add_box(frame, {0, 0.85f, -0.4f}, {2.0f, 0.4f, 7.2f}, kCarDarkMetal);
  constexpr std::array cab{Vec2{1.6f, 1.0f}, Vec2{3.7f, 1.0f}, Vec2{3.75f, 1.6f}, Vec2{3.4f, 2.65f},
                           Vec2{1.6f, 2.7f}};
  add_profile_extrusion(paint, cab, 2.3f, 0.08f);
  constexpr std::array windscreen{Vec2{3.69f, 1.78f}, Vec2{3.74f, 1.8f}, Vec2{3.45f, 2.58f}, Vec2{3.4f, 2.56f}};
  add_profile_extrusion(glass, windscreen, 2.0f, 0.01f);
  add_box(glass, {0, 2.2f, 2.85f}, {2.32f, 0.6f, 1.0f});
  add_box(lamp, {0, 2.78f, 2.5f}, {1.4f, 0.12f, 0.25f}, kBeacon);
  add_box(trim, {0, 1.05f, 3.78f}, {2.36f, 0.26f, 0.2f});
  add_upright_cylinder(chrome, {1.05f, 1.0f, 1.45f}, 0.07f, 0.06f, 1.95f, 8);
  for (float side : {-1.0f, 1.0f}) {
    add_box(lamp, {side * 0.8f, 1.4f, 3.74f}, {0.36f, 0.18f, 0.08f}, kHeadLamp);
    add_box(brake, {side * 0.85f, 0.85f, -4.0f}, {0.26f, 0.16f, 0.08f}, kBrakeRed);
  }
  Model m{"tow_truck_cab", {}};
  for (ModelPart* p : {&paint, &glass, &frame, &trim, &chrome, &lamp, &brake}) m.parts.push_back(std::move(*p));
  return m;
}

// The tilting bed, in the platform's space (hinged at its origin): a deck with side
// rails, a headboard and a winch at the front.
Model tow_truck_bed() {
  ModelPart deck{Surface::Metal}, paint{Surface::Paint};
  add_box(deck, {0, 0.55f, 2.0f}, {2.4f, 0.15f, 5.2f});
  for (float side : {-1.0f, 1.0f}) add_box(paint, {side * 1.15f, 0.68f, 2.0f}, {0.1f, 0.14f, 5.2f});
  add_box(paint, {0, 1.1f, 4.5f}, {2.3f, 0.95f, 0.12f});
  add_axle_cylinder(deck, {0, 0.82f, 4.1f}, 0.16f, 0.9f, 10, kCarDarkMetal);
  return {"tow_truck_bed", {std::move(deck), std::move(paint)}};
}

std::string normalised(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::vector<Model> car_models() {
  std::vector<Model> all;
  for (const BodyType& t : kBodies) all.push_back(body_model(t));
  for (const BodyType& t : kBodies) all.push_back(far_body_model(t));
  all.push_back(wheel_model("car_wheel", kWheelRadius, 0.24f));
  all.push_back(far_wheel_model("car_wheel_far", kWheelRadius, 0.24f));
  all.push_back(tow_truck_cab());
  all.push_back(tow_truck_bed());
  all.push_back(wheel_model("tow_truck_wheel", kTruckWheelRadius, 0.4f));
  return all;
}

float car_roof_height(std::string_view model) {
  for (const BodyType& t : kBodies) {
    if (t.model == model) return std::max(top_of(t.body), top_of(t.cabin) + (t.cargo.empty() ? 0.04f : 0.0f));
  }
  return car_roof_height(kBodies[1].model);
}

std::string_view car_model_name(std::string_view body_type) {
  std::string key = normalised(body_type);
  for (const auto& [alias, name] : kBodyAliases) {
    if (key == alias) key = name;
  }
  for (const BodyType& t : kBodies) {
    if (t.key == key) return t.model;
  }
  return kBodies[1].model;
}

}  // namespace dealership
