#include "app/window/window_session.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <vector>

#include "app/window/follow_camera.h"
#include "app/window/scene_camera.h"
#include "app/window/font_glyphs.h"
#include "app/window/gl_renderer.h"
#include "app/window/hud.h"
#include "app/window/input_bindings.h"
#include "app/window/loading_screen.h"
#include "app/window/offscreen_target.h"
#include "app/window/preview_target.h"
#include "app/window/scene_shapes.h"
#include "app/window/screenshot.h"
#include "app/window/sdl_mixer_audio.h"
#include "app/window/sky.h"
#include "app/window/tagged_object.h"
#include "app/window/ui_flat_fill.h"
#include "app/window/ui_panels.h"
#include "app/window/ui_pictures.h"
#include "app/window/ui_theme.h"
#include "app/window/ui_upside_down.h"
#include "app/window/view_frame.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"

namespace dealership {
namespace {

constexpr std::array<std::string_view, 2> kInvisibleDrivers{"offscreen", "dummy"};
// The car sheet's turning view: pixels across, shape, and where the camera stands.
constexpr int kPreviewWidth = 400;
constexpr float kPreviewAspect = 1.25f;
constexpr float kPreviewDistance = 6.5f;   // metres from the car's middle
constexpr float kPreviewLift = 0.7f;       // metres above its origin that the view centres on
// Right-stick look speed: pixels of mouse movement per second at full deflection.
constexpr float kStickLookPixels = 600.0f;

double seconds_between(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The SDL subsystems the window took, given back when it goes.
struct SdlSubsystems {
  static constexpr Uint32 kFlags = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
  SdlSubsystems() = default;
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;
  ~SdlSubsystems() { SDL_QuitSubSystem(kFlags); }
};
struct SdlWindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct GlContextDeleter {
  void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
// ImGui's context and whichever of its two backends were started.
struct ImGuiCloser {
  void operator()(ImGuiContext* context) const {
    ImGui::SetCurrentContext(context);
    if (ImGui::GetIO().BackendRendererUserData != nullptr) ImGui_ImplOpenGL3_Shutdown();
    if (ImGui::GetIO().BackendPlatformUserData != nullptr) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
  }
};
struct PadCloser {
  void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};

}  // namespace

// Members go in the reverse of their order here: everything holding GL objects is
// declared after the context, so it is freed while the context is current; then ImGui,
// the context, the window and the subsystems, in that order.
struct WindowSession::Impl {
  World& world;
  AppOptions options;
  WindowDef def;
  SdlSubsystems subsystems;
  std::unique_ptr<SDL_Window, SdlWindowCloser> window;
  std::unique_ptr<void, GlContextDeleter> gl;
  std::vector<ImWchar> glyphs;   // the font's ranges, read when the atlas is built
  std::unique_ptr<ImGuiContext, ImGuiCloser> imgui;
  ImFont* font = nullptr;
  GlRenderer renderer;
  std::unique_ptr<UiPictures> pictures;
  std::unique_ptr<OffscreenTarget> preview;   // the car sheet's turning car
  std::unique_ptr<UiFlatFill> flat_fill;      // the interface's plain shapes
  UiPanels panels;
  InputMapper input;
  FollowCamera camera;
  TaggedObject character{"Character"};   // what the camera and the speed follow
  FigureMotion figures;        // the drawn figures' gaits, from frame to frame
  SceneDrawing scene;          // the frame's shapes, its memory kept from frame to frame
  double since_drawn = 0.0;    // seconds the next drawn frame moves the figures on
  HudState hud;
  KeptHints hints;             // the key hints' layout, kept while the window's fit stands
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, PadCloser>> pads;
  Vec2 right_stick{};
  Vec2 mouse_look{};      // pixels moved this frame with the right button held
  float wheel = 0.0f;
  Uint64 last_frame = 0;
  Uint64 frame_start = 0;
  Uint64 last_drawn = 0;       // when a frame was last drawn (0: never)
  bool loading_shown = false;  // the loading screen of the waiting scene is on the display
  double accumulator = 0.0;
  double smoothed_frame = kGameStep;

  explicit Impl(World& w) : world(w) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  // The members' GL objects are this context's, whatever was made current since.
  ~Impl() {
    if (gl != nullptr) SDL_GL_MakeCurrent(window.get(), gl.get());
  }
  void feed_input(double real_dt);
  void note_frame_start() { frame_start = SDL_GetPerformanceCounter(); }
};

std::unique_ptr<WindowSession> WindowSession::open(World& world, const AppOptions& options, std::string& error,
                                                   WindowDef def) {
  if (SDL_InitSubSystem(SdlSubsystems::kFlags) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers that show nothing when no window system is there; only
  // take those when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (std::ranges::find(kInvisibleDrivers, driver) != kInvisibleDrivers.end() && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SdlSubsystems::kFlags);
    error = "no window system (SDL found only the '" + driver + "' video driver)";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(world);   // gives the subsystems back from here on
  impl->options = options;
  impl->def = def;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);   // the marks of the ground's shadows (ground_shadows.h)
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window.reset(SDL_CreateWindow(def.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(options.width, 1), std::max(options.height, 1), flags));
  if (impl->window == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->gl.reset(SDL_GL_CreateContext(impl->window.get()));
  if (impl->gl == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window.get(), impl->gl.get());
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);  // vsync when the driver has it; pace() caps otherwise
  const std::filesystem::path assets = options.assets_dir.empty() ? world.config().assets_dir : options.assets_dir;
  if (!impl->renderer.init(assets / "textures")) {
    error = impl->renderer.error();
    return nullptr;
  }
  for (const std::string& warning : impl->renderer.warnings()) world.log().warning(warning);
  IMGUI_CHECKVERSION();
  impl->imgui.reset(ImGui::CreateContext());
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the window keeps no files of its own
  ImGui::StyleColorsDark();
  ui_theme::apply_style(ImGui::GetStyle());
  if (const auto font_file = ui_theme::first_font(ui_theme::font_files())) {
    impl->glyphs = font_glyph_ranges(assets);
    // Rasterised large and drawn at the window's size, so tall windows keep sharp text.
    impl->font = io.Fonts->AddFontFromFileTTF(font_file->c_str(), ui_theme::kBaseTextPixels * ui_theme::kAtlasOversize,
                                              nullptr, impl->glyphs.data());
    if (impl->font != nullptr) impl->font->Scale = 1.0f / ui_theme::kAtlasOversize;
  } else {
    world.log().warning("no interface font found; ImGui's built-in font is used");
  }
  ImGui_ImplSDL2_InitForOpenGL(impl->window.get(), impl->gl.get());
  ImGui_ImplOpenGL3_Init("#version 330 core");
  // The font atlas goes to GL now; the CPU's two copies of it (grey and RGBA) are not
  // needed after that.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    error = "the interface's GL objects could not be made";
    return nullptr;
  }
  io.Fonts->ClearTexData();

  // The volume the game may have set before the window opened carries over.
  auto audio = std::make_unique<SdlMixerAudio>(assets / "audio", world.log());
  audio->set_master_volume(world.audio().master_volume());
  world.set_audio(std::move(audio));
  impl->pictures = std::make_unique<UiPictures>(assets / "ui");
  impl->preview = std::make_unique<OffscreenTarget>();
  impl->panels.set_pictures(impl->pictures.get());
  impl->flat_fill = std::make_unique<UiFlatFill>();
  impl->panels.set_flat_fill(impl->flat_fill.get());
  impl->hud.flat_fill = impl->flat_fill.get();
  impl->hud.kept_hints = &impl->hints;
  // A scene load waits a frame, so the loading screen shows before the build blocks.
  world.set_scene_loads_wait(true);
  impl->last_frame = SDL_GetPerformanceCounter();
  return std::unique_ptr<WindowSession>(new WindowSession(std::move(impl)));
}

WindowSession::WindowSession(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WindowSession::~WindowSession() = default;

double WindowSession::fps() const { return impl_->smoothed_frame > 0 ? 1.0 / impl_->smoothed_frame : 0.0; }

bool WindowSession::poll_events() {
  Impl& s = *impl_;
  ImGuiIO& io = ImGui::GetIO();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !s.hud.focus_lost) {
          s.hud.focus_lost = true;
          s.input.release_all();
          s.world.queue_input(notice_event(Notice::Blur));
          s.world.queue_input(notice_event(Notice::Pause));
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && s.hud.focus_lost) {
          s.hud.focus_lost = false;
          s.world.queue_input(notice_event(Notice::Focus));
          s.world.queue_input(notice_event(Notice::Resume));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11) {
          const bool full = (SDL_GetWindowFlags(s.window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(s.window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (down && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F1) {
          s.hud.show_hints = !s.hud.show_hints;
        } else if (e.key.repeat == 0) {
          s.input.key(e.key.keysym.scancode, down, io.WantCaptureKeyboard);
        }
        break;
      }
      case SDL_MOUSEMOTION:
        if (!io.WantCaptureMouse && (e.motion.state & SDL_BUTTON_RMASK) != 0) {
          s.mouse_look += Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (!io.WantCaptureMouse) s.wheel += e.wheel.preciseY;
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          s.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))].reset(pad);
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = s.pads.find(e.cdevice.which); it != s.pads.end()) {
          s.pads.erase(it);   // closes it
          s.input.release_all();
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        s.input.pad_button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) s.right_stick.x = v;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) s.right_stick.y = v;
        s.input.pad_axis(e.caxis.axis, v);
        break;
      }
      default:
        break;
    }
  }
  // The game's own quit button closes the window as the close box does. The quit
  // notice is the owner's to send, once (window_app.cpp, or the script's end).
  if (s.world.quit_requested()) closed_ = true;
  return !closed_;
}

