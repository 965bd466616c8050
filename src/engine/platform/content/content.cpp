/*
 * Loads JSON files under an assets directory into templates, data assets and scene roots, and
 * keeps the results by name for later asks. Load is the common path: it answers from files_,
 * finishes a template being built in steps, or has Parse read and build the file, while loading_
 * records the names under construction. Prefetch reads on a worker from copied values;
 * TakePrefetched hands its documents over, and BuildPrefetched turns one into a template over
 * several calls. Used documents gather in toDrop_ until DropLater frees them together.
 */
#include "platform/content/content.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <system_error>

#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"
#include "platform/content/file_loader.h"
#include "platform/content/json_reader.h"
#include "platform/content/load_context.h"
#include "platform/content/quoted.h"
#include "platform/physics/layers.h"

namespace platform {
namespace {

// Names are paths under the assets directory; nothing may climb out of it.
bool IsValidName(std::string_view name) {
  // Parts are split at '/' alone, so a backslash, a separator on some platforms, is refused
  // outright.
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    // The last part has no slash after it and ends at the size, which puts start one past the size
    // and ends the loop. In "a/../b" the second part is ".." and the name is refused.
    size_t end = std::min(name.find('/', start), name.size());
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string LastComponent(const std::filesystem::path& dir) {
  std::filesystem::path p = std::filesystem::absolute(dir).lexically_normal();
  // A path written with a trailing slash, such as "game/assets/", has an empty filename after
  // normalising; its parent gives "assets".
  if (p.filename().empty()) p = p.parent_path();
  return p.filename().string();
}

// Erases the name from the set of files being loaded when the load ends, by error or not.
class LoadingGuard {
 public:
  LoadingGuard(std::set<std::string, std::less<>>& set, const std::string& name) : set_(set), name_(name) {
    set_.insert(name_);
  }
  ~LoadingGuard() { set_.erase(name_); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::set<std::string, std::less<>>& set_;
  std::string name_;
};

// Where a reference read earlier stands, for its errors once it is resolved.
class FieldContext final : public LoadContext {
 public:
  // Holds the two strings by reference, so they must outlive the context; TemplateNamedIn keeps it
  // on the stack for one call.
  FieldContext(Content& content, const std::string& file, const std::string& field)
      : content_(content), file_(file), field_(field) {}
  [[noreturn]] void Fail(const std::string& message) override { throw ContentError(file_, field_, message); }
  void Push(std::string) override {}
  void Pop() override {}
  SceneObject* ResolveObject(std::string_view) override { return nullptr; }
  const ObjectTemplate* LoadTemplate(std::string_view name) override;
  const DataAsset* LoadAsset(std::string_view name) override;
  LazyTemplate DeferTemplate(std::string name) override { return LazyTemplate(content_, std::move(name), file_, field_); }

 private:
  Content& content_;
  const std::string& file_;
  const std::string& field_;
};

const ObjectTemplate* FieldContext::LoadTemplate(std::string_view name) {
  return content_.TemplateNamedIn(name, file_, field_);
}

const DataAsset* FieldContext::LoadAsset(std::string_view) { Fail("expected a template"); }

// What a prefetch's worker read: the file asked for, and the files it names (and they name, up to a
// few dozen) that were not loaded when it was asked, so that building it reads nothing in the frame.
// The JSON type's noexcept move has a throw that a moved-from value never reaches.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct Bundle {
  nlohmann::json doc;
  std::vector<std::pair<std::string, nlohmann::json>> named;
};
constexpr size_t kMaxNamedFiles = 64;

// Every "asset:NAME" string in the document not yet known, in document order. Without recursion.
void CollectNames(const nlohmann::json& doc, std::set<std::string, std::less<>>& known,
                  std::vector<std::string>& out) {
  constexpr std::string_view kPrefix = "asset:";
  // An explicit stack in place of recursion, so a deeply nested document cannot exhaust the call
  // stack.
  std::vector<const nlohmann::json*> open = {&doc};
  while (!open.empty()) {
    const nlohmann::json* v = open.back();
    open.pop_back();
    if (v->is_string()) {
      std::string_view text = v->get_ref<const std::string&>();
      if (!text.starts_with(kPrefix)) continue;
      std::string name(text.substr(kPrefix.size()));
      // The insert also removes duplicates: a name is queued only the first time it is seen,
      // across all documents of the bundle.
      if (IsValidName(name) && known.insert(name).second) out.push_back(std::move(name));
    } else if (v->is_structured()) {
      // Pushed last to first, because the stack then pops the children in document order.
      for (auto it = v->rbegin(); it != v->rend(); ++it) open.push_back(&*it);
    }
  }
}

Bundle ReadBundle(const std::filesystem::path& dir, const std::string& prefix, const std::string& name,
                  std::set<std::string, std::less<>> known) {
  auto file = [&](const std::string& n) { return prefix + "/" + n + ".json"; };
  Bundle out;
  // Outside the try below: a failure on the file asked for travels through the future to
  // TakePrefetched, while one on a named file only leaves that file out.
  out.doc = ReadContentJson(dir / (name + ".json"), file(name));
  known.insert(name);
  std::vector<std::string> queue;
  CollectNames(out.doc, known, queue);
  // The queue grows while it is walked, as each file read adds the names it mentions, so it is
  // indexed rather than iterated. The limit counts documents kept, not names tried; names beyond
  // it are left to the ordinary load.
  for (size_t i = 0; i < queue.size() && out.named.size() < kMaxNamedFiles; ++i) {
    try {
      nlohmann::json named = ReadContentJson(dir / (queue[i] + ".json"), file(queue[i]));
      CollectNames(named, known, queue);
      out.named.emplace_back(queue[i], std::move(named));
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the build reads it and reports
    }
  }
  return out;
}

// Wraps a document that is already read in a completed future, so that a named file can sit in
// prefetched_ like one still being read.
std::future<Bundle> Ready(nlohmann::json doc) {
  std::promise<Bundle> p;
  p.set_value(Bundle{std::move(doc), {}});
  return p.get_future();
}

}  // namespace

struct Content::Prefetched {
  std::future<Bundle> read;
};

// A template under construction between calls of BuildPrefetched; the document stays beside the
// loader until the last step is done.
struct Content::Building {
  nlohmann::json doc;
  FileLoader loader;
};

Content::Content(std::filesystem::path assetsDir) : dir_(std::move(assetsDir)), prefix_(LastComponent(dir_)) {
  LoadLayerTable();
}

// layers.json: {"names": {"3": "Block", ...}, "ignore": [["Effects", "Player"], ...]}. Optional; the
// built-in table stands where it is missing. Read before any other file, as objects name their layers.
void Content::LoadLayerTable() {
  const std::filesystem::path path = dir_ / "layers.json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  const std::string file = DisplayName("layers");
  FileLoader loader(*this, file);
  nlohmann::json doc = loader.Read(path);
  ++filesRead_;
  for (auto& [key, value] : doc.items())
    if (key != "names" && key != "ignore")
      throw ContentError(file, JsonPointer({key}), "unknown key (expected names or ignore)");
  if (doc.contains("names")) {
    if (!doc["names"].is_object()) throw ContentError(file, "/names", "expected an object of layer names");
    for (auto& [key, value] : doc["names"].items()) {
      char* end = nullptr;
      long layer = std::strtol(key.c_str(), &end, 10);
      // The empty key needs its own test, since strtol turns it into 0 with nothing left over.
      // "3x" fails on the leftover x, and a number too big for a long is clamped and then fails
      // the range.
      if (key.empty() || *end || layer < 0 || layer >= Layers::kCount)
        throw ContentError(file, JsonPointer({"names", key}), "expected a layer number from 0 to 31");
      if (!value.is_string()) throw ContentError(file, JsonPointer({"names", key}), "expected a string");
      // Names are set before the ignore pairs are looked up, so a pair may use a name given in
      // this same file.
      Layers::SetName(static_cast<int>(layer), value.get<std::string>());
    }
  }
  if (!doc.contains("ignore")) return;
  if (!doc["ignore"].is_array()) throw ContentError(file, "/ignore", "expected an array of layer pairs");
  for (size_t i = 0; i < doc["ignore"].size(); ++i) {
    const nlohmann::json& pair = doc["ignore"][i];
    const std::string at = "/ignore/" + std::to_string(i);
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      throw ContentError(file, at, "expected a pair of layer names");
    int a = Layers::NameToLayer(pair[0].get<std::string>()),
        b = Layers::NameToLayer(pair[1].get<std::string>());
    if (a < 0 || b < 0) throw ContentError(file, at, "unknown layer name");
    Layers::SetCollides(a, b, false);
  }
}

Content::~Content() = default;  // a prefetch still reading or a document being freed is waited for

const ObjectTemplate* Content::TemplateNamedIn(std::string_view name, const std::string& file,
                                               const std::string& field) {
  FieldContext at(*this, file, field);
  return TemplateFor(name, &at);
}

void Content::Prefetch(std::string_view name) {
  if (files_.count(name) || prefetched_.count(name) || !IsValidName(name)) return;
  std::set<std::string, std::less<>> known;
  // Files already loaded or on their way count as known, so the worker does not read them a second
  // time.
  for (const auto& [loaded, _] : files_) known.insert(loaded);
  for (const auto& [started, _] : prefetched_) known.insert(started);
  // The worker gets copies of all it needs, because the maps may change on the calling thread
  // while it reads.
  auto read = [dir = dir_, prefix = prefix_, name = std::string(name), known = std::move(known)]() mutable {
    return ReadBundle(dir, prefix, name, std::move(known));
  };
#if HOPRACE_NO_THREADS
  constexpr auto kPolicy = std::launch::deferred;
#else
  // Named explicitly, as the default policy would let the library put off the read until the
  // result is asked for.
  constexpr auto kPolicy = std::launch::async;
#endif
  auto entry = std::make_unique<Prefetched>();
  entry->read = std::async(kPolicy, std::move(read));
  prefetched_.emplace(std::string(name), std::move(entry));
}

bool Content::Parsed(std::string_view name) const {
  if (auto it = prefetched_.find(name); it != prefetched_.end())  // asked every frame while it is read
    return it->second->read.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
  return files_.count(name) || building_.count(name) || !IsValidName(name);  // a bad name fails at once
}

std::string Content::DisplayName(std::string_view relativeNoExtension) const {
  return prefix_ + "/" + std::string(relativeNoExtension) + ".json";
}

void Content::Fail(const std::string& name, LoadContext* from, const std::string& message) const {
  // With a context the error stands at the reference that asked; without one it stands at the file
  // itself.
  if (from) from->Fail(message);
  throw ContentError(DisplayName(name), "", message);
}

std::span<const ObjectTemplate* const> Content::SceneRoots(std::string_view name) {
  if (auto it = scenes_.find(name); it != scenes_.end()) return it->second.roots;
  std::string relative = "scenes/" + std::string(name);
  // Scenes lie directly in the scenes directory, so a slash is refused even where the path would
  // otherwise be valid.
  if (name.find('/') != std::string_view::npos || !IsValidName(relative))
    throw ContentError(prefix_ + "/scenes", "", "bad scene name " + Quoted(name));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir_ / (relative + ".json"), ec))
    throw ContentError(DisplayName("scenes/" + Clipped(name)), "", "file not found");
  FileLoader loader(*this, DisplayName(relative));
  nlohmann::json doc = loader.Read(dir_ / (relative + ".json"));
  ++filesRead_;
  SceneEntry entry;
  {
    // While this is set, loads made by the scene's objects leave their documents in toDrop_, so
    // that the whole scene is freed in one batch. Reset clears it on an exception too.
    buildingScene_ = true;
    struct Reset {
      bool& on;
      ~Reset() { on = false; }
    } reset{buildingScene_};
    for (auto& root : loader.BuildScene(doc)) {
      // Built before the root is moved into its template. A root called Door in scene one becomes
      // "scenes/one/Door".
      std::string templateName = relative + "/" + root->name();
      entry.owned.push_back(std::make_unique<ObjectTemplate>(std::move(templateName), std::move(root)));
      entry.roots.push_back(entry.owned.back().get());
    }
  }
  toDrop_.push_back(std::move(doc));
  DropLater();
  return scenes_.emplace(std::string(name), std::move(entry)).first->second.roots;
}

