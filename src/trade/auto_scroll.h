// AutoScroll: the chat feed of a conversation (seller talk, customer bargaining).
//
// Offers: SpawnMessage (a bubble below the last one; sides alternate over the feed's
// whole life: even messages right-hand in white, odd ones left-hand in cyan, whoever
// speaks), say (the same with the speaker's name over the text in the speaker's colour,
// so who speaks shows whatever side the bubble takes), the
// slide-in from 300 pixels beside the bubble's place over animationDuration seconds of
// frame time on a smoothstep curve, scrolling to the bottom, Refuse (removes every
// message, keeps the alternation), and make_chat_feed, which builds a scroll view
// with its feed so every conversation panel gets the same one.
// Does not offer: text wrapping or measuring (bubbles have one fixed height).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene/object.h"

namespace dealership {

// Who says a line in a conversation: the name on the bubble and its colour.
struct ChatSpeaker {
  std::string_view name;
  Vec4 colour;
};
inline constexpr ChatSpeaker kPlayerSpeaker{"You", {0.45f, 0.72f, 1.0f, 1}};
inline constexpr ChatSpeaker kSellerSpeaker{"Seller", {1.0f, 0.7f, 0.3f, 1}};
inline constexpr ChatSpeaker kCustomerSpeaker{"Customer", {0.5f, 0.9f, 0.45f, 1}};

class AutoScroll : public Component {
  DEALERSHIP_COMPONENT(AutoScroll)
 public:
  // The message item every feed uses unless it names another registered template.
  static constexpr std::string_view kDefaultTemplate = "ChatMessage";
  static constexpr Vec4 kRightColour{1, 1, 1, 1};   // white
  static constexpr Vec4 kLeftColour{0, 1, 1, 1};    // cyan
  static constexpr int kAlignLeft = 0, kAlignRight = 2;

  std::string rightSideImage = "chat_bubble_right";   // bubble sprites
  std::string leftSideImage = "chat_bubble_left";
  std::vector<ObjectId> items;                         // messages in the feed, oldest first
  ObjectId scrollRect;                                 // the feed's ScrollView
  ObjectId content;                                    // parent of the message items
  std::string messageTemplate{kDefaultTemplate};       // a registered template: bubble Image, Text in a child
  int messageIndex = 0;                                // messages spawned since creation; parity picks the side
  float animationDuration = 0.3f;                      // seconds of frame time per slide-in
  float slideDistance = 300.0f;                        // reference pixels beside the target a slide starts
  float messageHeight = 64.0f;                         // reference pixels per bubble
  float messageSpacing = 8.0f;                         // reference pixels between bubbles

  // Appends a message with `text` and slides it in from its side.
  void SpawnMessage(std::string text);
  // SpawnMessage with the speaker's name on the bubble (its "Speaker" label).
  void say(const ChatSpeaker& speaker, std::string text);
  // Destroys every message; messageIndex carries on.
  void Refuse();
  // The text of message i (oldest first); empty when out of range.
  std::string message_text(std::size_t i) const;

  static void describe(Describe<AutoScroll>& d);

 private:
  Sequence slide_in(ObjectId item, float from_x, float target_x);
  void layout();
  float content_width() const;
};

// Builds a scroll view named `name` under parent at (x, y, w, h) with a content
// object and an AutoScroll on the view; registers the default message template.
AutoScroll& make_chat_feed(World& world, std::string name, ObjectId parent, float x, float y, float width,
                           float height);

// Registers AutoScroll::kDefaultTemplate unless a template of that name exists.
void register_chat_message_template(World& world);

}  // namespace dealership
