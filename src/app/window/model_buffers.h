// Every model of models() in GL buffers: one vertex buffer, one index buffer and one
// vertex array for them all, uploaded once at init.
//
// Offers: ModelBuffers (upload(), and per model and part the range to draw with
// glDrawElementsInstancedBaseVertex; point_instances() aims the per-instance attributes
// at a place in the frame's instance buffer). Needs a current GL 3.3 context.
// Does not offer: choosing what to draw (draw_batches.h) or shading (gl_renderer.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/window/model_mesh.h"

namespace dealership {

// One instance's attributes, as the scene's vertex shader reads them.
struct ShapeInstance {
  float model[16];
  float normal[9];
  float color[4];
  float glow;
};

struct PartRange {
  Surface surface = Surface::Plain;
  std::size_t index_offset = 0;   // bytes into the index buffer
  int index_count = 0;
  int base_vertex = 0;
};

class ModelBuffers {
 public:
  ModelBuffers() = default;
  ModelBuffers(const ModelBuffers&) = delete;
  ModelBuffers& operator=(const ModelBuffers&) = delete;
  ~ModelBuffers();

  // Uploads `all` and makes the instance buffer; the vertex array stays bound to nothing.
  void upload(const std::vector<Model>& all);
  unsigned vertex_array() const { return vao_; }
  unsigned instance_buffer() const { return instances_; }
  const std::vector<PartRange>& parts(ModelId model) const { return parts_[model]; }
  // The model's parts that cast shadows as one range (empty when none does): the depth
  // pass needs no surfaces, and on software GL each draw has a fixed cost.
  const PartRange& shadow_casters(ModelId model) const { return casters_[model]; }
  std::size_t model_count() const { return parts_.size(); }
  // With the vertex array bound: instance attributes start `first` instances in.
  void point_instances(std::size_t first) const;

 private:
  unsigned vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  std::vector<std::vector<PartRange>> parts_;   // by ModelId
  std::vector<PartRange> casters_;              // by ModelId
};

}  // namespace dealership
