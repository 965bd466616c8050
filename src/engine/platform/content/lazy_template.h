#pragma once
// A template that content names but that is read only when it is first used: the level list names every
// level's lane, and only the chosen ones are parsed. Copies share one link, so a template is resolved
// once for all of them. Main thread only, like the content it reads through.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/scene/object_template.h"

namespace platform {

class Content;

class LazyTemplate {
 public:
  LazyTemplate() = default;
  LazyTemplate(std::nullptr_t) {}  // NOLINT: reads as a plain template pointer did
  /// One made by code: resolved from the start.
  LazyTemplate(const ObjectTemplate* t);  // NOLINT: as above
  /// assets/NAME.json, named at `field` (a JSON pointer) of `file`, which errors name.
  LazyTemplate(Content& content, std::string name, std::string file, std::string field);

  /// The template, read and built now if it was not yet; nullptr for none. Throws ContentError naming
  /// the file and field that named it when the file is missing or is not a template, or the template
  /// file's own place when it is broken.
  const ObjectTemplate* get() const;
  const ObjectTemplate* operator->() const { return get(); }
  explicit operator bool() const { return !empty(); }
  bool operator==(std::nullptr_t) const { return empty(); }

  /// No template named. Resolves nothing.
  bool empty() const;
  /// Nothing is left to read or build.
  bool resolved() const;
  /// The asset name ("templates/level01"); a template made by code gives its own name.
  std::string name() const;

  /// Starts reading and parsing the file away from the frame; nothing when resolved or started.
  void Prefetch() const;
  /// Once its prefetched file is parsed, builds a bounded part of the template, a step a call (a frame);
  /// never waits for the reading. True once resolved.
  bool FinishPrefetch() const;

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};

}  // namespace platform
