#pragma once
// The game's content: scenes, templates and data assets read from JSON files under the assets
// directory. Each file is read, parsed and checked once; what it made lives as long as this object, so
// loading a scene again only copies its cached templates.

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene.h"

namespace platform {

class LoadContext;

class Content final : public SceneSource {
 public:
  /// Content read from assetsDir (errors name files as "LASTDIR/relative/path.json").
  explicit Content(std::filesystem::path assetsDir);
  ~Content() override;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  /// The root objects of assets/scenes/NAME.json, in file order. Throws ContentError.
  std::span<const ObjectTemplate* const> SceneRoots(std::string_view name) override;
  /// The template of assets/NAME.json ("templates/coin_burst"). Throws ContentError.
  const ObjectTemplate* Template(std::string_view name);
  /// The data asset of assets/NAME.json ("levels/level01"). Throws ContentError.
  const DataAsset* Asset(std::string_view name);
  /// Whichever assets/NAME.json holds: exactly one of the two is set. Throws ContentError.
  struct AnyAsset {
    const ObjectTemplate* tmpl = nullptr;
    const DataAsset* asset = nullptr;
  };
  AnyAsset Any(std::string_view name);
  /// The template of assets/NAME.json for a reference resolved after its file was read: errors about
  /// the reference name `file` and `field` (a JSON pointer). Throws ContentError.
  const ObjectTemplate* TemplateNamedIn(std::string_view name, const std::string& file, const std::string& field);
  /// Starts reading and parsing assets/NAME.json on a worker thread; the objects are built on this
  /// thread when the file is first asked for. Nothing when it is loaded, started or a bad name. Without
  /// threads the work waits for the ask.
  void Prefetch(std::string_view name);
  /// One step of building NAME from its prefetch, a bounded part of the work: the template once it is
  /// built, nullptr while it is read or built. What cannot be built in steps (not prefetched, not a
  /// template, a read that failed) is loaded at once as TemplateNamedIn does, errors and all.
  const ObjectTemplate* BuildPrefetched(std::string_view name, const std::string& file, const std::string& field);
  /// NAME is loaded, or prefetched and parsed (or without threads, prefetched), or a bad name: asking
  /// for it builds at most or fails, never waits for a read.
  bool Parsed(std::string_view name) const;

  const std::filesystem::path& assetsDir() const { return dir_; }
  /// How a file is named in error messages: "assets/levels/level01.json".
  std::string DisplayName(std::string_view relativeNoExtension) const;
  /// Files read so far (each at most once).
  int filesRead() const { return filesRead_; }

 private:
  friend class FileLoader;
  struct Loaded {
    std::unique_ptr<ObjectTemplate> tmpl;
    std::unique_ptr<DataAsset> asset;
  };
  struct Prefetched;
  struct Building;
  struct SceneEntry {
    std::vector<std::unique_ptr<ObjectTemplate>> owned;
    std::vector<const ObjectTemplate*> roots;
  };

  // `from` is the file that refers to this one: missing files, cycles and kind mismatches are
  // reported at the reference. nullptr for a direct request.
  void LoadLayerTable();
  const ObjectTemplate* TemplateFor(std::string_view name, LoadContext* from);
  const DataAsset* AssetFor(std::string_view name, LoadContext* from);
  const Loaded& Load(std::string_view name, LoadContext* from);
  Loaded Parse(const std::string& name, LoadContext* from);
  void DropLater();
  /// Takes NAME's prefetched read: the nested files it read become prefetches of their own. nullopt
  /// when there is none or it failed.
  std::optional<nlohmann::json> TakePrefetched(const std::string& name);
  const Loaded& FinishBuilding(const std::string& name);
  [[noreturn]] void Fail(const std::string& name, LoadContext* from, const std::string& message) const;

  std::filesystem::path dir_;
  std::string prefix_;
  std::map<std::string, Loaded, std::less<>> files_;
  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::set<std::string, std::less<>> loading_;
  std::map<std::string, std::unique_ptr<Prefetched>, std::less<>> prefetched_;
  std::map<std::string, std::unique_ptr<Building>, std::less<>> building_;
  std::vector<nlohmann::json> toDrop_;       // documents built from
  std::vector<std::future<void>> dropping_;  // and being freed away from the frame
  bool buildingScene_ = false;               // the scene's documents go in one batch
  int filesRead_ = 0;
};

}  // namespace platform
