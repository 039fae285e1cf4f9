// LogWriteBuffer: an SQLite file layer that writes a commit's log in one call (internal
// to the store).
//
// SQLite writes each page of a commit to the write-ahead log as two calls (its 24-byte
// frame header, then the page): 18 system calls for a commit of 200 keys, a fifth of
// its time. This layer, over the system's own, gathers a log's consecutive writes in
// memory and hands them on in one write when the commit's last frame (the one that
// carries the database size) is written, so a commit returns with all of it with the
// system, as before: a kill loses nothing more. Anything else on the log (a read, a
// sync, a size, a truncation, a write elsewhere) first writes out what is gathered, and
// the end of every transaction writes out whatever is left. Other files pass through.
#pragma once

namespace dealership {

// The name to open a save with (sqlite3_open_v2's zVfs); registered on the first call.
// Null if it could not be registered (the system's own layer is used).
const char* log_write_buffer_vfs();

}  // namespace dealership
