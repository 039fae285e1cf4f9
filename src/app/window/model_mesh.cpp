/*
 * Builds the list of CPU meshes on first use and looks models up by name. A model's position in
 * that list is its ModelId, and the name map is made from the finished list once, then only read.
 */
#include "app/window/model_mesh.h"

#include <array>
#include <unordered_map>

#include "app/window/car_models.h"
#include "app/window/figure_models.h"
#include "app/window/primitive_meshes.h"
#include "app/window/prop_models.h"
#include "app/window/sign_letters.h"

namespace dealership {
namespace {

// Indexed by Surface's value, so the order must match the enum; one name too few still compiles
// and leaves an empty view at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Surface::Count)> kSurfaceNames{
    "plain",   "paint",    "glass", "chrome", "rubber", "lamp",   "brake_lamp", "skin",
    "cloth",   "hair",     "asphalt", "pavement", "kerb", "grass", "facade",   "roof",
    "wood",    "bark",     "leaves", "metal", "lot_paint", "sign", "facade_ground"};

// The order fixes the ids: box is 0, cylinder 1, sphere 2, and the other models follow from 3.
std::vector<Model> build_models() {
  std::vector<Model> all;
  all.push_back({"box", {unit_model_part(box_mesh())}});
  all.push_back({"cylinder", {unit_model_part(cylinder_mesh(16))}});
  all.push_back({"sphere", {unit_model_part(sphere_mesh(16, 10))}});
  for (auto make : {car_models, figure_models, prop_models, glyph_models}) {
    for (Model& m : make()) all.push_back(std::move(m));
  }
  return all;
}

}  // namespace

std::string_view surface_name(Surface surface) {
  const auto i = static_cast<std::size_t>(surface);
  return i < kSurfaceNames.size() ? kSurfaceNames[i] : std::string_view{};
}

const std::vector<Model>& models() {
  // Immutable once built: the same meshes for every window of the process.
  static const std::vector<Model> all = build_models();
  return all;
}

ModelId find_model(std::string_view name) {
  // Asked for every drawn part of every frame: a map built once beside the models.
  static const std::unordered_map<std::string_view, ModelId> ids = [] {
    // The keys are views into the names models() owns, valid because that list never changes.
    std::unordered_map<std::string_view, ModelId> out;
    const std::vector<Model>& all = models();
    // emplace keeps the first entry, so of two models sharing a name the lower id is found.
    for (std::size_t i = 0; i < all.size(); ++i) out.emplace(all[i].name, static_cast<ModelId>(i));
    return out;
  }();
  const auto it = ids.find(name);
  return it == ids.end() ? kNoModel : it->second;
}

}  // namespace dealership