const ObjectTemplate* Content::Template(std::string_view name) { return TemplateFor(name, nullptr); }

const DataAsset* Content::Asset(std::string_view name) { return AssetFor(name, nullptr); }

// One of the two pointers is set and the other null, since a file builds either a template or a
// data asset, or throws.
Content::AnyAsset Content::Any(std::string_view name) {
  const Loaded& loaded = Load(name, nullptr);
  return {loaded.tmpl.get(), loaded.asset.get()};
}

const ObjectTemplate* Content::TemplateFor(std::string_view name, LoadContext* from) {
  const Loaded& loaded = Load(name, from);
  if (!loaded.tmpl)
    Fail(std::string(name), from, "asset:" + Clipped(name) + " is a data asset, not a template");
  return loaded.tmpl.get();
}

const DataAsset* Content::AssetFor(std::string_view name, LoadContext* from) {
  const Loaded& loaded = Load(name, from);
  if (!loaded.asset)
    Fail(std::string(name), from, "asset:" + Clipped(name) + " is a template, not a data asset");
  return loaded.asset.get();
}

const Content::Loaded& Content::Load(std::string_view name, LoadContext* from) {
  if (auto it = files_.find(name); it != files_.end()) return it->second;
  std::string key(name);
  // During one of its own steps the name is also in loading_; it then falls through to the error
  // for a circular reference instead of entering the same loader again.
  if (building_.count(key) && !loading_.count(key)) return FinishBuilding(key);  // asked for before its steps ended
  if (!IsValidName(key)) Fail(key, from, "bad asset name " + Quoted(key));
  if (loading_.count(key)) Fail(key, from, "asset:" + Clipped(key) + " refers back to itself");
  // The set holds one name for each load nested in another, so its size is the depth of the
  // current chain.
  if (loading_.size() >= ContentLimits::kMaxReferenceChain)
    Fail(key, from,
         "asset references nested deeper than the limit of " +
             std::to_string(ContentLimits::kMaxReferenceChain) + " files");
  Loaded loaded = Parse(key, from);
  // Only the outermost load frees documents; nested ones leave theirs to it.
  if (loading_.empty() && !buildingScene_ && !toDrop_.empty()) DropLater();
  // Stored only after a successful parse, so a failed name is tried afresh at the next ask.
  return files_.emplace(key, std::move(loaded)).first->second;
}

