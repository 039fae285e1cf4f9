/*
 * Builds chat feeds and runs their messages. A new message is instantiated from a template,
 * appended to items, given its side by the parity of messageIndex, stacked by layout and then
 * moved sideways by a slide_in sequence. Layout alone sets y and height while the slide alone sets
 * x, so messages can be added during a slide. The items list is the feed's own record: layout,
 * Refuse and message_text work from it rather than from the content's children.
 */
#include "trade/auto_scroll.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

// Eases in and out between 0 and 1: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the
// way, and half the time gives exactly half.
float smoothstep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A message item still worth touching: destroyed ones stay findable until frame end.
RectTransform* live_rect(World& world, ObjectId id) {
  GameObject* o = world.find(id);
  return o && !o->destroy_pending() ? o->get_component<RectTransform>() : nullptr;
}

constexpr float kBubbleWidth = 400.0f;   // reference pixels
constexpr float kTextInset = 12.0f;
// The message text gets what the insets and the speaker's line leave: 400 - 2 * 12 = 376 wide and
// 64 - 18 - 6 = 40 high.
constexpr float kBubbleHeight = 64.0f;
constexpr float kSpeakerHeight = 18.0f;   // the name's line at the bubble's top
constexpr float kSpeakerFont = 13.0f;

}  // namespace

void register_chat_message_template(World& world) {
  // Makes repeated calls harmless, which matters because make_chat_feed and SpawnMessage both call
  // this.
  if (world.has_template(AutoScroll::kDefaultTemplate)) return;
  world.register_template(std::string(AutoScroll::kDefaultTemplate), [](World& w, ObjectId parent) {
    GameObject& bubble = make_ui_object(w, "Message", parent, 0, 0, kBubbleWidth, kBubbleHeight);
    bubble.add_component<Image>();
    // The message first: it is the bubble's text (message_text); the speaker's name after.
    GameObject& label = make_ui_object(w, "Text", bubble.id(), kTextInset, kSpeakerHeight, kBubbleWidth - 2 * kTextInset,
                                       kBubbleHeight - kSpeakerHeight - 6);
    label.add_component<Text>();
    GameObject& speaker = make_ui_object(w, "Speaker", bubble.id(), kTextInset, 3, kBubbleWidth - 2 * kTextInset,
                                         kSpeakerHeight);
    speaker.add_component<Text>().font_size = kSpeakerFont;
    return bubble.id();
  });
}

AutoScroll& make_chat_feed(World& world, std::string name, ObjectId parent, float x, float y, float width,
                           float height) {
  register_chat_message_template(world);
  GameObject& view = make_ui_object(world, std::move(name), parent, x, y, width, height);
  // Starts with no height; layout sets it as messages come and go.
  GameObject& content = make_ui_object(world, "Content", view.id(), 0, 0, width, 0);
  ScrollView& scroll = view.add_component<ScrollView>();
  scroll.content = content.id();
  AutoScroll& feed = view.add_component<AutoScroll>();
  feed.scrollRect = view.id();
  feed.content = content.id();
  return feed;
}

void AutoScroll::say(const ChatSpeaker& speaker, std::string text) {
  // SpawnMessage returns nothing, so a list that has not grown is the sign that it failed. Without
  // this test the previous message would get the new speaker's name.
  const std::size_t before = items.size();
  SpawnMessage(std::move(text));
  if (items.size() == before) return;   // no message was made
  GameObject* o = world().find(items.back());
  GameObject* name = o ? o->find_child("Speaker") : nullptr;
  Text* label = name ? name->get_component<Text>() : nullptr;
  if (!label) return;   // a template without a speaker line
  label->text = std::string(speaker.name);
  label->color = speaker.colour;
  // messageIndex has already moved on here, so the parity is the reverse of SpawnMessage's: the
  // first message was index 0 and went right, and the counter now reads 1.
  label->alignment = messageIndex % 2 == 1 ? kAlignRight : kAlignLeft;   // the side SpawnMessage chose
}

