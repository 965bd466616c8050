#pragma once

namespace platform {
class TypeRegistry;
/// Registers the camera rig types (VirtualCamera, CameraExtension).
void RegisterCamrigTypes(TypeRegistry& registry);
}  // namespace platform
