#include "platform/store/log_write_buffer.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace dealership {
namespace log_write_buffer_detail {

// A 200-key commit is nine frames (37 KiB); a larger one goes out in pieces this big.
constexpr int kBufferBytes = 128 * 1024;
constexpr int kFrameHeaderBytes = 24;
constexpr sqlite3_int64 kLogHeaderBytes = 32;

// Our part of an open file; the system layer's file follows it in the same block.
struct LayerFile {
  sqlite3_file base;           // SQLite's view: our methods
  sqlite3_file* real = nullptr;
  LayerFile* log = nullptr;    // on a database file: its open write-ahead log
  LayerFile* owner = nullptr;  // on a log: its database file
  char* buffer = nullptr;      // on a log: the gathered writes
  int used = 0;
  sqlite3_int64 start = 0;     // file offset of buffer[0]
  bool commit_due = false;     // the commit frame's header was the last write
};

constexpr std::size_t kRealOffset = (sizeof(LayerFile) + 15) & ~std::size_t{15};

sqlite3_vfs* g_system_vfs = nullptr;
sqlite3_vfs g_layer_vfs;

LayerFile* layer(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file); }
const sqlite3_io_methods& real_methods(LayerFile* f) { return *f->real->pMethods; }

int write_out(LayerFile* f) {
  if (f->used == 0) return SQLITE_OK;
  const int used = f->used;
  f->used = 0;
  f->commit_due = false;
  return real_methods(f).xWrite(f->real, f->buffer, used, f->start);
}

// Writes out what a log has gathered before `f` is used any other way.
int settle(sqlite3_file* file) { return write_out(layer(file)); }

bool is_commit_frame_header(const void* data, int bytes, sqlite3_int64 offset) {
  if (bytes != kFrameHeaderBytes || offset < kLogHeaderBytes) return false;
  const auto* header = static_cast<const unsigned char*>(data);
  return (header[4] | header[5] | header[6] | header[7]) != 0;  // the database size after it
}

int layer_write(sqlite3_file* file, const void* data, int bytes, sqlite3_int64 offset) {
  LayerFile* f = layer(file);
  if (!f->buffer) return real_methods(f).xWrite(f->real, data, bytes, offset);
  if (f->used > 0 && (offset != f->start + f->used || f->used + bytes > kBufferBytes)) {
    if (const int rc = write_out(f); rc != SQLITE_OK) return rc;
  }
  if (bytes > kBufferBytes) return real_methods(f).xWrite(f->real, data, bytes, offset);
  if (f->used == 0) f->start = offset;
  std::memcpy(f->buffer + f->used, data, static_cast<std::size_t>(bytes));
  f->used += bytes;
  // The page after the commit frame's header ends the commit's frames: out with them,
  // so a failed write still fails the commit.
  if (f->commit_due) return write_out(f);
  f->commit_due = is_commit_frame_header(data, bytes, offset);
  return SQLITE_OK;
}

int layer_close(sqlite3_file* file) {
  LayerFile* f = layer(file);
  const int written = write_out(f);
  if (f->owner) f->owner->log = nullptr;
  if (f->log) f->log->owner = nullptr;
  sqlite3_free(f->buffer);
  const int closed = real_methods(f).xClose(f->real);
  f->~LayerFile();
  return written != SQLITE_OK ? written : closed;
}

int layer_read(sqlite3_file* file, void* out, int bytes, sqlite3_int64 offset) {
  if (const int rc = settle(file); rc != SQLITE_OK) return rc;
  return real_methods(layer(file)).xRead(layer(file)->real, out, bytes, offset);
}

int layer_truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (const int rc = settle(file); rc != SQLITE_OK) return rc;
  return real_methods(layer(file)).xTruncate(layer(file)->real, size);
}

int layer_sync(sqlite3_file* file, int flags) {
  if (const int rc = settle(file); rc != SQLITE_OK) return rc;
  return real_methods(layer(file)).xSync(layer(file)->real, flags);
}

int layer_file_size(sqlite3_file* file, sqlite3_int64* size) {
  if (const int rc = settle(file); rc != SQLITE_OK) return rc;
  return real_methods(layer(file)).xFileSize(layer(file)->real, size);
}

