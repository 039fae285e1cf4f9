#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "trade/auto_scroll.h"

namespace dealership {
namespace {

struct Feed : ::testing::Test {
  World world{WorldConfig{.echo_log = false}};
  AutoScroll& feed = make_chat_feed(world, "Feed", {}, 0, 0, 600, 300);

  GameObject& item(std::size_t i) { return world.get(feed.items.at(i)); }
  Text& label(std::size_t i) { return *item(i).get_component_in_children<Text>(); }
  float x(std::size_t i) { return item(i).get_component<RectTransform>()->x; }
  float right_target(std::size_t i) { return 600.0f - item(i).get_component<RectTransform>()->width; }
};

TEST_F(Feed, SidesAlternateOverTheFeedsWholeLifeEvenAfterRefuse) {
  for (const char* line : {"a", "b", "c"}) feed.SpawnMessage(line);
  feed.Refuse();
  world.tick();
  EXPECT_TRUE(feed.items.empty());
  EXPECT_TRUE(world.get(feed.content).children().empty());
  feed.SpawnMessage("d");   // the fourth message of the feed: left-hand
  feed.SpawnMessage("e");

  struct Side {
    int alignment;
    Vec4 colour;
    std::string sprite;
  };
  const Side left{AutoScroll::kAlignLeft, {0, 1, 1, 1}, feed.leftSideImage};
  const Side right{AutoScroll::kAlignRight, {1, 1, 1, 1}, feed.rightSideImage};
  const Side want[] = {left, right};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(label(i).alignment, want[i].alignment);
    EXPECT_EQ(label(i).color, want[i].colour);
    EXPECT_EQ(item(i).get_component<Image>()->sprite, want[i].sprite);
  }
  EXPECT_EQ(feed.message_text(0), "d");
  EXPECT_EQ(feed.message_text(1), "e");
  EXPECT_EQ(feed.messageIndex, 5);
}

// The side follows the feed's count, not the speaker: the name tells who speaks.
TEST_F(Feed, EachBubbleNamesItsSpeakerInTheSpeakersColourOnEitherSide) {
  feed.say(kSellerSpeaker, "greeting");
  feed.say(kSellerSpeaker, "price");
  feed.say(kPlayerSpeaker, "offer");
  const ChatSpeaker* who[] = {&kSellerSpeaker, &kSellerSpeaker, &kPlayerSpeaker};
  const int sides[] = {AutoScroll::kAlignRight, AutoScroll::kAlignLeft, AutoScroll::kAlignRight};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Text& name = *item(i).find_child("Speaker")->get_component<Text>();
    EXPECT_EQ(name.text, who[i]->name);
    EXPECT_EQ(name.color, who[i]->colour);
    EXPECT_EQ(name.alignment, sides[i]);
    EXPECT_EQ(label(i).alignment, sides[i]);
  }
  EXPECT_EQ(feed.message_text(0), "greeting");
  EXPECT_EQ(feed.message_text(2), "offer");
}

TEST_F(Feed, NewMessagesStackBelowAndTheViewScrollsToTheBottom) {
  ScrollView& view = *world.component<ScrollView>(feed.scrollRect);
  feed.SpawnMessage("first");
  view.vertical_position = 1.0f;   // the player scrolled up
  feed.SpawnMessage("second");
  EXPECT_EQ(view.vertical_position, 0.0f);
  EXPECT_GT(item(1).get_component<RectTransform>()->y, item(0).get_component<RectTransform>()->y);
}

// Smoothstep over 0.3 s of frame time from 300 pixels beside the bubble's place.
TEST_F(Feed, SlideInEasesFromItsSideOverFrameTimeAndEndsExactlyOnTarget) {
  feed.SpawnMessage("right");
  feed.SpawnMessage("left");
  const float right_from = right_target(0) + 300.0f;
  EXPECT_EQ(x(0), right_from);
  EXPECT_EQ(x(1), -300.0f);
  world.tick(0.15);   // the slide's first frame, half-way in time: smoothstep(0.5) = 0.5
  EXPECT_NEAR(x(0), right_target(0) + 150.0f, 1e-3);
  EXPECT_NEAR(x(1), -150.0f, 1e-3);
  world.tick(0.05);   // t = 2/3: 0.7407 of the way
  EXPECT_NEAR(x(1), -300.0f + 300.0f * (4.0f / 9.0f) * (3.0f - 4.0f / 3.0f), 1e-3);
  world.tick(0.2);
  EXPECT_EQ(x(0), right_target(0));
  EXPECT_EQ(x(1), 0.0f);
}

TEST_F(Feed, TimeScaleZeroHoldsTheSlide) {
  feed.SpawnMessage("held");
  world.time().time_scale = 0.0;
  for (int i = 0; i < 60; ++i) world.tick();
  EXPECT_EQ(x(0), right_target(0) + 300.0f);
}

// Items may go while sliding: cleared by Refuse or destroyed with their panel.
TEST_F(Feed, ItemsDestroyedWhileSlidingAreLeftAlone) {
  feed.SpawnMessage("a");
  feed.SpawnMessage("b");
  world.tick();
  world.tick();
  world.destroy(feed.items[1]);
  feed.Refuse();
  feed.SpawnMessage("c");
  for (int i = 0; i < 30; ++i) world.tick();
  ASSERT_EQ(feed.items.size(), 1u);
  EXPECT_EQ(feed.message_text(0), "c");
  EXPECT_EQ(x(0), right_target(0));   // third message of the feed: right-hand, at its place
  world.destroy(world.get(feed.content).parent());
  feed.SpawnMessage("d");   // same frame as its panel's destruction
  world.tick();
  world.tick();
}

}  // namespace
}  // namespace dealership
