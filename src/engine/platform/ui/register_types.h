#pragma once

namespace platform {
class TypeRegistry;
/// Registers the widget types (Canvas, UiRect, TextLabel, CanvasGroup, UiImage, UiButton).
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace platform
