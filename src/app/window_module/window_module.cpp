// The window module's entry point (see app/window_entry.h); the rest of the front end
// is the dealership_window library linked into it.
#include "app/window_entry.h"

#include "app/window/window_app.h"

extern "C" __attribute__((visibility("default"))) int dealership_window_run(dealership::World& world,
                                                                            const dealership::AppOptions& options) {
  return dealership::run_window(world, options);
}
