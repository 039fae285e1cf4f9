// The interface's plain shapes (panels, strips, bars, key caps, the corner map) drawn
// in their vertex colours alone.
//
// ImGui's own shader takes a bilinear tap of the font atlas's white texel for every
// pixel it fills, text or not; on software GL that tap is most of what a shape's pixel
// costs (about three times a plain blended fill). UiFlatFill draws the commands between
// FlatShapes' start and end with a program of its own that skips it, and hands the rest
// back to ImGui's renderer.
//
// Offers: UiFlatFill (its program is made on the first frame that uses it, from the
// ImGui renderer's attribute slots and projection, so it needs that renderer's GL
// context for its whole life); FlatRun, which marks runs of a draw list: after
// shapes(list) what is added to that list is drawn flat, until textured() (call it
// before any text, picture or ImGui widget) or the run's end. A run spans consecutive
// shapes, so a panel of boxes switches programs once. With no UiFlatFill (no GL, the
// tests) a run adds nothing.
// Does not offer: drawing shapes (ui_shapes.h), text.
#pragma once

struct ImDrawList;
struct ImDrawCmd;

namespace dealership {

class UiFlatFill {
 public:
  UiFlatFill() = default;
  UiFlatFill(const UiFlatFill&) = delete;
  UiFlatFill& operator=(const UiFlatFill&) = delete;
  ~UiFlatFill();

 private:
  friend class FlatRun;
  // ImGui's renderer runs this at the scope's start: the flat program takes over.
  static void use(const ImDrawList* list, const ImDrawCmd* command);
  bool bind();   // false: the program does not build, ImGui's stays bound

  unsigned program_ = 0;
  int projection_ = -1;
  unsigned imgui_program_ = 0;   // ImGui renderer's program and its projection's slot
  int imgui_projection_ = -1;
  bool failed_ = false;
};

class FlatRun {
 public:
  explicit FlatRun(UiFlatFill* fill) : fill_(fill) {}
  FlatRun(const FlatRun&) = delete;
  FlatRun& operator=(const FlatRun&) = delete;
  ~FlatRun() { textured(); }
  // What `draw` gets next is plain shapes (a run open on another list ends first).
  void shapes(ImDrawList* draw);
  // What comes next needs ImGui's own program: the open run ends.
  void textured();

 private:
  UiFlatFill* fill_;
  ImDrawList* open_ = nullptr;
  int open_flags_ = 0;   // the open list's flags before the run
};

}  // namespace dealership
