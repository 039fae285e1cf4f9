/*
 * Reflects positions in place, so a second call on the same draw data would undo the first.
 */
#include "app/window/ui_upside_down.h"

#include <imgui.h>

namespace dealership {

void turn_upside_down(ImDrawData& data) {
  // y becomes top + bottom - y.
  const float mirror = 2.0f * data.DisplayPos.y + data.DisplaySize.y;
  for (int i = 0; i < data.CmdListsCount; ++i) {
    ImDrawList& list = *data.CmdLists[i];
    for (ImDrawVert& vertex : list.VtxBuffer) vertex.pos.y = mirror - vertex.pos.y;
    for (ImDrawCmd& command : list.CmdBuffer) {
      // Mirroring swaps the edges: with rows 0 to 720, a clip of 100 to 200 becomes 520 to 620.
      const float top = command.ClipRect.y;
      command.ClipRect.y = mirror - command.ClipRect.w;
      command.ClipRect.w = mirror - top;
    }
  }
}

}  // namespace dealership
