#include "app/window/ui_panels.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/window/controls_list.h"
#include "app/window/ui_flat_fill.h"
#include "app/window/ui_layout.h"
#include "app/window/ui_pictures.h"
#include "app/window/ui_shapes.h"
#include "app/window/ui_theme.h"
#include "platform/automation/object_lookup.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"

namespace dealership {

struct UiPanels::Frame {
  World& world;
  UiScale scale;
  ImFont* font;
  ImDrawList* draw = nullptr;   // the open panel window's list, or the background list
  bool in_window = false;
  std::vector<ObjectId> scroll_contents;   // drawn only by their scroll view
  FlatRun run;                             // the plain shapes' runs (ui_flat_fill.h)
};

namespace {

// Backgrounds fainter than this do not take the mouse from the game.
constexpr float kBlockingAlpha = 0.02f;
constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoScrollbar;

ImU32 to_imgui(Vec4 c, float dim = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * dim, c.g * dim, c.b * dim, c.a));
}

std::uint64_t key_of(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

bool is_interactive(const GameObject& o) {
  return o.get_component<Button>() || o.get_component<Slider>() || o.get_component<Toggle>() ||
         o.get_component<InputField>() || o.get_component<ScrollView>();
}

bool takes_mouse(const GameObject& o) {
  const Image* image = o.get_component<Image>();
  return is_interactive(o) || (image && image->color.a > kBlockingAlpha);
}

constexpr float kCaptionShrink = 0.85f;   // the smallest a caption beside its icon is drawn

// A caption with an icon (the balances) draws it in front and fits the word beside it.
void draw_text(const Text& text, const UiRect& rect, ImDrawList* draw, ImFont* font, float scale) {
  if (text.text.empty()) return;
  ImFont* f = font ? font : ImGui::GetFont();
  float size = std::max(6.0f, text.font_size * scale);
  UiRect room = rect;
  if (const ui_theme::ThemeIcon icon = ui_theme::icon_for_caption(text.text); icon != ui_theme::ThemeIcon::None) {
    const float radius = size * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    // The icon in front, a gap after the word before the value beside it.
    room.x += size * 1.25f;
    room.width = std::max(1.0f, room.width - size * 1.65f);
    const float wide = f->CalcTextSizeA(size, FLT_MAX, 0.0f, text.text.c_str()).x;
    if (wide * kCaptionShrink > room.width) {
      // The word does not fit: the icon says it alone, next to the value it names.
      ui_shapes::icon(draw, icon, ImVec2(rect.x + rect.width - radius * 2.0f, cy), radius);
      return;
    }
    ui_shapes::icon(draw, icon, ImVec2(rect.x + radius, cy), radius);
    size = std::min(size, size * room.width / wide);
  }
  const ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, room.width, text.text.c_str());
  float x = room.x;
  if (text.alignment == 1) x += (room.width - extent.x) * 0.5f;
  if (text.alignment == 2) x += room.width - extent.x;
  const float y = room.y + std::max(0.0f, (room.height - extent.y) * 0.5f);
  // A soft shadow keeps light text readable over a bright sky.
  const float drop = std::max(1.0f, size * 0.06f);
  draw->AddText(f, size, ImVec2(x + drop, y + drop), IM_COL32(0, 0, 0, static_cast<int>(110 * text.color.a)),
                text.text.c_str(), nullptr, room.width);
  draw->AddText(f, size, ImVec2(x, y), to_imgui(text.color), text.text.c_str(), nullptr, room.width);
}

}  // namespace

void UiPanels::draw(World& world, Vec2 window_size, ImFont* font) {
  // Edits of fields that are gone (a scene load rebuilt the interface) are dropped.
  std::erase_if(edits_, [&](const auto& entry) { return world.find(entry.first) == nullptr; });
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  for (Canvas* canvas : canvases_in_order(world)) {
    Frame frame{world, canvas_scale(*canvas, window_size), font, ImGui::GetBackgroundDrawList(), false, {},
                FlatRun(flat_fill_)};
    for (const ScrollView* view : world.find_components<ScrollView>()) frame.scroll_contents.push_back(view->content);
    draw_children(canvas->object(), frame.scale.canvas, frame);
  }
  ImGui::PopStyleVar(3);
}

void UiPanels::draw_children(GameObject& object, const UiRect& rect, Frame& frame) {
  // A copy in drawing order (a click may change the tree under us); each is looked up
  // again, as drawing one may destroy another.
  std::vector<ObjectId> kids;
  for (const GameObject* child : children_in_drawing_order(frame.world, object)) kids.push_back(child->id());
  for (ObjectId kid : kids) {
    if (GameObject* child = frame.world.find(kid)) draw_object(*child, rect, frame);
  }
}

