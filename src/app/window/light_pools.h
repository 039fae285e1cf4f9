// Light on the ground at night: a warm pool under each street lamp and the beams of a
// running car's headlights, faked as flat quads instead of lights in the scene shader.
//
// Offers: light_pools() (which pools a frame lays: lamps near the eye, every running
// car's beams, bright as the night's lamps; none by day), headlight_cars() (the world
// poses of the cars switched on: the driven one), and LightPools, which draws them
// after the opaque scene: each pool one quad just over the ground with a soft falloff
// made at start-up, depth tested against the scene, not writing depth, blended so it
// brightens what it falls on. The software renderer is bound by fill rate, so a pool
// costs one texture tap on the pixels it covers and nothing elsewhere.
// Needs a current GL 3.3 context for LightPools. Does not offer: light on walls or
// cars (the pools lie on the ground plane), shadows of the lamps.
#pragma once

#include <vector>

#include "app/window/scene_light.h"
#include "app/window/scene_shapes.h"

namespace dealership {

class World;

enum class PoolShape { Round, Beam };

// A quad on the ground: centre, its half extents along two ground directions.
struct LightPool {
  PoolShape shape = PoolShape::Round;
  Vec3 centre{};    // world, metres; y a little over the ground it lights
  Vec3 along{};     // half the quad's length (a beam's: away from the car)
  Vec3 across{};    // half its width
  Vec3 color{};     // added light at the brightest point, times the night's lamps
};

struct LightPoolsDef {
  float lamp_radius = 6.0f;         // metres of a lamp's pool
  float beam_length = 16.0f;        // metres from the car's nose
  float beam_width = 7.0f;          // metres across at its far end
  float lift = 0.15f;               // metres over the piece's foot: above the kerbs' tops
};

// The pools of one frame: a Round pool under the head of every street lamp within
// `reach` metres of `eye`, and a Beam ahead of each of `cars` (poses, +Z ahead); none
// when `lamps` (0..1, the light's night share) is about zero.
std::vector<LightPool> light_pools(const std::vector<DrawShape>& shapes, const std::vector<Mat4>& cars, Vec3 eye,
                                   float lamps, float reach, const LightPoolsDef& def = {});

// The world poses of the cars whose controller is switched on (the one the player drives).
std::vector<Mat4> headlight_cars(const World& world);

class LightPools {
 public:
  LightPools() = default;
  LightPools(const LightPools&) = delete;
  LightPools& operator=(const LightPools&) = delete;
  ~LightPools();

  // Builds the program, the falloff texture and the quad buffer; false with `error`
  // set when the driver refuses the program.
  bool init(std::string& error);
  // The cars whose beams the next frames draw (headlight_cars()).
  void set_cars(std::vector<Mat4> cars) { cars_ = std::move(cars); }
  // Draws the frame's pools into the bound framebuffer over its depth; nothing by day.
  void draw(const std::vector<DrawShape>& shapes, const Mat4& view_proj, Vec3 eye, const SceneLight& light,
            float reach);

 private:
  unsigned program_ = 0, texture_ = 0, vao_ = 0, vbo_ = 0;
  int view_proj_ = -1, eye_ = -1, fog_ = -1;
  std::vector<Mat4> cars_;
  std::vector<float> vertices_;
};

}  // namespace dealership
