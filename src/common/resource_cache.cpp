#include "common/resource_cache.h"

namespace Orvela {

namespace {
ResourceCache::Loader gLoader = nullptr;
}  // namespace

std::map<std::string, std::shared_ptr<ResourceCache::Resource>, std::less<>>& ResourceCache::resourceCache() {
  static std::map<std::string, std::shared_ptr<Resource>, std::less<>> cache;
  return cache;
}

ResourceCache::Loader ResourceCache::SetLoader(Loader loader) {
  Loader previous = gLoader;
  gLoader = loader;
  return previous;
}

std::shared_ptr<ResourceCache::Resource> ResourceCache::Fetch(const std::string& path) {
  auto& cache = resourceCache();
  auto it = cache.find(path);
  // A path that loads nothing is remembered too, so it is not tried again.
  if (it == cache.end()) it = cache.emplace(path, gLoader ? gLoader(path) : nullptr).first;
  return it->second;
}

}  // namespace Orvela