void UiPanels::draw_object(GameObject& object, const UiRect& parent, Frame& frame) {
  if (!object.active_in_hierarchy()) return;
  const RectTransform* transform = object.get_component<RectTransform>();
  if (transform == nullptr) return;  // not part of the interface
  if (std::ranges::find(frame.scroll_contents, object.id()) != frame.scroll_contents.end()) return;
  const UiRect rect = child_rect(parent, *transform, frame.scale);
  // The first object down the tree that shows a background or a widget becomes an
  // ImGui window, so the mouse over it belongs to the interface; windows keep the
  // scene's drawing order by being brought to the front as they are drawn.
  const bool opens_window = !frame.in_window && takes_mouse(object);
  if (opens_window) {
    const std::string name = "##panel" + std::to_string(key_of(object.id()));
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    ImGui::Begin(name.c_str(), nullptr, kPanelFlags);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    frame.draw = ImGui::GetWindowDrawList();
    frame.draw->PushClipRectFullScreen();
    frame.in_window = true;
  }
  ImGui::PushID(static_cast<int>(object.id().index));
  draw_visuals(object, rect, frame);
  draw_widgets(object, rect, frame);
  if (const ScrollView* view = object.get_component<ScrollView>()) {
    GameObject* content = frame.world.find(view->content);
    const RectTransform* content_rect = content ? content->get_component<RectTransform>() : nullptr;
    if (content_rect != nullptr && content->active_in_hierarchy()) {
      float rows_bottom = 0.0f;
      for (ObjectId row : content->children()) {
        const GameObject* r = frame.world.find(row);
        const RectTransform* rr = r ? r->get_component<RectTransform>() : nullptr;
        if (rr && r->active_in_hierarchy()) rows_bottom = std::max(rows_bottom, rr->y + rr->height);
      }
      const float overflow = rows_bottom * frame.scale.factor - rect.height;
      UiRect shifted = child_rect(rect, *content_rect, frame.scale);
      shifted.y -= scroll_offset(*view, overflow);
      frame.draw->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), true);
      draw_children(*content, shifted, frame);
      frame.draw->PopClipRect();
    }
  }
  draw_children(object, rect, frame);
  ImGui::PopID();
  if (opens_window) {
    frame.run.textured();   // the window's list ends in ImGui's own state
    frame.draw->PopClipRect();
    ImGui::End();
    frame.draw = ImGui::GetBackgroundDrawList();
    frame.in_window = false;
  }
}

void UiPanels::draw_visuals(GameObject& object, const UiRect& rect, Frame& frame) {
  const ImVec2 a(rect.x, rect.y), b(rect.x + rect.width, rect.y + rect.height);
  const Button* button = object.get_component<Button>();
  if (const Image* image = object.get_component<Image>(); image && image->is_active_and_enabled()) {
    const ui_theme::ThemeShape shape = ui_theme::shape_for_sprite(image->sprite);
    if (image->filled) {
      // A bar the game left white fills in the theme's accent, so its caption stays readable.
      const ImU32 fill = image->color == Vec4(1, 1, 1, 1) ? ui_theme::kAccent : to_imgui(image->color);
      frame.run.shapes(frame.draw);
      ui_shapes::fill_bar(frame.draw, a, b, image->fill_amount, fill);
    } else if (shape == ui_theme::ThemeShape::Badge) {
      frame.run.shapes(frame.draw);
      ui_shapes::badge(frame.draw, a, b);
    } else if (shape == ui_theme::ThemeShape::Strip) {
      frame.run.shapes(frame.draw);
      ui_shapes::box(frame.draw, a, b, ui_theme::kStrip, false);
    } else if (shape != ui_theme::ThemeShape::None) {
      const bool right = shape == ui_theme::ThemeShape::BubbleRight;
      frame.run.shapes(frame.draw);
      ui_shapes::bubble(frame.draw, a, b, right ? ui_theme::kBubbleRight : ui_theme::kBubbleLeft, right);
    } else if (const PictureTexture* picture = pictures_ && !image->sprite.empty() ? &pictures_->get(image->sprite) : nullptr;
               picture && picture->texture != 0) {
      // The image's colour tints its picture, as a sprite's colour does.
      frame.run.textured();
      frame.draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(picture->texture)), a, b,
                           ImVec2(0, 0), ImVec2(1, 1), to_imgui(image->color));
    } else if (image->color.a > 0.0f) {
      frame.run.shapes(frame.draw);
      ui_shapes::box(frame.draw, a, b, to_imgui(shown_color(*image)), button != nullptr);
    }
  }
  if (const ModelView* view = object.get_component<ModelView>(); view && model_view_ != 0) {
    // Kept to its shape, centred; GL's rows run bottom-up.
    const float w = std::min(rect.width, rect.height * model_view_aspect_);
    const float h = w / model_view_aspect_;
    const ImVec2 at(rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f);
    frame.run.textured();
    frame.draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(model_view_)), at,
                         ImVec2(at.x + w, at.y + h), ImVec2(0, 1), ImVec2(1, 0));
  }
  if (button && !button->can_press()) {
    frame.run.shapes(frame.draw);
    frame.draw->AddRectFilled(a, b, ui_theme::kDisabledVeil, ui_theme::rounding(rect.height));
  }
  if (const Text* text = object.get_component<Text>(); text && text->is_active_and_enabled() && !text->text.empty()) {
    frame.run.textured();
    draw_text(*text, rect, frame.draw, frame.font, frame.scale.factor);
  }
  if (object.name == kControlsListPlace) {
    frame.run.textured();
    draw_controls_list(frame.draw, frame.font, rect, frame.scale.factor);
  }
}

