#include <gtest/gtest.h>

#include "app/window/preview_target.h"

namespace dealership {
namespace {

// However far it has turned, the preview looks at the car from the same distance and
// keeps it in the middle of the picture, upright.
TEST(PreviewCamera, TurnsAroundTheCarKeepingItCentredAndUpright) {
  const Vec3 car{-60, 0.7f, 117};
  for (float degrees : {0.0f, 90.0f, 200.0f, 359.0f}) {
    SCOPED_TRACE(degrees);
    const PreviewCamera c = preview_camera(car, degrees, 6.5f, 1.25f);
    EXPECT_NEAR(glm::length(c.eye - car), 6.5f * std::sqrt(1.0f + 0.35f * 0.35f), 1e-3f);
    const Vec4 middle = c.projection * c.view * Vec4(car, 1);
    EXPECT_NEAR(middle.x / middle.w, 0.0f, 1e-4f);
    EXPECT_NEAR(middle.y / middle.w, 0.0f, 1e-4f);
    const Vec4 above = c.projection * c.view * Vec4(car + Vec3(0, 1, 0), 1);
    EXPECT_GT(above.y / above.w, 0.0f) << "up stays up";
  }
  EXPECT_NE(preview_camera(car, 0, 6.5f, 1.25f).eye, preview_camera(car, 90, 6.5f, 1.25f).eye);
}

}  // namespace
}  // namespace dealership
