// How the game process ends once a run is over.
#pragma once

namespace dealership {

class World;

// Commits what the store still holds, flushes every output stream and ends the
// process with `code` at once: the kernel frees the objects, the heap and the files
// faster than tearing the world down one object at a time would (a large share of a
// short scripted run). Nothing a teardown does reaches the save: the quit already
// committed and checkpointed it, and no component writes the store as it goes.
// Sanitizer builds return instead, so the full teardown runs and the leak check sees it.
void exit_after_run(World& world, int code);

}  // namespace dealership
