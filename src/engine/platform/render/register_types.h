#pragma once

namespace platform {
class TypeRegistry;
/// Registers the drawing types (Material, MeshRenderer, SkinnedMeshRenderer, Camera).
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace platform
