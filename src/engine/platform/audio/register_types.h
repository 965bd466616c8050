#pragma once

namespace platform {
class TypeRegistry;
/// Registers the sound types (AudioClip, AudioSource).
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace platform