void UiPanels::draw_widgets(GameObject& object, const UiRect& rect, Frame& frame) {
  if (!frame.in_window) return;  // widgets always open a window (takes_mouse)
  const ImVec2 at(rect.x, rect.y), size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
  ImGui::SetWindowFontScale(frame.scale.factor);
  // What the player does is queued for the next frame's input stage, never run here.
  World& world = frame.world;
  const auto queue = [&](auto make, auto&&... args) {
    world.queue_input(make(object.id(), automation::path_of(world, object), std::forward<decltype(args)>(args)...));
  };
  if (Button* button = object.get_component<Button>(); button && button->can_press()) {
    ImGui::SetCursorScreenPos(at);
    const bool clicked = ImGui::InvisibleButton("##button", size);
    if (ImGui::IsItemActivated()) queue(hold_event, true);
    if (clicked) queue(press_event);
    if (ImGui::IsItemDeactivated()) queue(hold_event, false);
    if (ImGui::IsItemHovered()) {
      frame.draw->AddRect(at, ImVec2(at.x + size.x, at.y + size.y), ui_theme::kHoverEdge, ui_theme::rounding(size.y), 0,
                          2.0f);
    }
  }
  if (Slider* slider = object.get_component<Slider>(); slider && slider->is_active_and_enabled()) {
    frame.run.textured();   // ImGui's widgets draw with its own program
    ImGui::SetCursorScreenPos(at);
    ImGui::SetNextItemWidth(size.x);
    ImGui::BeginDisabled(!slider->interactable);
    float value = slider->value();
    const char* format = slider->whole_numbers ? "%.0f" : "%.2f";
    if (ImGui::SliderFloat("##slider", &value, slider->min_value, slider->max_value, format)) queue(slide_event, value);
    ImGui::EndDisabled();
  }
  if (Toggle* toggle = object.get_component<Toggle>(); toggle && toggle->is_active_and_enabled()) {
    frame.run.textured();
    ImGui::SetCursorScreenPos(at);
    ImGui::BeginDisabled(!toggle->interactable);
    bool on = toggle->is_on();
    if (ImGui::Checkbox("##toggle", &on)) queue(toggle_event, on);
    ImGui::EndDisabled();
  }
  if (InputField* field = object.get_component<InputField>(); field && field->is_active_and_enabled()) {
    std::string& edit = edits_[object.id()];
    frame.run.textured();
    ImGui::SetCursorScreenPos(at);
    ImGui::SetNextItemWidth(size.x);
    ImGui::BeginDisabled(!field->interactable);
    // Until the player clicks into the field it shows what the game holds.
    if (ImGui::GetActiveID() != ImGui::GetID("##field")) edit = field->text();
    // On a light box (the office-name field) the letters are dark, or they vanish in it.
    const Image* box = object.get_component<Image>();
    const bool light_box = box && 0.299f * box->color.r + 0.587f * box->color.g + 0.114f * box->color.b > 0.6f;
    if (light_box) ImGui::PushStyleColor(ImGuiCol_Text, ui_theme::kKeyCapText);
    // The text sits in the middle of the field's box, not at its top.
    const float pad_y = std::max(0.0f, (size.y - ImGui::GetFontSize()) * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, pad_y));
    // Each key reaches the game as the player types (a sign follows the name); leaving
    // the field ends the editing.
    if (ImGui::InputText("##field", &edit)) queue(edit_event, edit);
    if (ImGui::IsItemDeactivatedAfterEdit()) queue(type_event, edit);
    ImGui::PopStyleVar();
    if (light_box) ImGui::PopStyleColor();
    ImGui::EndDisabled();
  }
  if (ScrollView* view = object.get_component<ScrollView>(); view && view->is_active_and_enabled()) {
    ImGuiIO& io = ImGui::GetIO();
    if (io.MouseWheel != 0.0f && rect.contains(Vec2(io.MousePos.x, io.MousePos.y))) {
      view->vertical_position = std::clamp(view->vertical_position + io.MouseWheel * 0.1f, 0.0f, 1.0f);
    }
  }
  ImGui::SetWindowFontScale(1.0f);
}

}  // namespace dealership
