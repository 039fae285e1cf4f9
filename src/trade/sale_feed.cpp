/*
 * Keeps a stack of text rows as child objects, with messages_ holding their ids in posting order.
 * That list's length places the next row, so post and clear must keep it in step with the rows.
 */
#include "trade/sale_feed.h"

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr float kRowHeight = 34.0f;   // reference pixels per message
constexpr float kWidth = 420.0f;
constexpr float kSideOffset = 140.0f;

}  // namespace

void SaleFeed::post(const std::string& text) {
  const std::size_t position = messages_.size();
  // The third message has position 2: x is 0 and y is 2 × 34 = 68. The fourth has x 140 and y 102.
  const float x = position % 2 == 0 ? 0.0f : kSideOffset;
  GameObject& row = make_ui_object(world(), "Message", object_id(), x, kRowHeight * static_cast<float>(position),
                                   kWidth, kRowHeight);
  row.add_component<Text>().text = text;
  messages_.push_back(row.id());
}

void SaleFeed::clear() {
  for (ObjectId id : messages_) {
    if (GameObject* row = world().find(id)) {
      // Out of the tree now, so the next talk's messages count from the first again.
      row->set_parent({});
      row->set_active(false);
      world().destroy(id);
    }
  }
  messages_.clear();
}

std::vector<std::string> SaleFeed::messages() const {
  std::vector<std::string> out;
  for (ObjectId id : messages_) {
    // A row that no longer exists is skipped, so the result can be shorter than messages_.
    if (const Text* t = world().component<Text>(id)) out.push_back(t->text);
  }
  return out;
}

void SaleFeed::describe(Describe<SaleFeed>& d) {
  d.computed("count", [](const SaleFeed& f) { return static_cast<int>(f.messages_.size()); })
      .op("clear", &SaleFeed::clear);
}

}  // namespace dealership
