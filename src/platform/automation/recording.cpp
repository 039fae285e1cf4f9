/*
 * Writes a play session as script lines that the automation commands can run again. The
 * constructor writes the starting state and then sets the world's input observer; from there each
 * reported input passes through note(), which brings the script level with the world's frame count
 * before printing the event. finish() removes the observer and writes the remaining frames. The
 * world and the stream must outlive the Recording.
 */
#include "platform/automation/recording.h"

#include <ostream>

#include "platform/automation/script_text.h"
#include "platform/scene/world.h"
#include "platform/store/save_store.h"
#include "platform/text_format.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

using automation::text_argument;
using automation::word_argument;

const char* notice_line(Notice notice) {
  switch (notice) {
    case Notice::Pause: return "pause";
    case Notice::Resume: return "resume";
    case Notice::Focus: return "focus on";
    case Notice::Blur: return "focus off";
    case Notice::LowMemory: return "lowmemory";
  }
  return "";
}

std::string store_line(const SaveStore& store, const std::string& key) {
  const std::string head = "store-set " + word_argument(key);
  // The type is written with the value, so the replay stores an int as an int and not as text.
  switch (store.type_of(key)) {
    case StoreType::Int: return head + " int " + format_number(store.get_int(key));
    case StoreType::Float: return head + " float " + format_number(store.get_float(key));
    case StoreType::String: return head + " string " + text_argument(store.get_string(key));
    case StoreType::None: break;
  }
  return {};
}

}  // namespace

std::string protocol_line(const InputEvent& e) {
  const std::string path = word_argument(e.name);
  switch (e.kind) {
    case InputKind::Press: return "press " + path;
    case InputKind::Hold: return "hold " + path + (e.down ? " down" : " up");
    case InputKind::Slide: return "slide " + path + " " + format_number(e.value);
    case InputKind::Type: return "type " + path + " " + text_argument(e.text);
    case InputKind::Edit: return "edit " + path + " " + text_argument(e.text);
    case InputKind::Toggle: return "toggle " + path + (e.down ? " on" : " off");
    case InputKind::Named: return "input " + path + (e.down ? " down" : " up");
    case InputKind::Axis: return "axis " + path + " " + format_number(e.value);
    case InputKind::Heading: return "heading " + format_number(e.value);
    case InputKind::Notice: return notice_line(e.notice);
  }
  return {};
}

Recording::Recording(World& world, std::ostream& out, const RecordingStart& start)
    : world_(world), out_(out), reached_(world.time().frame_count) {
  for (const std::string& line : start.notes) out_ << "# " << line << '\n';
  // Must come before the store-set lines, which it would otherwise wipe; `load` comes last so the
  // scene opens with the store, seed and clock in place.
  out_ << "store-clear\n";
  out_ << "seed " << start.seed << '\n';
  out_ << "clock " << start.clock << '\n';
  const SaveStore& store = world_.store();
  for (const std::string& key : store.keys()) out_ << store_line(store, key) << '\n';
  out_ << "load " << word_argument(start.scene) << '\n';
  out_.flush();
  // The callback holds `this`, so it has to be removed before the object goes away; the destructor
  // does that through finish().
  world_.set_input_observer([this](const InputEvent& event) { note(event); });
}

Recording::~Recording() { finish(); }

void Recording::reach(std::uint64_t frame) {
  // Writes the difference: from 10 to 25 gives "frames 15". Inputs of one frame add no line
  // between them, so they replay in the same frame.
  if (frame > reached_) out_ << "frames " << frame - reached_ << '\n';
  reached_ = frame;
}

void Recording::note(const InputEvent& event) {
  // A finger lifted from a button whose down was dropped: nothing to lift in the replay.
  if (event.kind == InputKind::Hold && !event.down) {
    const Button* button = world_.component<Button>(event.target);
    if (button == nullptr || !button->held()) return;
  }
  // Applied now, before the counter steps: the replay runs the frames before it first.
  reach(world_.time().frame_count);
  out_ << protocol_line(event) << '\n';
  // Flushed after each input, so a session that ends abruptly still leaves the lines up to its
  // last one.
  out_.flush();
}

void Recording::finish() {
  // An explicit call followed by the destructor writes the ending once.
  if (finished_) return;
  finished_ = true;
  world_.set_input_observer({});
  reach(world_.time().frame_count);
  out_ << "# end of the recording at frame " << reached_ << '\n';
  out_.flush();
}

}  // namespace dealership
