#pragma once

namespace platform {
class TypeRegistry;
/// Registers the animation types (AnimatorController, Animator).
void RegisterAnimTypes(TypeRegistry& registry);
}  // namespace platform
