// A fixture for tests that draw with GL and read the pixels back: a hidden window of
// its own with a current 3.3 core context, with depth and stencil as the game's window
// has. Needs a display (CTest runs these under Xvfb); without one the test skips.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace dealership::testing {

class HiddenGlWindowTest : public ::testing::Test {
 protected:
  // From SetUp; afterwards return when IsSkipped() or HasFatalFailure().
  void open_window(const char* title, int width, int height) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under scripts/with-display)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
  }
  // Everything holding GL objects must be gone first.
  void TearDown() override {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // SDL's video stays up for the process: starting it again would load and unload
    // the drivers it probes, and what they held would look leaked to the sanitizers.
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace dealership::testing
