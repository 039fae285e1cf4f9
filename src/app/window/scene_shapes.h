// What the 3D view draws: the scene's objects turned into lit primitives.
//
// Offers: scene_shapes(), which walks every active object outside the interface and
// looks it up in one table of shape rules (by collider type, tag, then name), and the
// table itself. A rule is a list of parts (a named model, or a unit box, cylinder or
// sphere) in the object's local space, and may pose more parts from the object's state
// each frame: a car is its body type's mesh on four wheels that turn and steer with
// the wheel objects, brake lamps lit while it brakes; a person is a jointed figure
// walking, running, standing, sitting or driving, dressed by role.
// Also the minimap's markers: objects whose rule marks them (slots, figures) as a
// coloured point each, and the figures seen (for their gait next frame). The live
// particles of every shown ParticleBurst are small cubes.
// Does not offer: drawing (gl_renderer.h does), or meshes from asset files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "app/window/figure_motion.h"
#include "app/window/model_mesh.h"
#include "platform/math.h"

namespace dealership {

class World;
class GameObject;

enum class ShapeKind { Box, Cylinder, Sphere };

// Where a part's colour comes from.
enum class PartColor {
  Fixed,       // the part's own `color`
  Paint,       // the object's paint colour
  Tint,        // one of a few wall colours, chosen per object
  Published,   // the matched component's published "color" field ("red", "green" or
               // four numbers), so a slot marker shows its state
};

struct DrawShape {
  ShapeKind kind = ShapeKind::Box;   // the unit primitive drawn when `model` is kNoModel
  Mat4 transform{1.0f};     // the model's space (a unit primitive: 1 m across, centred) to world
  Vec4 color{1, 1, 1, 1};   // tints the model's Paint, Plain and Cloth parts
  ModelId model = kNoModel; // kNoModel: the unit primitive `kind`
  Surface surface = Surface::Plain;   // what a unit primitive is made of
  float glow = 0.0f;        // 0..1: how brightly BrakeLamp parts shine (braking)
};

// One primitive of a rule, in the object's local space before its scale.
struct ShapePart {
  ShapeKind kind = ShapeKind::Box;
  Vec3 offset{};            // metres from the object's origin
  Vec3 size{1, 1, 1};       // metres, full extents
  Vec4 color{1, 1, 1, 1};
  PartColor from = PartColor::Fixed;
  Vec3 turn{};              // degrees (Euler, XYZ) of the primitive before its offset:
                            // a wheel is a cylinder turned onto its axle
  Surface surface = Surface::Plain;
  std::string_view model;   // a model of models() drawn instead of the primitive `kind`
};

// The box a rule's parts fill when the object has a solid box collider: the parts are
// stretched so that this box lands on the collider (bare boxes and the drivable
// ground are drawn at their real collider size; cars keep their body type's).
struct FitBox {
  Vec3 center{};            // metres, in the rule's parts space
  Vec3 size{1, 1, 1};       // metres, full extents (all above 0)
};

enum class MatchOn { ComponentType, Tag, NameContains };

struct SceneDrawing;
// What a rule's posing reads and writes: the scene, the figures' gaits (none: all
// stand), and the drawing it adds to.
struct ShapeContext {
  const World& world;
  const FigureMotion* motion = nullptr;
  SceneDrawing& out;
  std::optional<Vec3> eye;   // where the view is seen from: a far car's plainer body stands
                             // on its own tyres, so its wheels are not sent; none: all near
};

struct ShapeRule {
  MatchOn on = MatchOn::NameContains;
  std::string_view key;
  std::span<const ShapePart> parts;
  std::optional<FitBox> fit;   // empty: parts stay as they are, scaled by the object
  bool covers_children = true; // the shape stands for the children (a car's wheels);
                               // false: the children are looked up too (a truck's parts)
  bool map_marker = false;     // the minimap shows the object as a marker
  Mat4 (*turn)(const GameObject&) = nullptr;   // a turn of the parts about the object's
                                               // origin read from its state (a ramp's tilt)
  // Parts posed from the object's state, added after `parts` (a car's wheels, a
  // figure's limbs); `base` is the object's world matrix.
  void (*pose)(const GameObject& object, const Mat4& base, ShapeContext& context) = nullptr;
};

// A point of interest on the minimap.
struct MapMarker {
  Vec3 position{};          // world, metres
  Vec4 color{1, 1, 1, 1};
};

// What the view and the minimap draw of the scene, from one walk over it.
struct ShapeRule;
// What an object was looked up as, kept while its name, tag and number of components
// stay (the rule table's name words would otherwise be searched for every object of
// every frame).
struct ShapeLookup {
  std::uint32_t generation = 0;   // of the object's slot; 0: nothing kept
  std::size_t components = 0;
  std::string name, tag;
  bool interface = false;          // part of the 2D interface: never drawn
  const ShapeRule* rule = nullptr;
};

struct SceneDrawing {
  std::vector<DrawShape> shapes;
  std::vector<MapMarker> markers;
  std::vector<FigureSighting> figures;   // for FigureMotion::observe
  std::vector<ShapeLookup> lookups;      // by object slot, kept from frame to frame
};

// The rules in the order they are tried; the first match wins.
std::span<const ShapeRule> shape_rules();
// The first rule matching the object, or nullptr (the object is not drawn).
const ShapeRule* find_shape_rule(const GameObject& object);
// Every drawn primitive of the scene, in world space. Reads the scene only.
std::vector<DrawShape> scene_shapes(const World& world);
// The shapes, the minimap markers and the figures together, the figures in their gaits
// (none: standing), seen from `eye` (none: every car near). Reads the scene only.
SceneDrawing scene_drawing(const World& world, const FigureMotion* motion = nullptr, std::optional<Vec3> eye = {});
// The same into `out`, whose memory is kept: a window's frame allocates nothing once warm.
void fill_scene_drawing(const World& world, const FigureMotion* motion, std::optional<Vec3> eye, SceneDrawing& out);
// One object (and what it stands for) drawn alone, in world space: a car on its sheet.
std::vector<DrawShape> object_shapes(const World& world, const GameObject& object);
// A published colour: "red", "green" or four numbers 0..1; grey for anything else.
Vec4 published_color(std::string_view text);
// The colour of painted parts: the object's Material, else a stable colour per object.
Vec4 paint_color(const GameObject& object);
// A stable wall colour per object for tinted parts.
Vec4 wall_tint(const GameObject& object);

}  // namespace dealership
