#pragma once
// A process-wide cache of resources loaded by path. Keyed by path alone: a later request for the same
// path with another type finds the first object and fails the type check.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvela {

/// A cached resource was asked for as a type it is not.
class ResourceTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ResourceCache {
 public:
  ResourceCache() = delete;

  /// Base of every cacheable resource.
  struct Resource {
    virtual ~Resource() = default;
  };
  /// Loads the resource at a path, or returns nullptr; set by the host at start-up.
  using Loader = std::shared_ptr<Resource> (*)(std::string_view path);

  /// The resource at path as a T (loaded once, even when the load yields nothing), or nullptr.
  /// Throws ResourceTypeError when the cached object is not a T.
  template <typename T>
  static std::shared_ptr<T> Load(const std::string& path);

  /// Installs the loader used for paths not yet cached; returns the previous one.
  static Loader SetLoader(Loader loader);
  /// Number of cached paths (those that loaded nothing included).
  static size_t CachedCount() { return resourceCache().size(); }

 private:
  static std::map<std::string, std::shared_ptr<Resource>, std::less<>>& resourceCache();
  static std::shared_ptr<Resource> Fetch(const std::string& path);
};

template <typename T>
std::shared_ptr<T> ResourceCache::Load(const std::string& path) {
  std::shared_ptr<Resource> object = Fetch(path);
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) throw ResourceTypeError("resource at \"" + path + "\" is not of the requested type");
  return typed;
}

}  // namespace Orvela