std::optional<nlohmann::json> Content::TakePrefetched(const std::string& name) {
  auto it = prefetched_.find(name);
  if (it == prefetched_.end()) return std::nullopt;
  // The future is moved out before its entry is erased, and the entry goes before the result is
  // known, so a failed read is not found here again.
  std::future<Bundle> read = std::move(it->second->read);
  prefetched_.erase(it);
  try {
    // Waits if the worker is still reading, and rethrows what it threw.
    Bundle bundle = read.get();
    for (auto& [named, doc] : bundle.named) {
      // Names that were loaded, requested or begun since the prefetch started keep their existing
      // entry, and this document is dropped.
      if (files_.count(named) || prefetched_.count(named) || building_.count(named)) continue;
      auto entry = std::make_unique<Prefetched>();
      entry->read = Ready(std::move(doc));
      prefetched_.emplace(named, std::move(entry));
    }
    return std::move(bundle.doc);
  } catch (const std::exception&) {  // read again by the load, which reports what is wrong
    return std::nullopt;
  }
}

// Returns null while there is more to do, so the caller asks again, typically each frame. Prefetch
// must have been called for a name not yet loaded, or the answer stays null. Once the read is
// done, one call begins the template and each later call takes one step; the call whose step is
// the last also returns the result.
const ObjectTemplate* Content::BuildPrefetched(std::string_view name, const std::string& file,
                                               const std::string& field) {
  // A data asset under this name goes on to TemplateNamedIn, which reports the wrong kind.
  if (auto it = files_.find(name); it != files_.end() && it->second.tmpl) return it->second.tmpl.get();
  auto b = building_.find(name);
  if (b == building_.end()) {
    if (!Parsed(name)) return nullptr;
    std::optional<nlohmann::json> doc;
    if (!files_.count(name) && IsValidName(name)) doc = TakePrefetched(std::string(name));
    // Not one for steps: the plain load (which reads it again) builds it or says what is wrong.
    if (!doc || !doc->is_object() || !doc->contains("template") || !loading_.empty())
      return TemplateNamedIn(name, file, field);
    // An aggregate: make_unique cannot brace-initialise it.
    // NOLINTNEXTLINE(modernize-make-unique)
    auto entry = std::unique_ptr<Building>(new Building{std::move(*doc), FileLoader(*this, DisplayName(name))});
    b = building_.emplace(std::string(name), std::move(entry)).first;
    ++filesRead_;
  }
  // A copy, because erasing the entry would destroy the map's own key while it is still needed.
  const std::string key = b->first;
  try {
    // Held for this call only, so between steps the unfinished template does not lengthen the
    // chain of other loads.
    LoadingGuard guard(loading_, key);
    Building& building = *b->second;
    if (!building.loader.started()) {
      building.loader.BeginTemplate(building.doc);
      return nullptr;
    }
    if (!building.loader.StepTemplate()) return nullptr;
  } catch (...) {
    building_.erase(key);  // a second ask reads the file again and fails the same way
    // Takes back the count made when the build began, since the next ask reads and counts the file
    // again.
    --filesRead_;
    throw;
  }
  return FinishBuilding(key).tmpl.get();
}

