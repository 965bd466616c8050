#include "common/resource_cache.h"

#include <filesystem>

#include "platform/content/content.h"
#include "platform/content/quoted.h"

namespace Orvela {

namespace {
ResourceCache::Loader gLoader = nullptr;
platform::Content* gContent = nullptr;

struct ContentResource : ResourceCache::Resource {
  const platform::DataAsset* data = nullptr;
  const platform::ObjectTemplate* tmpl = nullptr;
  const platform::DataAsset* asset() const override { return data; }
  const platform::ObjectTemplate* objectTemplate() const override { return tmpl; }
};

std::shared_ptr<ResourceCache::Resource> LoadFromContent(std::string_view path) {
  if (!gContent) return nullptr;
  std::error_code ec;
  // Names that would leave the assets folder are the content's to refuse; only a file that is plainly
  // not there loads nothing.
  if (!std::filesystem::is_regular_file(gContent->assetsDir() / (std::string(path) + ".json"), ec)) {
    return nullptr;
  }
  auto resource = std::make_shared<ContentResource>();
  platform::Content::AnyAsset loaded = gContent->Any(path);
  resource->tmpl = loaded.tmpl;
  resource->data = loaded.asset;
  return resource;
}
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

void ResourceCache::InstallContentLoader(platform::Content& content) {
  gContent = &content;
  SetLoader(&LoadFromContent);
}

std::shared_ptr<ResourceCache::Resource> ResourceCache::Fetch(const std::string& path) {
  auto& cache = resourceCache();
  auto it = cache.find(path);
  // A path that loads nothing is remembered too, so it is not tried again.
  if (it == cache.end()) it = cache.emplace(path, gLoader ? gLoader(path) : nullptr).first;
  return it->second;
}

void ResourceCache::WrongType(const std::string& path) {
  throw ResourceTypeError("resource at " + platform::Quoted(path) + " is not of the requested type");
}

}  // namespace Orvela
