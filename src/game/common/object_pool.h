#pragma once
// A fixed ring of inactive copies per object template, made once and handed out again and again.
// Requests never grow a pool: when every copy is out, the oldest is handed out again.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace Orvela {

/// A ring of copies with a moving head; the same order as a queue that is popped and pushed back.
template <typename C>
struct PoolRing {
  std::vector<C> items;
  size_t head = 0;
  /// The copy at the head; the head moves on (empty rings give nothing).
  C Turn() {
    if (items.empty()) return C{};
    C item = items[head];
    head = (head + 1) % items.size();
    return item;
  }
};

class ObjectPool : public platform::Behaviour {
 public:
  /// A template's identity: unique per template object for the process's life.
  using TemplateId = uintptr_t;

  /// The recorded pool, or the first one in the scene (recorded), or nullptr.
  static ObjectPool* instance();

  /// Makes poolSize inactive copies of sourceTemplate under a holder "<name> Pool"; a second call for
  /// the same template changes nothing.
  void CreatePool(const platform::ObjectTemplate& sourceTemplate, int poolSize);
  /// The next copy of the ring, activated; nullptr when the template has no pool (or an empty one).
  platform::SceneObject* GetObject(const platform::ObjectTemplate* sourceTemplate);
  /// Deactivates every active copy of the template's pool; the ring order stays.
  void DestroyAll(const platform::ObjectTemplate* sourceTemplate);
  /// True when the template has a pool.
  bool HasPool(const platform::ObjectTemplate* sourceTemplate) const;

  std::map<TemplateId, PoolRing<platform::Ref<platform::SceneObject>>> poolDictionary;

  static void Reflect(platform::TypeBuilder<ObjectPool>& t);

 private:
  static inline platform::Ref<ObjectPool> _instance;
};

}  // namespace Orvela
