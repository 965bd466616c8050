#pragma once
// A scene binding list: each entry names a target component, a bindable method and at most one
// argument. Set in content ({"target": "@Player:PlayerController", "method": "JumpStep", "arg": 2}).

#include <vector>

#include "platform/scene/arg.h"
#include "platform/scene/component.h"

namespace platform {

struct MethodInfo;
struct TypeInfo;

struct Binding {
  Ref<Component> target;
  const TypeInfo* type = nullptr;  // the registered type that declares the method
  const MethodInfo* method = nullptr;
  Arg arg;
};

class Event {
 public:
  /// Calls every binding whose target still exists, in order.
  void Invoke() const;
  bool empty() const { return bindings_.empty(); }
  std::vector<Binding>& bindings() { return bindings_; }
  const std::vector<Binding>& bindings() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;
};

}  // namespace platform
