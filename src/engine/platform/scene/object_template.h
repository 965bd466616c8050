#pragma once
// A stored object tree, outside any scene, that can be copied into one (Scene::Instantiate). Loaded
// templates live for the whole process; their address is their identity.

#include <memory>
#include <string>

#include "platform/scene/scene_object.h"

namespace platform {

class ObjectTemplate {
 public:
  ObjectTemplate(std::string name, std::unique_ptr<SceneObject> root)
      : name_(std::move(name)), root_(std::move(root)) {}
  /// The template's name under assets/ ("templates/coin_burst"), or a name given in code.
  const std::string& name() const { return name_; }
  const SceneObject& root() const { return *root_; }
  SceneObject& root() { return *root_; }

 private:
  std::string name_;
  std::unique_ptr<SceneObject> root_;
};

}  // namespace platform
