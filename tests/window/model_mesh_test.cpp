#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "app/window/model_mesh.h"

namespace dealership {
namespace {

using Welded = std::tuple<long, long, long>;
Welded weld(Vec3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed: every edge, its vertices welded by position (flat faces split them), is
// walked once each way, so no hole shows the inside and no face is turned over.
bool closed(const Model& model) {
  std::map<std::pair<Welded, Welded>, int> edges;
  for (const ModelPart& part : model.parts) {
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        const Welded a = weld(part.vertices[part.indices[t + e]].position);
        const Welded b = weld(part.vertices[part.indices[t + (e + 1) % 3]].position);
        if (a != b) ++edges[{a, b}];
      }
    }
  }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) return false;
  }
  return true;
}

// Every model: triangles whose indices stay in range, unit normals that agree with
// each triangle's winding (the view culls back faces), finite texture coordinates, and
// closed, so no view shows into one. Names are unique (find_model's answer).
TEST(ModelMesh, EveryModelIsValidClosedAndWindsOutward) {
  ASSERT_FALSE(models().empty());
  for (std::size_t i = 0; i < models().size(); ++i) {
    const Model& model = models()[i];
    EXPECT_EQ(find_model(model.name), i) << model.name;
    EXPECT_TRUE(closed(model)) << model.name;
    ASSERT_FALSE(model.parts.empty()) << model.name;
    for (const ModelPart& part : model.parts) {
      ASSERT_LT(part.surface, Surface::Count) << model.name;
      ASSERT_FALSE(part.indices.empty()) << model.name;
      ASSERT_EQ(part.indices.size() % 3, 0u) << model.name;
      for (std::uint32_t i : part.indices) ASSERT_LT(i, part.vertices.size()) << model.name;
      for (const ModelVertex& v : part.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << model.name;
        ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y)) << model.name;
      }
      int wrong = 0;
      for (std::size_t t = 0; t < part.indices.size(); t += 3) {
        const ModelVertex& a = part.vertices[part.indices[t]];
        const ModelVertex& b = part.vertices[part.indices[t + 1]];
        const ModelVertex& c = part.vertices[part.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) > 1e-8f && glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << model.name << " part " << surface_name(part.surface);
    }
  }
}

TEST(ModelMesh, UnitPrimitivesAreOneMetreAcross) {
  for (const char* name : {"box", "cylinder", "sphere"}) {
    const ModelId id = find_model(name);
    ASSERT_NE(id, kNoModel) << name;
    const Model& model = models()[id];
    EXPECT_EQ(model.name, name);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ModelVertex& v : model.parts[0].vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f) << name;
    EXPECT_NEAR(glm::length(lo + hi), 0.0f, 1e-4f) << name;
  }
  EXPECT_EQ(find_model("no such model"), kNoModel);
}

// Pieces the town sizes by their full extents fill the 1 m block exactly, so the
// object's scale is the drawn size.
TEST(ModelMesh, PiecesSizedByTheirExtentsFillTheMetreBlock) {
  for (const char* name : {"bench", "litter_bin", "hedge", "sign", "sign_post", "awning", "building", "auction_hall",
                           "storefront", "roller_door", "fence"}) {
    const ModelId id = find_model(name);
    ASSERT_NE(id, kNoModel) << name;
    Vec3 lo(1e9f), hi(-1e9f);
    for (const ModelPart& part : models()[id].parts) {
      for (const ModelVertex& v : part.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
    }
    // Roofs may overhang the block a little.
    EXPECT_NEAR(lo.y, 0.0f, 1e-3f) << name;
    EXPECT_NEAR(hi.y, 1.0f, 0.13f) << name;
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 0.03f) << name;
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.03f) << name;
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f) << name;
  }
}

// The street storeys' picture is laid once up from the foot: its front's v runs from 0
// at the street to 1 at the top (times the piece's height in metres when drawn), so
// the door stands on the ground however tall the piece.
TEST(ModelMesh, AStorefrontsPictureStartsAtItsFoot) {
  const Model& front = models()[find_model("storefront")];
  ASSERT_EQ(front.parts.size(), 1u);
  EXPECT_EQ(front.parts[0].surface, Surface::FacadeGround);
  int seen = 0;
  for (const ModelVertex& v : front.parts[0].vertices) {
    if (v.normal.z < 0.9f) continue;
    ++seen;
    EXPECT_NEAR(v.uv.y, v.position.y, 1e-6f);
    EXPECT_TRUE(v.uv.y == 0.0f || v.uv.y == 1.0f) << v.uv.y;
  }
  EXPECT_EQ(seen, 4);
}

TEST(ModelMesh, SurfaceNamesAreTheTextureFileNames) {
  EXPECT_EQ(surface_name(Surface::LotPaint), "lot_paint");
  EXPECT_EQ(surface_name(Surface::BrakeLamp), "brake_lamp");
  EXPECT_EQ(surface_name(Surface::Sign), "sign");
  EXPECT_EQ(surface_name(Surface::FacadeGround), "facade_ground");
  for (int s = 0; s < static_cast<int>(Surface::Count); ++s) EXPECT_FALSE(surface_name(Surface(s)).empty()) << s;
}

}  // namespace
}  // namespace dealership