// What the player did since the last game step goes into the world's input queue just
// before the step, so it counts in that frame.
void WindowSession::Impl::feed_input(double real_dt) {
  input.apply(world);
  const Vec2 stick = right_stick * (kStickLookPixels * static_cast<float>(real_dt));
  const Vec2 look = mouse_look + (glm::length(right_stick) > 0.2f ? stick : Vec2{});
  input.axis(world, "look-x", look.x);
  input.axis(world, "look-y", look.y);
  input.axis(world, "zoom", wheel);
  camera.look(look.x, look.y);
  camera.zoom(wheel);
  // Walking goes the way the view looks: the player turning it turns the game's heading
  // too; left alone, the view eases to the game's own (follow_camera.h).
  if (look.x != 0.0f || look.y != 0.0f) input.heading(world, camera.yaw());
  mouse_look = {};
  wheel = 0.0f;
}

bool WindowSession::frame() {
  Impl& s = *impl_;
  s.note_frame_start();
  if (!poll_events()) return false;
  if (build_waiting_scene()) {
    // The build is not play: the next steps count from now.
    s.frame_start = SDL_GetPerformanceCounter();
    s.last_frame = s.frame_start;
    s.accumulator = 0.0;
  }
  const double real_dt = std::min(seconds_between(s.last_frame, s.frame_start), 0.25);
  s.last_frame = s.frame_start;
  s.accumulator += real_dt;
  int steps = 0;
  // A game that asked to quit runs no further steps, as in a script.
  // A step that asks for a scene stops the catch-up: the loading screen is drawn next.
  while (s.accumulator >= kGameStep && steps < s.def.max_catch_up_steps && !s.world.quit_requested() &&
         s.world.scene_waiting().empty()) {
    s.feed_input(kGameStep);
    s.world.tick(kGameStep);
    s.accumulator -= kGameStep;
    ++steps;
  }
  if (steps == s.def.max_catch_up_steps) s.accumulator = 0.0;  // drop a stall rather than spiral
  s.camera.follow(camera_target(s.world, s.character.find(s.world)), real_dt, physics_camera_ray(s.world));
  s.since_drawn = real_dt;
  draw();
  pace();
  return true;
}

