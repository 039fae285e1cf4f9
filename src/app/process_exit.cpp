/*
 * Commits the store, then ends the process without running destructors, unless built with
 * AddressSanitizer.
 */
#include "app/process_exit.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/scene/world.h"
#include "platform/store/save_store.h"

namespace dealership {

void exit_after_run(World& world, int code) {
  world.store().commit();
#ifndef __SANITIZE_ADDRESS__
  // _exit flushes no C++ or stdio buffers.
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
  _exit(code);
#else
  (void)code;
#endif
}

}  // namespace dealership