void AutoScroll::SpawnMessage(std::string text) {
  World& w = world();
  if (messageTemplate == kDefaultTemplate) register_chat_message_template(w);
  const ObjectId item = w.instantiate(messageTemplate, content);
  GameObject* o = w.find(item);
  if (!o) return;   // unknown template: instantiate logged it
  items.push_back(item);

  const bool right = messageIndex % 2 == 0;
  if (Text* label = o->get_component_in_children<Text>()) {
    label->text = std::move(text);
    label->alignment = right ? kAlignRight : kAlignLeft;
    label->color = right ? kRightColour : kLeftColour;
  }
  if (Image* bubble = o->get_component<Image>()) bubble->sprite = right ? rightSideImage : leftSideImage;
  ++messageIndex;

  // Comes before the scroll below, which needs the content's new height.
  layout();
  if (RectTransform* rect = o->get_component<RectTransform>()) {
    // With content 420 wide and a bubble of 400, a right-hand message ends at x 20 and starts at
    // 320; a left-hand one ends at 0 and starts at -300. The max keeps a bubble wider than the
    // content at the left edge.
    const float target = right ? std::max(0.0f, content_width() - rect->width) : 0.0f;
    const float from = target + (right ? slideDistance : -slideDistance);
    // Placed at the start point now because the sequence first waits a frame; otherwise the bubble
    // could flash at another place.
    rect->x = from;
    start_sequence(slide_in(item, from, target), "slide_in");
  }
  if (ScrollView* view = w.component<ScrollView>(scrollRect)) view->scroll_to_bottom();
}

float AutoScroll::content_width() const {
  const RectTransform* rect = world().component<RectTransform>(content);
  return rect ? rect->width : 0.0f;
}

// With the default 64 and 8 the bubbles stand at 0, 72 and 144, and the content becomes 216 high,
// the last gap included. Items that are gone or about to be destroyed take no room.
void AutoScroll::layout() {
  float y = 0.0f;
  for (ObjectId id : items) {
    RectTransform* rect = live_rect(world(), id);
    if (!rect) continue;
    rect->y = y;
    rect->height = messageHeight;
    y += messageHeight + messageSpacing;
  }
  if (RectTransform* box = world().component<RectTransform>(content)) box->height = y;
}

Sequence AutoScroll::slide_in(ObjectId item, float from_x, float target_x) {
  // The slide starts the frame after the spawn, once the item stands in the layout.
  co_await next_frame();
  float elapsed = 0.0f;
  while (true) {
    // The item may be gone (Refuse, a closed panel): then there is nothing to move.
    RectTransform* rect = live_rect(world(), item);
    if (!rect) co_return;
    elapsed += static_cast<float>(world().time().delta);
    // A duration of 0 or less counts as finished at once, which also avoids dividing by zero.
    const float t = animationDuration > 0.0f ? elapsed / animationDuration : 1.0f;
    if (t >= 1.0f) {
      rect->x = target_x;
      co_return;
    }
    rect->x = from_x + (target_x - from_x) * smoothstep(t);
    co_await next_frame();
  }
}

void AutoScroll::Refuse() {
  // Stops the slide by the name SpawnMessage started it under, so that text must match in both
  // places.
  stop_sequence("slide_in");
  for (ObjectId id : items) world().destroy(id);
  items.clear();
  layout();
}

std::string AutoScroll::message_text(std::size_t i) const {
  if (i >= items.size()) return {};
  const GameObject* o = world().find(items[i]);
  // Takes the first Text found, so a template must put its message label ahead of any other label.
  const Text* label = o ? o->get_component_in_children<Text>() : nullptr;
  return label ? label->text : std::string{};
}

void AutoScroll::describe(Describe<AutoScroll>& d) {
  d.op(MEMBER(SpawnMessage))
      .op(MEMBER(Refuse))
      .field(MEMBER(rightSideImage))
      .field(MEMBER(leftSideImage))
      .field(MEMBER(messageTemplate))
      .field(MEMBER(messageIndex))
      .field(MEMBER(animationDuration))
      .computed("count", [](const AutoScroll& a) { return static_cast<int>(a.items.size()); })
      .ref(MEMBER(items))
      .ref(MEMBER(scrollRect))
      .ref(MEMBER(content));
}

}  // namespace dealership
