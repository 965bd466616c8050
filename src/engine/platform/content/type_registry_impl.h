#pragma once
// Template definitions of TypeRegistry; included by type_registry.h.

#include <type_traits>

#include "platform/scene/behaviour.h"

namespace platform {

template <typename T>
TypeInfo& TypeRegistry::Add(std::string name) {
  TypeInfo info;
  info.name = std::move(name);
  info.type = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (!std::is_abstract_v<T>) {
      if constexpr (std::is_default_constructible_v<T>)
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
      if constexpr (std::is_copy_constructible_v<T>)
        info.cloneComponent = [](const Component& c) {
          return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    }
    info.selfOfComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (std::is_base_of_v<Behaviour, T>) info.behaviourHooks = HooksOf<T>();
  } else {
    static_assert(std::is_base_of_v<DataAsset, T>, "reflected types are components or data assets");
    info.isAsset = true;
    if constexpr (!std::is_abstract_v<T>)
      info.createAsset = [] { return std::unique_ptr<DataAsset>(new T()); };
    info.selfOfAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
  }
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
