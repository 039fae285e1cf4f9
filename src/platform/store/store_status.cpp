/*
 * Turns a store's status into the text the player reads. Up to three independent sentences are
 * gathered in a fixed order: the damaged file, the unreadable keys, then what the mode means for
 * saving. Paths and keys are put into the text as they are, and a status with nothing to tell
 * gives an empty string.
 */
#include "platform/store/store_status.h"

namespace dealership {
namespace {

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

std::string mode_sentence(const StoreStatus& s) {
  const std::string folder = s.file.parent_path().string();
  switch (s.mode) {
    case StoreMode::ReadOnly:
      return "The save folder " + folder + " cannot be written to: your progress was loaded, but it will not be saved this session.";
    case StoreMode::Locked:
      return "Another copy of the game is using the save in " + folder +
             ": this game starts empty and will not save. Close the other copy and start again to play your save.";
    case StoreMode::Unsaved:
      return "The save in " + folder + " cannot be used: your progress will not be saved this session.";
    // Neither mode is a problem for the player, so both give the empty sentence that player_notice
    // leaves out.
    case StoreMode::Saving:
    case StoreMode::InMemory:
      break;
  }
  return {};
}

}  // namespace

std::string player_notice(const StoreStatus& status) {
  std::vector<std::string> sentences;
  if (status.moved_aside)
    sentences.push_back("The save file was damaged: it was moved to " + status.moved_aside->string() +
                        " and a new game was started.");
  if (!status.unreadable_keys.empty()) {
    std::string s = "Some saved values could not be read (" + joined(status.unreadable_keys) + ")";
    // Without a copy the sentence simply ends after the list of keys.
    s += status.copied_aside ? ": a copy of the save was kept at " + status.copied_aside->string() + "." : ".";
    sentences.push_back(std::move(s));
  }
  if (std::string s = mode_sentence(status); !s.empty()) sentences.push_back(std::move(s));
  std::string out;
  for (const std::string& s : sentences) out += (out.empty() ? "" : " ") + s;
  return out;
}

}  // namespace dealership