int layer_lock(sqlite3_file* file, int level) { return real_methods(layer(file)).xLock(layer(file)->real, level); }
int layer_unlock(sqlite3_file* file, int level) { return real_methods(layer(file)).xUnlock(layer(file)->real, level); }
int layer_check_reserved_lock(sqlite3_file* file, int* out) {
  return real_methods(layer(file)).xCheckReservedLock(layer(file)->real, out);
}

int layer_file_control(sqlite3_file* file, int op, void* arg) {
  LayerFile* f = layer(file);
  if (const int rc = write_out(f); rc != SQLITE_OK) return rc;
  // Sent to the database file at the end of every transaction: nothing of it may wait.
  if (op == SQLITE_FCNTL_COMMIT_PHASETWO && f->log) {
    if (const int rc = write_out(f->log); rc != SQLITE_OK) return rc;
  }
  return real_methods(f).xFileControl(f->real, op, arg);
}

int layer_sector_size(sqlite3_file* file) { return real_methods(layer(file)).xSectorSize(layer(file)->real); }
int layer_device_characteristics(sqlite3_file* file) {
  return real_methods(layer(file)).xDeviceCharacteristics(layer(file)->real);
}

int layer_shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return real_methods(layer(file)).xShmMap(layer(file)->real, region, size, extend, out);
}
int layer_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
  return real_methods(layer(file)).xShmLock(layer(file)->real, offset, n, flags);
}
void layer_shm_barrier(sqlite3_file* file) { real_methods(layer(file)).xShmBarrier(layer(file)->real); }
int layer_shm_unmap(sqlite3_file* file, int remove) {
  return real_methods(layer(file)).xShmUnmap(layer(file)->real, remove);
}

int layer_fetch(sqlite3_file* file, sqlite3_int64 offset, int bytes, void** out) {
  if (const int rc = settle(file); rc != SQLITE_OK) return rc;
  return real_methods(layer(file)).xFetch(layer(file)->real, offset, bytes, out);
}
int layer_unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return real_methods(layer(file)).xUnfetch(layer(file)->real, offset, page);
}

constexpr sqlite3_io_methods kLayerMethods = {
    3,
    layer_close,
    layer_read,
    layer_write,
    layer_truncate,
    layer_sync,
    layer_file_size,
    layer_lock,
    layer_unlock,
    layer_check_reserved_lock,
    layer_file_control,
    layer_sector_size,
    layer_device_characteristics,
    layer_shm_map,
    layer_shm_lock,
    layer_shm_barrier,
    layer_shm_unmap,
    layer_fetch,
    layer_unfetch,
};

int layer_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* f = new (file) LayerFile{};
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
  std::memset(f->real, 0, static_cast<std::size_t>(g_system_vfs->szOsFile));
  const int rc = g_system_vfs->xOpen(g_system_vfs, name, f->real, flags, out_flags);
  // SQLite closes a file that failed to open only when it has methods.
  if (!f->real->pMethods) {
    f->~LayerFile();
    file->pMethods = nullptr;
    return rc;
  }
  f->base.pMethods = &kLayerMethods;
  if (rc != SQLITE_OK || !(flags & SQLITE_OPEN_WAL)) return rc;
  f->buffer = static_cast<char*>(sqlite3_malloc(kBufferBytes));
  if (!f->buffer) return SQLITE_OK;  // passes writes through
  if (sqlite3_file* database = sqlite3_database_file_object(name); database && database->pMethods == &kLayerMethods) {
    f->owner = layer(database);
    f->owner->log = f;
  }
  return SQLITE_OK;
}

const char* register_layer() {
  g_system_vfs = sqlite3_vfs_find(nullptr);
  if (!g_system_vfs) return nullptr;
  // The system layer's other calls ignore the layer they are given, so they serve as ours.
  g_layer_vfs = *g_system_vfs;
  g_layer_vfs.pNext = nullptr;
  g_layer_vfs.zName = "dealership-log-buffer";
  g_layer_vfs.szOsFile = static_cast<int>(kRealOffset) + g_system_vfs->szOsFile;
  g_layer_vfs.xOpen = layer_open;
  if (sqlite3_vfs_register(&g_layer_vfs, 0) != SQLITE_OK) return nullptr;
  return g_layer_vfs.zName;
}

}  // namespace log_write_buffer_detail

const char* log_write_buffer_vfs() {
  static const char* const name = log_write_buffer_detail::register_layer();
  return name;
}

}  // namespace dealership
