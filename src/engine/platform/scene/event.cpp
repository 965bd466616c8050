#include "platform/scene/event.h"

#include "platform/content/type_registry.h"

namespace platform {

void Event::Invoke() const {
  // Index loop: a bound method may add bindings (never remove) while we walk.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    if (!b.method || !b.type) continue;  // a binding made in code without a method
    if (Component* target = b.target.get()) b.method->invoke(b.type->selfOfComponent(target), b.arg);
  }
}

}  // namespace platform
