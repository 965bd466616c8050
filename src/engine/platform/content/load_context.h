#pragma once
// What a field needs while it is read from content: where it is (for errors) and how to resolve
// references and assets. Implemented by the JSON loader.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/lazy_template.h"
#include "platform/scene/object.h"

namespace platform {

class SceneObject;
class Component;
class ObjectTemplate;
class DataAsset;

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Throws ContentError naming the file, the current JSON pointer and what was expected.
  [[noreturn]] virtual void Fail(const std::string& message) = 0;
  /// Enters and leaves a JSON pointer token (array index or key) for error messages.
  virtual void Push(std::string token) = 0;
  virtual void Pop() = 0;
  /// "Path/To/Object" from a root of the file being loaded; nullptr if none.
  virtual SceneObject* ResolveObject(std::string_view path) = 0;
  /// An asset or template file under assets/ by name ("levels/level01"); fails if missing or bad.
  virtual const ObjectTemplate* LoadTemplate(std::string_view name) = 0;
  virtual const DataAsset* LoadAsset(std::string_view name) = 0;
  /// A template by name, read when it is first used; errors then name this file and place.
  virtual LazyTemplate DeferTemplate(std::string name) = 0;
};

/// Where copies of objects and components went: original id to copy id.
class RemapTable {
 public:
  void Add(ObjectId from, ObjectId to) { map_[Key(from)] = to; }
  /// The copy's id, or the original when it was not part of the copy.
  ObjectId Map(ObjectId id) const {
    auto it = map_.find(Key(id));
    return it == map_.end() ? id : it->second;
  }
  void Clear() { map_.clear(); }

 private:
  static uint64_t Key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
  std::unordered_map<uint64_t, ObjectId> map_;
};

}  // namespace platform
