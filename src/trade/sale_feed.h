// SaleFeed: the chat feed of the sale conversation.
//
// Offers: posting a message (a child "Message" with a Text, sides alternating by
// position: even positions on the customer's side), clearing, and the messages so far.
// Does not offer: scrolling or layout beyond stacking the messages.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace dealership {

class SaleFeed : public Component {
  DEALERSHIP_COMPONENT(SaleFeed)
 public:
  // Adds `text` as the next message.
  void post(const std::string& text);
  // Removes every message at once (they are gone from the tree this frame).
  void clear();
  std::vector<std::string> messages() const;

  static void describe(Describe<SaleFeed>& d);

 private:
  std::vector<ObjectId> messages_;
};

}  // namespace dealership
