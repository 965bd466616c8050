/*
 * Keeps ready-made copies per template, so that handing one out is an activation instead of an
 * instantiation. CreatePool fills a ring, GetObject activates the copy at its head and moves the
 * head on, and DestroyAll only deactivates, leaving the copies for later turns. Until CreatePool
 * has run for a template, the other calls find nothing.
 */
#include "common/object_pool.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"

namespace Orvela {

namespace {
// The address is the key, so two templates with equal content still get separate pools.
ObjectPool::TemplateId IdOf(const platform::ObjectTemplate* t) { return reinterpret_cast<uintptr_t>(t); }
}  // namespace

ObjectPool* ObjectPool::instance() {
  if (ObjectPool* pool = _instance.get()) return pool;
  if (!platform::Host::Exists()) return nullptr;
  _instance = platform::Host::Current().scene().FindFirst<ObjectPool>();
  return _instance.get();
}

void ObjectPool::CreatePool(const platform::ObjectTemplate& sourceTemplate, int poolSize) {
  TemplateId key = IdOf(&sourceTemplate);
  if (poolDictionary.contains(key)) return;
  platform::Scene& scene = *object().scene();
  platform::SceneObject& holder = scene.CreateObject(sourceTemplate.root().name() + " Pool", &object());
  PoolRing<platform::Ref<platform::SceneObject>>& ring = poolDictionary[key];
  // A negative size converted to size_t would become a huge reservation; clamped to 0, it leaves
  // an empty ring that HasPool still reports.
  ring.items.reserve(poolSize > 0 ? poolSize : 0);
  for (int i = 0; i < poolSize; ++i) {
    platform::SceneObject& copy = scene.Instantiate(sourceTemplate, &holder);
    copy.SetActive(false);
    ring.items.push_back(&copy);
  }
}

platform::SceneObject* ObjectPool::GetObject(const platform::ObjectTemplate* sourceTemplate) {
  auto it = poolDictionary.find(IdOf(sourceTemplate));
  if (it == poolDictionary.end()) return nullptr;
  // A pool of zero copies has nothing to hand out; a copy destroyed with its scene neither.
  platform::SceneObject* copy = it->second.Turn().get();
  if (!copy) return nullptr;
  copy->SetActive(true);
  return copy;
}

void ObjectPool::DestroyAll(const platform::ObjectTemplate* sourceTemplate) {
  auto it = poolDictionary.find(IdOf(sourceTemplate));
  if (it == poolDictionary.end()) return;
  PoolRing<platform::Ref<platform::SceneObject>>& ring = it->second;
  // Starts at the head, so copies are switched off in the order they would next be handed out:
  // with three items and head 2, that is 2, 0, 1.
  for (size_t i = 0; i < ring.items.size(); ++i) {
    platform::SceneObject* copy = ring.items[(ring.head + i) % ring.items.size()].get();
    if (!copy || !copy->activeSelf()) continue;
    copy->SetActive(false);
  }
}

bool ObjectPool::HasPool(const platform::ObjectTemplate* sourceTemplate) const {
  return poolDictionary.contains(IdOf(sourceTemplate));
}

// The map is built in code, never from content.
void ObjectPool::Reflect(platform::TypeBuilder<ObjectPool>&) {}

}  // namespace Orvela
