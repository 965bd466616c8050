#pragma once
// The pool of ObjectPool for templates given by one of their behaviours of type T; hands copies out at
// the world origin, unrotated.

#include <cstdint>
#include <map>
#include <string>

#include "common/object_pool.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/host.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Orvela {

template <typename T>
class ObjectPool2 : public platform::Behaviour {
 public:
  /// The recorded pool of T, or the first one in the scene (recorded), or nullptr.
  static ObjectPool2* instance() {
    if (ObjectPool2* p = _instance.get()) return p;
    if (!platform::Host::Exists()) return nullptr;
    _instance = platform::Host::Current().scene().template FindFirst<ObjectPool2>();
    return _instance.get();
  }

  /// Makes poolSize inactive copies of the object carrying sourceTemplate; returns the holder, or
  /// nullptr when the template already had a pool.
  platform::SceneObject* CreatePool(const T& sourceTemplate, int poolSize) {
    auto key = reinterpret_cast<uintptr_t>(&sourceTemplate);
    if (poolDictionary.contains(key)) return nullptr;
    platform::Scene& scene = *object().scene();
    const platform::SceneObject& original = sourceTemplate.object();
    platform::SceneObject& holder = scene.CreateObject(original.name() + " Pool", &object());
    PoolRing<platform::Ref<T>>& ring = poolDictionary[key];
    for (int i = 0; i < poolSize; ++i) {
      platform::SceneObject& copy = scene.Instantiate(original, &holder);
      copy.SetActive(false);
      ring.items.push_back(copy.Get<T>());
    }
    return &holder;
  }

  /// The next copy, at the world origin with no rotation, activated; nullptr without a pool.
  T* GetObject(const T& sourceTemplate) {
    auto it = poolDictionary.find(reinterpret_cast<uintptr_t>(&sourceTemplate));
    if (it == poolDictionary.end()) return nullptr;
    T* copy = it->second.Turn().get();
    if (!copy) return nullptr;
    copy->object().SetPosition({0, 0, 0});
    copy->object().SetRotation(platform::Quat::Identity());
    copy->object().SetActive(true);
    return copy;
  }

  /// Deactivates every active copy of the template's pool; the ring order stays.
  void DestroyAll(const T& sourceTemplate) {
    auto it = poolDictionary.find(reinterpret_cast<uintptr_t>(&sourceTemplate));
    if (it == poolDictionary.end()) return;
    PoolRing<platform::Ref<T>>& ring = it->second;
    for (size_t i = 0; i < ring.items.size(); ++i) {
      T* copy = ring.items[(ring.head + i) % ring.items.size()].get();
      if (!copy || !copy->object().activeSelf()) continue;
      copy->object().SetActive(false);
    }
  }

  std::map<uintptr_t, PoolRing<platform::Ref<T>>> poolDictionary;

  static void Reflect(platform::TypeBuilder<ObjectPool2>&) {}

 private:
  static inline platform::Ref<ObjectPool2> _instance;
};

}  // namespace Orvela
