#pragma once
// Deep copies of object trees: objects, components and reflected fields; references that point inside
// the copied trees are moved to the copies, the others are kept.

#include <memory>
#include <span>
#include <vector>

#include "platform/scene/scene_object.h"

namespace platform {

/// Copies each tree; references between any of them are remapped together.
std::vector<std::unique_ptr<SceneObject>> CloneForest(std::span<const SceneObject* const> originals);
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

}  // namespace platform
