/*
 * Packs all models into one vertex buffer and one index buffer under a single vertex array, and
 * records where each part lies in them. Each model also gets one joined range of its
 * shadow-casting triangles. Both range lists follow the order of the models passed in. A separate
 * instance buffer feeds the per-shape attributes, and point_instances() chooses which instance
 * they start from.
 */
#include "app/window/model_buffers.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

#include "app/window/surface_looks.h"

namespace dealership {
namespace {

// Position 3, normal 3, uv 2 and colour 4 make up the twelve floats; a new field needs its own
// attribute in upload().
static_assert(sizeof(ModelVertex) == 12 * sizeof(float), "vertices are uploaded as they lie in memory");

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* at_byte(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

// Without an upload there is nothing to free, and no GL call is made.
ModelBuffers::~ModelBuffers() {
  if (vao_ == 0) return;
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
}

void ModelBuffers::upload(const std::vector<Model>& all) {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
  parts_.clear();
  casters_.clear();
  for (const Model& model : all) {
    // Added even for a model without parts, so later models keep their index.
    std::vector<PartRange>& ranges = parts_.emplace_back();
    const int first_vertex = static_cast<int>(vertices.size());
    for (const ModelPart& part : model.parts) {
      // Indices stay counted from the part's own first vertex, and the draw must add base_vertex.
      // After a first part of 4 vertices and 6 indices, the second starts at byte 24 with base
      // vertex 4.
      ranges.push_back(PartRange{part.surface, indices.size() * sizeof(std::uint32_t),
                                 static_cast<int>(part.indices.size()), static_cast<int>(vertices.size())});
      vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
      indices.insert(indices.end(), part.indices.begin(), part.indices.end());
    }
    // Then the casting parts' triangles again, counted from the model's first vertex.
    PartRange& casters = casters_.emplace_back(
        PartRange{Surface::Plain, indices.size() * sizeof(std::uint32_t), 0, first_vertex});
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
      if (!surface_look(model.parts[i].surface).casts_shadow) continue;
      // Moves a part's indices to count from the model's start, so one draw covers all its
      // casters. For a part based at 104 in a model starting at 100 the shift is 4, and index 2
      // becomes 6.
      const auto shift = static_cast<std::uint32_t>(ranges[i].base_vertex - first_vertex);
      for (std::uint32_t index : model.parts[i].indices) indices.push_back(index + shift);
      casters.index_count += static_cast<int>(model.parts[i].indices.size());
    }
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &indices_);
  // The vertex array remembers this binding, so it must be bound by now and be let go before the
  // index buffer is ever unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(ModelVertex);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at_byte(offsetof(ModelVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at_byte(offsetof(ModelVertex, normal)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at_byte(offsetof(ModelVertex, uv)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at_byte(offsetof(ModelVertex, color)));
  for (unsigned a = 0; a <= 3; ++a) glEnableVertexAttribArray(a);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (unsigned a = 4; a <= 12; ++a) {
    glEnableVertexAttribArray(a);
    // Attributes 4 to 12 advance once per instance, not per vertex.
    glVertexAttribDivisor(a, 1);
  }
  point_instances(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Makes instance `first` the one the next draw reads as its first. The offsets are stored in the
// bound vertex array, so vao_ must be bound before the call; instances_ is left bound afterwards.
void ModelBuffers::point_instances(std::size_t first) const {
  const std::size_t base = first * sizeof(ShapeInstance);
  // Offsets count floats within one instance: a 4 by 4 matrix at 0, three columns of three at 16,
  // four floats at 25 and a single one at 29. ShapeInstance must keep this order.
  const auto field = [base](std::size_t floats) { return at_byte(base + floats * sizeof(float)); };
  const GLsizei stride = sizeof(ShapeInstance);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (unsigned c = 0; c < 4; ++c) glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, field(4 * c));
  for (unsigned c = 0; c < 3; ++c) glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, field(16 + 3 * c));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, field(25));
  glVertexAttribPointer(12, 1, GL_FLOAT, GL_FALSE, stride, field(29));
}

}  // namespace dealership