bool WindowSession::step(double unscaled_dt) {
  Impl& s = *impl_;
  s.note_frame_start();
  const bool open = poll_events();
  build_waiting_scene();
  s.feed_input(unscaled_dt);
  s.world.tick(unscaled_dt);
  s.last_frame = s.frame_start;
  // Lockstep: the camera moves by game time, so the same script draws the same frames.
  s.camera.follow(camera_target(s.world, s.character.find(s.world)), unscaled_dt, physics_camera_ray(s.world));
  s.since_drawn += unscaled_dt;
  // A script runs as fast as the game goes: a frame is drawn when a picture is due or a
  // display frame has passed since the last drawing, so the window still shows the play
  // while the frames between cost nothing to draw.
  const bool due = !screenshots_.empty() || s.last_drawn == 0 || !s.world.scene_waiting().empty() ||
                   seconds_between(s.last_drawn, SDL_GetPerformanceCounter()) >= kGameStep;
  if (open && due) draw();
  return open;
}

// The shown ModelView's subject alone, turning, into the preview target; its texture,
// or 0 when no view is shown.
unsigned WindowSession::draw_model_view(Impl& s, const QualityDef& quality) {
  const ModelView* view = nullptr;
  for (const ModelView* v : s.world.find_components<ModelView>()) {
    if (v->is_active_and_enabled() && s.world.find(v->subject)) view = v;
  }
  if (view == nullptr) return 0;
  const GameObject& subject = *s.world.find(view->subject);
  const auto seconds = static_cast<float>(s.world.time().frame_count) / 60.0f;   // the same frames in a script
  const PreviewCamera camera = preview_camera(subject.position() + Vec3(0, kPreviewLift, 0),
                                              seconds * view->degrees_per_second, kPreviewDistance, kPreviewAspect);
  // A plain daylight of its own, so the car reads the same by day and by night.
  const PixelSize size{kPreviewWidth, static_cast<int>(kPreviewWidth / kPreviewAspect)};
  const bool drawn = s.renderer.draw_into(*s.preview, size, object_shapes(s.world, subject),
                                          ViewCamera{camera.view, camera.projection, camera.eye, subject.position()},
                                          SceneLight{}, quality);
  return drawn ? s.preview->texture() : 0;
}

