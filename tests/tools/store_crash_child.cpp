// Child process for the save store crash tests; the parent kills it with SIGKILL.
//
//   store_crash_child DIR frames     loop frames from the saved "frame" + 1: write
//                                    "frame", "frame_copy" and "frame_text" plus a
//                                    batch of filler keys, commit, print the frame
//   store_crash_child DIR pages      the same with fewer, long filler texts: the log
//                                    fills and is moved into the file every ~100 frames
//   store_crash_child DIR uncommitted  commit "committed" = 1, print "committed",
//                                    then write "uncommitted" = 1, print "written"
//                                    and wait to be killed
//   store_crash_child DIR trade      play frames of a World on DIR, each rewriting
//                                    "TimeSave" unflushed; frame 10 sells a car (its
//                                    keys and the coins); print "traded" after that
//                                    frame and play on until killed
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "core/money.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace {

// Enough keys per frame that a kill often lands inside a commit.
constexpr int kFillerKeysPerFrame = 200;
// About ten log pages a frame.
constexpr int kPageFillers = 32;
constexpr std::size_t kPageFillerBytes = 1200;

int run_frames(dealership::SaveStore& store, bool long_texts) {
  for (int frame = store.get_int("frame") + 1;; ++frame) {
    store.set_int("frame", frame);
    store.set_int("frame_copy", frame);
    store.set_string("frame_text", "frame " + std::to_string(frame));
    if (long_texts) {
      for (int i = 0; i < kPageFillers; ++i)
        store.set_string("page" + std::to_string(i), std::string(kPageFillerBytes, 'a' + i % 26) + std::to_string(frame));
    } else {
      for (int i = 0; i < kFillerKeysPerFrame; ++i)
        store.set_float("filler" + std::to_string(i), static_cast<float>(frame) + i * 0.5f);
    }
    store.flush();
    store.commit();
    std::printf("%d\n", frame);
    std::fflush(stdout);
  }
}

int run_uncommitted(dealership::SaveStore& store) {
  store.set_int("committed", 1);
  store.commit();
  std::printf("committed\n");
  store.set_int("uncommitted", 1);
  store.flush();  // asks for the frame-end commit, which never comes
  std::printf("written\n");
  std::fflush(stdout);
  for (;;) pause();
}

constexpr int kTradeFrame = 10;

int run_trade(const char* dir) {
  dealership::World world(dealership::WorldConfig{.save_dir = dir, .echo_log = false});
  dealership::SaveStore& store = world.store();
  if (!store.persistent()) return 3;
  for (int frame = 1;; ++frame) {
    store.set_float("TimeSave", static_cast<float>(frame));
    if (frame == kTradeFrame) {
      store.delete_key("VantorSableBuy");
      store.set_int("VantorSableOnSale", 0);
      dealership::money::add_coins(store, 8800);
    }
    world.tick();
    if (frame == kTradeFrame) {
      std::printf("traded\n");
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_crash_child DIR frames|pages|uncommitted|trade\n");
    return 2;
  }
  const std::string_view mode = argv[2];
  if (mode == "trade") return run_trade(argv[1]);
  dealership::SaveStore store(argv[1]);
  if (!store.persistent()) return 3;
  if (mode == "frames" || mode == "pages") return run_frames(store, mode == "pages");
  if (mode == "uncommitted") return run_uncommitted(store);
  std::fprintf(stderr, "unknown mode %s\n", argv[2]);
  return 2;
}
