#pragma once
// A process-wide cache of resources loaded by path. Keyed by path alone: a later request for the same
// path with another type finds the first object and fails the type check.
//
// The executable installs a loader over the game's content at start-up (InstallContentLoader), so a
// path names an asset file under assets/ without its extension ("levels/level01"). Content loaded that
// way is asked for as a const data asset type or as a template: Load<const LevelData>(...),
// Load<const platform::ObjectTemplate>(...). Other resources derive from Resource.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/content/data_asset.h"
#include "platform/scene/object_template.h"

namespace platform {
class Content;
}

namespace Orvela {

/// A cached resource was asked for as a type it is not.
class ResourceTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ResourceCache {
 public:
  ResourceCache() = delete;

  /// Base of every cacheable resource. Content files come wrapped: they answer asset() or
  /// objectTemplate().
  struct Resource {
    virtual ~Resource() = default;
    virtual const platform::DataAsset* asset() const { return nullptr; }
    virtual const platform::ObjectTemplate* objectTemplate() const { return nullptr; }
  };
  /// Loads the resource at a path, or returns nullptr.
  using Loader = std::shared_ptr<Resource> (*)(std::string_view path);

  /// The resource at path as a T (loaded once, even when the load yields nothing), or nullptr.
  /// Throws ResourceTypeError when the cached object is not a T.
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path);

  /// Installs the loader used for paths not yet cached; returns the previous one.
  static Loader SetLoader(Loader loader);
  /// Installs a loader over this content: an existing file is loaded through it (bad content still
  /// throws ContentError), a missing one yields nothing. The content must outlive the cached entries'
  /// use; the executable keeps it for the whole run.
  static void InstallContentLoader(platform::Content& content);

 private:
  static std::map<std::string, std::shared_ptr<Resource>, std::less<>>& resourceCache();
  static std::shared_ptr<Resource> Fetch(const std::string& path);
  [[noreturn]] static void WrongType(const std::string& path);
};

template <typename T>
std::shared_ptr<T> ResourceCache::Load(const std::string& path) {
  std::shared_ptr<Resource> object = Fetch(path);
  if (!object) return nullptr;
  T* typed = nullptr;
  if constexpr (std::is_base_of_v<Resource, std::remove_const_t<T>>) {
    typed = dynamic_cast<T*>(object.get());
  } else if constexpr (std::is_same_v<std::remove_const_t<T>, platform::ObjectTemplate>) {
    static_assert(std::is_const_v<T>, "content is shared: ask for a const template");
    typed = object->objectTemplate();
  } else {
    static_assert(std::is_base_of_v<platform::DataAsset, std::remove_const_t<T>>,
                  "a resource, a data asset or a template");
    static_assert(std::is_const_v<T>, "content is shared: ask for a const asset and copy it to change it");
    typed = dynamic_cast<T*>(object->asset());
  }
  if (!typed) WrongType(path);
  return std::shared_ptr<T>(object, typed);  // shares the cache entry's lifetime
}

}  // namespace Orvela
