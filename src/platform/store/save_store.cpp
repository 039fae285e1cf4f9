#include "platform/store/save_store.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iostream>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/store/save_database.h"

namespace dealership {
namespace {

constexpr const char* kFileName = "save.db";
// New keys' rows count up from the highest row held. A row at or past this one (only a
// hand edit makes one) is renumbered, so the count never runs past the largest rowid.
constexpr StoreRow kHighestRow = StoreRow{1} << 62;

StoreErrorSink or_stderr(StoreErrorSink sink) {
  if (sink) return sink;
  return [](const std::string& message) { std::cerr << message << '\n'; };
}

}  // namespace

SaveStore::SaveStore(const std::filesystem::path& dir, StoreErrorSink on_error)
    : on_error_(or_stderr(std::move(on_error))), file_(dir / kFileName) {
  set_real_clock({});
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    status_ = StoreStatus{StoreMode::Unsaved, file_};
    report("save store: cannot create save directory " + dir.string() + " (" + ec.message() +
           "); progress will not be saved this session");
    return;
  }
  StoredValues loaded;
  db_ = SaveDatabase::open(file_, on_error_, loaded, status_);
  values_.reserve(loaded.size());
  for (const auto& [key, stored] : loaded)
    if (stored.row < kHighestRow) next_row_ = std::max(next_row_, stored.row + 1);
  for (auto& [key, stored] : loaded) {
    auto& entry = *values_.emplace(key, Held{std::move(stored.value), stored.row}).first;
    // A row numbered by hand past the range new keys count up in moves below it.
    if (stored.row >= kHighestRow) {
      erased_.push_back(stored.row);
      entry.second.row = next_row_++;
      mark_dirty(entry);
    }
  }
}

SaveStore::SaveStore(std::nullptr_t, StoreErrorSink on_error)
    : on_error_(or_stderr(std::move(on_error))) {
  set_real_clock({});
}

std::unique_ptr<SaveStore> SaveStore::in_memory(StoreErrorSink on_error) {
  return std::unique_ptr<SaveStore>(new SaveStore(nullptr, std::move(on_error)));
}

SaveStore::~SaveStore() { commit(); }

void SaveStore::report(const std::string& message) const { on_error_(message); }

const StoreValue* SaveStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second.value;
}

int SaveStore::get_int(std::string_view key, int fallback) const {
  const StoreValue* value = find(key);
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : fallback;
}

float SaveStore::get_float(std::string_view key, float fallback) const {
  const StoreValue* value = find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : fallback;
}

std::string SaveStore::get_string(std::string_view key, std::string_view fallback) const {
  const StoreValue* value = find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(fallback);
}

void SaveStore::mark_dirty(HeldValues::value_type& entry) {
  if (entry.second.dirty) return;
  entry.second.dirty = true;
  dirty_.push_back(&entry);
}

void SaveStore::put(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (same_value(it->second.value, value)) return;
    it->second.value = std::move(value);
  } else {
    // A new row, even for a key deleted since the last commit: that row goes first.
    it = values_.emplace(std::string(key), Held{std::move(value), next_row_++}).first;
  }
  mark_dirty(*it);
}

void SaveStore::set_int(std::string_view key, int value) { put(key, value); }
void SaveStore::set_float(std::string_view key, float value) { put(key, value); }
void SaveStore::set_string(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

bool SaveStore::has_key(std::string_view key) const { return find(key) != nullptr; }

StoreType SaveStore::type_of(std::string_view key) const {
  const StoreValue* value = find(key);
  return value ? type_of_value(*value) : StoreType::None;
}

void SaveStore::delete_key(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  if (it->second.dirty) std::erase(dirty_, &*it);
  // After a pending delete_all the row is gone anyway.
  if (!clear_pending_) erased_.push_back(it->second.row);
  values_.erase(it);
  ++deletions_;
}

void SaveStore::delete_all() {
  if (values_.empty()) return;
  values_.clear();
  dirty_.clear();
  erased_.clear();
  clear_pending_ = true;
  ++deletions_;
}

std::vector<std::string> SaveStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  std::sort(out.begin(), out.end());
  return out;
}

void SaveStore::flush() {
  if (pending_changes() > 0) flush_requested_ = true;
}

bool SaveStore::flush_requested() const { return flush_requested_; }

void SaveStore::end_frame() {
  if (pending_changes() == 0) return;
  if (!flush_requested_) {
    if (real_clock_() - last_commit_ < kCommitInterval) return;
    // Unflushed changes wait for the log's move into the file rather than hold the frame.
    if (db_ && db_->checkpointing()) return;
  }
  commit();
}

void SaveStore::commit() {
  if (pending_changes() == 0) return;
  last_commit_ = real_clock_();  // unflushed changes on a failing disk are retried an interval later
  if (db_) {
    changes_.clear();
    for (const StoreRow row : erased_) changes_.push_back({{}, nullptr, row});
    // Grouped by type, so each group fills the statements of its type: the groups'
    // places are counted first, so each entry is visited twice, not once per type.
    std::array<std::size_t, std::variant_size_v<StoreValue>> next{};
    for (const HeldValues::value_type* entry : dirty_) ++next[entry->second.value.index()];
    std::size_t place = changes_.size();
    for (std::size_t& start : next) place += std::exchange(start, place);
    changes_.resize(place);
    for (const HeldValues::value_type* entry : dirty_)
      changes_[next[entry->second.value.index()]++] = {entry->first, &entry->second.value, entry->second.row};
    const std::string error = db_->write(clear_pending_, changes_);
    if (!error.empty()) {
      // Kept pending so a later frame retries; reported once per failing stretch.
      if (!commit_failing_) report("save store: cannot write " + file_.string() + ": " + error);
      commit_failing_ = true;
      return;
    }
    commit_failing_ = false;
    if (const std::string failed = db_->checkpoint_error(); !failed.empty())
      report("save store: cannot checkpoint " + file_.string() + ": " + failed);
  }
  for (HeldValues::value_type* entry : dirty_) entry->second.dirty = false;
  dirty_.clear();
  erased_.clear();
  clear_pending_ = false;
  flush_requested_ = false;
}

std::size_t SaveStore::pending_changes() const {
  return dirty_.size() + erased_.size() + (clear_pending_ ? 1 : 0);
}

void SaveStore::set_real_clock(RealClock clock) {
  real_clock_ = clock ? std::move(clock) : RealClock{[] { return std::chrono::steady_clock::now(); }};
  last_commit_ = real_clock_();
}

void SaveStore::checkpoint() {
  commit();
  if (!db_) return;
  if (const std::string error = db_->checkpoint(); !error.empty())
    report("save store: cannot checkpoint " + file_.string() + ": " + error);
}

const std::filesystem::path& SaveStore::file() const { return file_; }

bool SaveStore::persistent() const { return db_ != nullptr; }

}  // namespace dealership
