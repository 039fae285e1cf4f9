// Reporting a finished daily task from any flow.
//
// The daily tasks are reached by name so the town runs before they exist; a scene
// without a DailyTasksManager simply takes no report.
#pragma once

#include "platform/scene/world.h"
#include "platform/text_format.h"

namespace dealership {

// DailyTasksManager.CompleteTask(task) when the scene has one.
inline void complete_daily_task(World& world, int task) {
  Component* tasks = world.find_component("DailyTasksManager");
  if (!tasks) return;
  if (const OpAccess* op = tasks->type().find_op("CompleteTask")) op->call(*tasks, {format_number(task)});
}

}  // namespace dealership
