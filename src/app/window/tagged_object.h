// The shown object of a tag, kept from frame to frame: the window asks for the
// character several times a frame, and a search by tag walks the whole town.
//
// Offers: TaggedObject, which answers from the object it found last while that object
// lives, keeps the tag and stays shown, and searches again otherwise (or while none
// has the tag).
// Does not offer: an index of tags (tags are plain fields the game may rewrite).
#pragma once

#include <string_view>

#include "platform/handle.h"

namespace dealership {

class GameObject;
class World;

class TaggedObject {
 public:
  explicit TaggedObject(std::string_view tag) : tag_(tag) {}
  // What World::find_with_tag(tag) answers while one object holds the tag.
  const GameObject* find(const World& world);

 private:
  std::string_view tag_;
  ObjectId kept_{};
};

}  // namespace dealership