// The name must be in building_. Runs the remaining steps at once, or none if BuildPrefetched took
// the last one; StepTemplate is then called once more and has to report the end again.
const Content::Loaded& Content::FinishBuilding(const std::string& name) {
  auto b = building_.find(name);
  Building& building = *b->second;
  {
    // The inner block releases the name before loading_ is tested below; otherwise the set would
    // never be empty there.
    LoadingGuard guard(loading_, name);
    if (!building.loader.started()) building.loader.BeginTemplate(building.doc);
    while (!building.loader.StepTemplate()) {
    }
  }
  Loaded loaded;
  loaded.tmpl = std::make_unique<ObjectTemplate>(name, building.loader.TakeTemplate());
  // Moved out before the erase, which would otherwise free the document here, on the calling
  // thread.
  toDrop_.push_back(std::move(building.doc));
  building_.erase(b);
  if (loading_.empty() && !buildingScene_) DropLater();
  return files_.emplace(name, std::move(loaded)).first->second;
}

Content::Loaded Content::Parse(const std::string& name, LoadContext* from) {
  std::filesystem::path path = dir_ / (name + ".json");
  // A prefetch that read the file stands for the read; one that failed is read again here, so that
  // the error is the one a plain load gives.
  std::optional<nlohmann::json> early = TakePrefetched(name);
  std::error_code ec;
  if (!early && !std::filesystem::is_regular_file(path, ec)) {
    if (from) from->Fail("no such file " + Clipped(DisplayName(name)));
    throw ContentError(DisplayName(Clipped(name)), "", "file not found");
  }
  // Held until Parse returns, which is why Load makes the DropLater test afterwards rather than
  // Parse itself.
  LoadingGuard guard(loading_, name);
  FileLoader loader(*this, DisplayName(name));
  nlohmann::json doc = early ? loader.Checked(std::move(*early)) : loader.Read(path);
  ++filesRead_;
  Loaded out;
  // A document with both keys is built as a template.
  if (doc.contains("template")) {
    out.tmpl = std::make_unique<ObjectTemplate>(name, loader.BuildTemplate(doc));
  } else if (doc.contains("type")) {
    out.asset = loader.BuildAsset(doc);
    out.asset->set_assetName(name);
  } else {
    // A scene or a layer table named as an asset: the mistake is at the reference.
    Fail(name, from,
         (from ? "asset:" + Clipped(name) + " is neither a template nor a data asset: " : std::string()) +
             "expected a template {\"template\": OBJECT} or a data asset {\"type\": ..., \"fields\": {...}}");
  }
  // Freeing a level's documents takes a few tenths of a millisecond, the start-up's about one: they
  // are freed on a worker, all of one build together (DropLater).
  toDrop_.push_back(std::move(doc));
  return out;
}

void Content::DropLater() {
  // Removes only finished tasks: destroying a future from std::async waits for its task, which
  // would stall the caller.
  std::erase_if(dropping_, [](const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
  });
#if HOPRACE_NO_THREADS
  toDrop_.clear();
#else
  // The future is kept for the same reason: discarded here, it would wait for the freeing at once.
  dropping_.push_back(std::async(std::launch::async, [gone = std::move(toDrop_)]() mutable { gone.clear(); }));
  // A moved-from vector has an unspecified content, so it is emptied before it is used again.
  toDrop_.clear();
#endif
}

}  // namespace platform
