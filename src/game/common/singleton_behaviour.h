#pragma once
// The lazy lookup of the one behaviour of type T in the loaded scene. Nothing registers itself: the
// first use after a load finds the new scene's object, because a destroyed one reads as none.

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/host.h"
#include "platform/scene/object.h"

namespace Orvela {

/// The name T is registered under, or "" when it is not registered.
std::string RegisteredTypeName(std::type_index type);

template <typename T>
class SingletonBehaviour : public platform::Behaviour {
 public:
  /// The T of the loaded scene, or nullptr (with a warning) when there is none.
  static T* instance();

  /// The name warnings use: the registered type name, else T::kTypeName, else the compiler's name.
  static std::string TypeName();

  void OnQuit() override { _instance = nullptr; }

 private:
  static inline platform::Ref<T> _instance;
};

template <typename T>
std::string SingletonBehaviour<T>::TypeName() {
  if (std::string name = RegisteredTypeName(typeid(T)); !name.empty()) return name;
  if constexpr (requires { T::kTypeName; }) {
    return std::string(T::kTypeName);
  } else {
    return typeid(T).name();
  }
}

template <typename T>
T* SingletonBehaviour<T>::instance() {
  if (T* found = _instance.get()) return found;
  if (!platform::Host::Exists()) return nullptr;
  // Reused between lookups so a search allocates only the first time.
  static std::vector<T*> candidates;
  candidates.clear();
  platform::Host::Current().scene().FindAll<T>(candidates);
  if (candidates.empty()) {
    platform::Warning("There is no " + TypeName() + " in the scene.");
    return nullptr;
  }
  if (candidates.size() > 1) platform::Warning("There are more than one " + TypeName() + " in the scene.");
  _instance = candidates.front();
  return candidates.front();
}

}  // namespace Orvela
