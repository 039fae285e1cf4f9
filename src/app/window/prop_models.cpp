#include "app/window/prop_models.h"

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/primitive_meshes.h"

namespace dealership {
namespace {

constexpr Vec4 kWarmLight{1.0f, 0.9f, 0.65f, 1};
constexpr Vec4 kPropDarkMetal{0.25f, 0.26f, 0.28f, 1};
constexpr Vec4 kLeafLight{0.85f, 1.0f, 0.8f, 1}, kLeafDark{0.7f, 0.85f, 0.65f, 1};

Model tree() {
  ModelPart bark{Surface::Bark}, leaves{Surface::Leaves};
  add_upright_cylinder(bark, {}, 0.2f, 0.12f, 2.6f, 7);
  add_box(bark, {0.25f, 2.1f, 0}, {0.5f, 0.08f, 0.08f}, Vec4(1), {0, 0, 30});   // a branch
  // A crown of a few lumps of two shades, so it reads as foliage, not a ball.
  add_sphere(leaves, {0, 3.1f, 0}, {2.6f, 2.2f, 2.6f}, 8, 5, kLeafDark);
  add_sphere(leaves, {0.55f, 3.8f, 0.25f}, {1.8f, 1.6f, 1.8f}, 7, 4, kLeafLight);
  add_sphere(leaves, {-0.5f, 3.6f, -0.45f}, {1.9f, 1.7f, 1.9f}, 7, 4, Vec4(1));
  add_sphere(leaves, {0.1f, 4.4f, -0.1f}, {1.3f, 1.1f, 1.3f}, 7, 4, kLeafLight);
  return {"tree", {std::move(bark), std::move(leaves)}};
}

// The tree far off: the trunk and one crown of two lumps, a fifth of the triangles.
Model far_tree() {
  ModelPart bark{Surface::Bark}, leaves{Surface::Leaves};
  add_upright_cylinder(bark, {}, 0.2f, 0.12f, 2.6f, 5);
  add_sphere(leaves, {0, 3.2f, 0}, {2.7f, 2.4f, 2.7f}, 6, 4, kLeafDark);
  add_sphere(leaves, {0.2f, 4.0f, -0.05f}, {1.8f, 1.6f, 1.8f}, 5, 3, kLeafLight);
  return {"tree_far", {std::move(bark), std::move(leaves)}};
}

Model street_lamp() {
  ModelPart metal{Surface::Metal}, lamp{Surface::Lamp};
  add_upright_cylinder(metal, {}, 0.16f, 0.14f, 0.3f, 8, kPropDarkMetal);
  add_upright_cylinder(metal, {0, 0.3f, 0}, 0.08f, 0.055f, 3.95f, 8, kPropDarkMetal);
  add_box(metal, {0, 4.2f, 0.35f}, {0.07f, 0.07f, 0.8f}, kPropDarkMetal);
  add_box(metal, {0, 4.2f, 0.78f}, {0.3f, 0.1f, 0.5f}, kPropDarkMetal);
  add_box(lamp, {0, 4.13f, 0.78f}, {0.24f, 0.05f, 0.42f}, kWarmLight);
  return {"street_lamp", {std::move(metal), std::move(lamp)}};
}

// The lamp far off: the post, the arm and the lit head, no base.
Model far_street_lamp() {
  ModelPart metal{Surface::Metal}, lamp{Surface::Lamp};
  add_upright_cylinder(metal, {}, 0.09f, 0.055f, 4.25f, 4, kPropDarkMetal);
  add_box(metal, {0, 4.2f, 0.45f}, {0.1f, 0.1f, 1.0f}, kPropDarkMetal);
  add_box(lamp, {0, 4.13f, 0.78f}, {0.24f, 0.05f, 0.42f}, kWarmLight);
  return {"street_lamp_far", {std::move(metal), std::move(lamp)}};
}

// A model squeezed into the 1 m block (x and z within ±0.5, y from 0 to 1), for pieces
// the town sizes by their full extents; a plainer model is squeezed by its near model's
// box (`like`), so the two fill the piece alike.
Model fitted(Model m, const Model* like = nullptr) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const ModelPart& part : (like ? *like : m).parts) {
    for (const ModelVertex& v : part.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  }
  const Vec3 size = glm::max(hi - lo, Vec3(1e-4f));
  const Mat4 to_unit = glm::translate(glm::scale(Mat4(1.0f), Vec3(1.0f) / size),
                                      -Vec3(0.5f * (lo.x + hi.x), lo.y, 0.5f * (lo.z + hi.z)));
  for (ModelPart& part : m.parts) {
    ModelPart moved{part.surface, {}, {}};
    append(moved, part, to_unit);
    part = std::move(moved);
  }
  return m;
}

// Seat slats and a tilted back on two steel frames; the seat faces +Z.
Model unfitted_bench() {
  ModelPart wood{Surface::Wood}, metal{Surface::Metal};
  for (float z : {-0.1f, 0.04f, 0.18f}) add_box(wood, {0, 0.45f, z}, {1.6f, 0.04f, 0.11f});
  for (float y : {0.62f, 0.76f}) add_box(wood, {0, y, -0.2f - 0.1f * (y - 0.62f)}, {1.6f, 0.1f, 0.035f}, Vec4(1), {12, 0, 0});
  for (float x : {-0.65f, 0.65f}) {
    add_box(metal, {x, 0.215f, 0.16f}, {0.05f, 0.43f, 0.05f}, kPropDarkMetal);
    add_box(metal, {x, 0.4f, -0.22f}, {0.05f, 0.8f, 0.05f}, kPropDarkMetal, {12, 0, 0});
    add_box(metal, {x, 0.42f, 0.0f}, {0.05f, 0.04f, 0.42f}, kPropDarkMetal);
  }
  return {"bench", {std::move(wood), std::move(metal)}};
}
Model bench() { return fitted(unfitted_bench()); }

// The bench far off: a seat and a back on two legs' worth of frame.
Model far_bench() {
  ModelPart wood{Surface::Wood}, metal{Surface::Metal};
  add_box(wood, {0, 0.45f, 0.04f}, {1.6f, 0.04f, 0.39f});
  add_box(wood, {0, 0.69f, -0.21f}, {1.6f, 0.24f, 0.035f}, Vec4(1), {12, 0, 0});
  for (float x : {-0.65f, 0.65f}) add_box(metal, {x, 0.215f, 0.0f}, {0.05f, 0.43f, 0.42f}, kPropDarkMetal);
  const Model near = unfitted_bench();
  return fitted({"bench_far", {std::move(wood), std::move(metal)}}, &near);
}

Model litter_bin() {
  ModelPart metal{Surface::Metal}, rim{Surface::Rubber};
  add_upright_cylinder(metal, {}, 0.2f, 0.24f, 0.85f, 10, Vec4(0.3f, 0.42f, 0.32f, 1));
  add_upright_cylinder(rim, {0, 0.83f, 0}, 0.25f, 0.25f, 0.05f, 10);
  return fitted({"litter_bin", {std::move(metal), std::move(rim)}});
}

// A clipped hedge: a bevelled block of leaves with a few lumps on top.
Model unfitted_hedge() {
  ModelPart leaves{Surface::Leaves};
  constexpr std::array side{Vec2{-0.4f, 0.0f}, Vec2{0.4f, 0.0f}, Vec2{0.45f, 0.7f}, Vec2{0.3f, 0.9f},
                            Vec2{-0.3f, 0.9f}, Vec2{-0.45f, 0.7f}};
  add_profile_extrusion(leaves, side, 4.0f, 0.12f);
  for (float x : {-1.4f, -0.3f, 0.9f}) add_sphere(leaves, {x, 0.85f, 0}, {1.1f, 0.35f, 0.7f}, 7, 4, kLeafLight);
  return {"hedge", {std::move(leaves)}};
}
Model hedge() { return fitted(unfitted_hedge()); }

// The hedge far off: its bevelled block alone.
Model far_hedge() {
  ModelPart leaves{Surface::Leaves};
  constexpr std::array side{Vec2{-0.4f, 0.0f}, Vec2{0.4f, 0.0f}, Vec2{0.45f, 0.7f}, Vec2{0.3f, 0.98f},
                            Vec2{-0.3f, 0.98f}, Vec2{-0.45f, 0.7f}};
  add_profile_extrusion(leaves, side, 4.0f, 0.12f);
  const Model near = unfitted_hedge();
  return fitted({"hedge_far", {std::move(leaves)}}, &near);
}

// A fence panel: a post at each end and three rails, white under the wood's texture.
Model fence() {
  ModelPart wood{Surface::Wood};
  for (float x : {-0.485f, 0.485f}) add_box(wood, {x, 0.5f, 0}, {0.03f, 1, 1});
  for (float y : {0.3f, 0.62f, 0.94f}) add_box(wood, {0, y, 0}, {1, 0.1f, 0.5f});
  return {"fence", {std::move(wood)}};
}

// A panel on a wall, its face to +Z, in a thin metal frame.
Model sign() {
  ModelPart metal{Surface::Metal}, panel{Surface::Sign};
  add_box(metal, {0, 0.5f, -0.02f}, {1.0f, 1.0f, 0.04f}, kPropDarkMetal);
  add_box(panel, {0, 0.5f, 0.01f}, {0.94f, 0.88f, 0.04f});
  return fitted({"sign", {std::move(metal), std::move(panel)}});
}

// A panel on two posts standing on the ground, the panel in the upper half.
Model sign_post() {
  ModelPart metal{Surface::Metal}, panel{Surface::Sign};
  for (float x : {-0.36f, 0.36f}) add_box(metal, {x, 0.5f, -0.3f}, {0.06f, 1.0f, 0.3f}, kPropDarkMetal);
  add_box(panel, {0, 0.74f, 0}, {1.0f, 0.5f, 0.4f});
  return fitted({"sign_post", {std::move(metal), std::move(panel)}});
}

// A sloped canopy over a door, dipping towards +Z, its cloth in the shape's colour.
Model awning() {
  ModelPart cloth{Surface::Cloth}, metal{Surface::Metal};
  constexpr std::array slope{Vec2{-0.5f, 0.55f}, Vec2{0.5f, 0.0f}, Vec2{0.5f, 0.35f}, Vec2{-0.5f, 1.0f}};
  add_profile_extrusion(cloth, slope, 1.0f, 0.02f);
  add_box(metal, {0, 0.05f, 0.49f}, {1.0f, 0.1f, 0.02f}, kPropDarkMetal);
  return fitted({"awning", {std::move(cloth), std::move(metal)}});
}

// A 1 m block: the facade, and the roof slab a little over its edges.
void add_block(ModelPart& facade, ModelPart& roof) {
  add_box(facade, {0, 0.5f, 0}, {1, 1, 1});
  add_box(roof, {0, 1.0f, 0}, {1.02f, 0.015f, 1.02f});
}

Model building() {
  ModelPart facade{Surface::Facade}, roof{Surface::Roof};
  add_block(facade, roof);
  return {"building", {std::move(facade), std::move(roof)}};
}

// The auction hall: a block under a roof with a wide steel door on each long side
// for the cars to roll through.
Model auction_hall() {
  ModelPart facade{Surface::Facade}, roof{Surface::Roof}, metal{Surface::Metal};
  add_block(facade, roof);
  for (float x : {-0.5f, 0.5f}) add_box(metal, {x, 0.22f, 0}, {0.02f, 0.44f, 0.4f});
  add_box(roof, {0, 1.06f, 0}, {0.4f, 0.12f, 0.9f});   // a raised ridge
  return {"auction_hall", {std::move(facade), std::move(roof), std::move(metal)}};
}

// The street storeys over a building's front: a slab whose front (+Z) takes the
// ground-floor facade from its foot up, so its door and shop window stand on the street.
Model storefront() {
  ModelPart front{Surface::FacadeGround};
  add_box(front, {0, 0.5f, 0}, {1, 1, 1});
  return {"storefront", {std::move(front)}};
}

// Rolled up over a doorway: the drum's housing across the top, a guide rail down each
// side and the curtain's last slats under the housing; below them the way stays open.
Model roller_door() {
  constexpr Vec4 kSlat{0.78f, 0.8f, 0.84f, 1};
  ModelPart frame{Surface::Metal}, slats{Surface::Metal};
  add_box(frame, {0, 0.93f, 0}, {1.0f, 0.14f, 1.0f}, kPropDarkMetal);
  for (float x : {-0.49f, 0.49f}) add_box(frame, {x, 0.5f, -0.1f}, {0.02f, 1.0f, 0.6f}, kPropDarkMetal);
  for (int i = 0; i < 4; ++i) add_box(slats, {0, 0.84f - 0.035f * static_cast<float>(i), 0.05f}, {0.96f, 0.03f, 0.4f}, kSlat);
  return fitted({"roller_door", {std::move(frame), std::move(slats)}});
}

// Painted lines just over the lot (its paving is 4 cm thick): the two sides and the
// back of a 3 m by 5.5 m bay.
constexpr float kSlotWidth = 3.0f, kSlotLength = 5.5f, kLine = 0.12f, kPaintY = 0.046f, kPaintThick = 0.008f;

Model slot_lines() {
  ModelPart paint{Surface::LotPaint};
  for (float side : {-1.0f, 1.0f}) {
    add_box(paint, {side * 0.5f * kSlotWidth, kPaintY, 0}, {kLine, kPaintThick, kSlotLength});
  }
  add_box(paint, {0, kPaintY, -0.5f * kSlotLength}, {kSlotWidth + kLine, kPaintThick, kLine});
  return {"slot_lines", {std::move(paint)}};
}

Model slot_outline() {
  ModelPart line{Surface::Plain};
  constexpr float inset = 0.3f, w = 0.06f, y = kPaintY + 0.002f;
  const float x = 0.5f * kSlotWidth - inset, z = 0.5f * kSlotLength - inset;
  for (float side : {-1.0f, 1.0f}) {
    add_box(line, {side * x, y, 0}, {w, kPaintThick, 2 * z});
    add_box(line, {0, y, side * z}, {2 * x + w, kPaintThick, w});
  }
  return {"slot_outline", {std::move(line)}};
}

}  // namespace

std::vector<Model> prop_models() {
  std::vector<Model> all;
  for (Model (*make)() : {tree, far_tree, street_lamp, far_street_lamp, bench, far_bench, litter_bin, hedge, far_hedge, fence,
                          sign, sign_post, awning, building, auction_hall, storefront, roller_door, slot_lines,
                          slot_outline}) {
    all.push_back(make());
  }
  return all;
}

}  // namespace dealership
