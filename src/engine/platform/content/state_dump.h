#pragma once
// The state dump: every object of the loaded scene with its components' reflected fields, as JSON.
//   {"scene": "Main", "frame": N, "objects": [{"path": "Canvas/TopBar/LevelText", "active": true,
//    "position": [x, y, z], "behaviours": [{"type": "GameController", "fields": {...}}]}, ...]}

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/scene/scene.h"

namespace platform {

/// One entry per object, depth first in child order; every registered component with all its fields.
nlohmann::ordered_json DumpScene(const Scene& scene, int64_t frame);
/// The entry of one object (without its children).
nlohmann::ordered_json DumpObject(const SceneObject& object);

}  // namespace platform
