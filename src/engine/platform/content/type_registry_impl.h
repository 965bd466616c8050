/*
 * Fills a TypeInfo from what the compiler knows about T: which factories it can have, how to cast
 * to it and which frame hooks it defines. Add() stores the entry and then lets T::Reflect append
 * members through a TypeBuilder; SetBase() links two entries afterwards.
 */
#pragma once
// Template definitions of TypeRegistry; included by type_registry.h.

#include <type_traits>

#include "platform/routine/timed_routine.h"
#include "platform/scene/behaviour.h"

namespace platform {

/// The hooks that T defines for itself or inherits from a class between it and Behaviour. A hook it
/// declares where this cannot see it counts as defined.
template <typename T>
constexpr uint32_t HooksOf() {
  using Default = void (Behaviour::*)();
  // A member pointer's type names the class that declares the member: &T::OnFrame is a Behaviour
  // pointer only when no class below Behaviour redeclares it. Then the bit stays clear.
  uint32_t hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Default>; })
    hooks |= kHookPhysicsStep;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), Default>; }) hooks |= kHookFrame;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterFrame), Default>; })
    hooks |= kHookAfterFrame;
  return hooks;
}

template <typename T>
TypeInfo& TypeRegistry::Add(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (!std::is_abstract_v<T>) {
      // A T without a default constructor gets no createComponent, which leaves that function
      // empty.
      if constexpr (std::is_default_constructible_v<T>)
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
      if constexpr (std::is_copy_constructible_v<T>)
        info.cloneComponent = [](const Component& c) {
          return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    }
    // Field functions take a void* and cast it straight back to T*, so the conversion from
    // Component* must happen here, where an address offset between the two is still known.
    info.selfOfComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (std::is_base_of_v<Behaviour, T>) info.behaviourHooks = HooksOf<T>();
  } else {
    static_assert(std::is_base_of_v<DataAsset, T>, "reflected types are components or data assets");
    info.isAsset = true;
    if constexpr (!std::is_abstract_v<T>)
      info.createAsset = [] { return std::unique_ptr<DataAsset>(new T()); };
    info.selfOfAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
  }
  // Stored before reflecting, because the builder records the entry's address as the owner of each
  // member; the local `info` is gone after this call.
  TypeInfo& stored = Insert(std::move(info));
  TypeBuilder<T> builder(stored);
  T::Reflect(builder);
  return stored;
}

template <typename T, typename B>
void TypeRegistry::SetBase() {
  static_assert(std::is_base_of_v<B, T>);
  auto* t = const_cast<TypeInfo*>(Find<T>());
  t->base = Find<B>();
}

}  // namespace platform
