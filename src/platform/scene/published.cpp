/*
 * Finds which component on an object answers for a published name, trying the facade first and
 * then its parts; the three public functions differ only in the TypeInfo lookup they pass in.
 */
#include "platform/scene/published.h"

#include "platform/scene/object.h"

namespace dealership {
namespace {

// The first of `facade` and its parts whose type has the member `find` looks up.
template <class Result, class Find>
Result find_published(const Component& facade, Find find) {
  // The cast lets callers set fields or run operations through the owner, though the search itself
  // takes a const facade.
  if (const auto* access = find(facade.type())) return {const_cast<Component*>(&facade), access};
  for (const auto& part : facade.object().components()) {
    // The facade was tried above, and components that name another type or none in part_of are
    // passed over.
    if (part.get() == &facade || part->type().part_of != facade.type_name()) continue;
    if (const auto* access = find(part->type())) return {part.get(), access};
  }
  return {};
}

}  // namespace

PublishedOp find_published_op(const Component& facade, std::string_view name) {
  return find_published<PublishedOp>(facade, [name](const TypeInfo& t) { return t.find_op(name); });
}

PublishedField find_published_field(const Component& facade, std::string_view name) {
  return find_published<PublishedField>(facade, [name](const TypeInfo& t) { return t.find_field(name); });
}

PublishedRef find_published_ref(const Component& facade, std::string_view name) {
  return find_published<PublishedRef>(facade, [name](const TypeInfo& t) { return t.find_ref(name); });
}

}  // namespace dealership