bool WindowSession::build_waiting_scene() {
  Impl& s = *impl_;
  if (s.world.scene_waiting().empty()) return false;
  if (!s.loading_shown) draw();   // the first scene: nothing has shown the loading screen yet
  s.loading_shown = false;
  s.world.finish_scene_load();
  return true;
}

void WindowSession::draw() {
  Impl& s = *impl_;
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(s.window.get(), &width, &height);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(s.window.get(), &win_w, &win_h);
  if (const std::string_view scene = s.world.scene_waiting(); !scene.empty()) {
    draw_loading(scene, width, height, Vec2(static_cast<float>(win_w), static_cast<float>(win_h)));
    return;
  }

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // A camera of the scene's own while one is shown (the seat in the hall, a gate),
  // else the one following the player.
  const std::optional<SceneView> fixed = shown_scene_camera(s.world);
  const ViewCamera camera = fixed ? ViewCamera{fixed->view, fixed->projection(aspect), fixed->eye, fixed->focus}
                                  : ViewCamera{s.camera.view(), s.camera.projection(aspect), s.camera.eye(),
                                               s.camera.focus()};
  fill_scene_drawing(s.world, &s.figures, camera.eye, s.scene);
  const SceneDrawing& scene = s.scene;
  s.figures.observe(scene.figures, s.since_drawn);
  s.since_drawn = 0.0;
  const ViewFrame view = view_frame(scene, sky_of(s.world), camera.eye, s.world.graphics().quality_level());
  // Beams only at night: by day the cars are not looked for.
  s.renderer.light_pools().set_cars(view.light.lamps > 0.0f ? headlight_cars(s.world) : std::vector<Mat4>{});
  s.renderer.draw(view.shapes, camera, view.light, view.quality, PixelSize{width, height},
                  view_scale(view.quality, s.world.graphics().render_scale()));

  s.panels.set_model_view(draw_model_view(s, view.quality), kPreviewAspect);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  const Vec2 window_size(static_cast<float>(win_w), static_cast<float>(win_h));
  if (s.font != nullptr) ImGui::PushFont(s.font);
  s.hud.fps = static_cast<float>(fps());
  s.hud.map_centre = s.camera.focus();
  s.hud.map_heading = s.camera.yaw();
  s.hud.rain = view.light.rain;
  s.hud.snow = view.light.snow;
  s.hud.has_world = view.has_world;
  s.hud.frame = s.world.time().frame_count;
  s.hud.character = s.character.find(s.world);
  draw_under_panels(s.world, s.hud, scene, window_size);
  s.panels.draw(s.world, window_size, s.font);
  draw_over_panels(s.world, s.hud, window_size);
  if (s.font != nullptr) ImGui::PopFont();
  ImGui::Render();
  // Over the view: on the frame composed offscreen (its rows upside down) when the view
  // was stretched, else on the window.
  ComposedFrame& composed = s.renderer.composed_frame();
  if (composed.in_use()) {
    composed.bind();
    turn_upside_down(*ImGui::GetDrawData());
  }
  PassCounter& counter = s.renderer.pass_counter();
  counter.begin(FramePass::Interface, static_cast<double>(width) * height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  counter.end();
  counter.begin(FramePass::Present, static_cast<double>(width) * height);
  composed.finish();
  counter.end();
  present(width, height);
}

// The themed loading screen alone: the old scene is still there, but it is leaving.
void WindowSession::draw_loading(std::string_view scene, int width, int height, Vec2 window_size) {
  Impl& s = *impl_;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (s.font != nullptr) ImGui::PushFont(s.font);
  draw_loading_screen(scene, window_size, static_cast<double>(SDL_GetTicks64()) / 1000.0);
  if (s.font != nullptr) ImGui::PopFont();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  s.loading_shown = true;
  present(width, height);
}

void WindowSession::present(int width, int height) {
  Impl& s = *impl_;
  for (const std::filesystem::path& file : screenshots_) {
    const std::string error = save_screenshot(file, width, height);
    if (error.empty()) {
      ++screenshots_saved_;
    } else {
      s.world.log().error(error);
      screenshot_failed_ = true;
    }
  }
  screenshots_.clear();
  PassCounter& counter = s.renderer.pass_counter();
  counter.begin(FramePass::Present, static_cast<double>(width) * height);
  SDL_GL_SwapWindow(s.window.get());
  counter.end();
  counter.end_frame();
  // The fps shown is of drawn frames (a script's steps between them are not shown).
  const Uint64 drawn = SDL_GetPerformanceCounter();
  if (s.last_drawn != 0) s.smoothed_frame += (seconds_between(s.last_drawn, drawn) - s.smoothed_frame) * 0.05;
  s.last_drawn = drawn;
}

PassCounter& WindowSession::pass_counter() { return impl_->renderer.pass_counter(); }

void WindowSession::pace() {
  if (!impl_->def.cap_frame_rate) return;
  // Vsync may be missing (or a no-op, as under Xvfb): never draw faster than the step.
  const double spent = seconds_between(impl_->frame_start, SDL_GetPerformanceCounter());
  if (spent < kGameStep) SDL_Delay(static_cast<Uint32>((kGameStep - spent) * 1000.0));
}

}  // namespace dealership
