/*
 * Turns a parsed JSON document into scene objects, a template tree or a data asset. The first
 * pass, through BuildObject and its helpers, creates objects and components and queues their field
 * blocks in pending_; the second, through ReadFields, fills them in once roots_ can resolve
 * references. where_ holds the keys leading to the value in hand, pushed before that value is
 * checked and popped after, so that Fail can name the place. objects_ and depth_ are running
 * counts held against the content limits. The queue points into the document, which must therefore
 * outlive the second pass.
 */
#include "platform/content/file_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/content/content.h"
#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"
#include "platform/content/json_reader.h"
#include "platform/content/quoted.h"
#include "platform/content/type_registry.h"
#include "platform/physics/layers.h"
#include "platform/scene/clone.h"

namespace platform {
namespace {

// Height counts levels, not links: a lone object is {1, 1}, a root with two leaf children {3, 2}.
struct TreeSize {
  size_t objects = 0;
  size_t height = 0;
};

// Without recursion, like everything that walks content before its limits are checked.
// An object's keys in the order they apply, after "template": placement and identity first, then what
// is added, then overrides (which may name added components).
constexpr std::array<std::string_view, 11> kObjectKeys = {"template", "name",     "tag",        "layer",
                                                         "active",   "position", "rotation",   "scale",
                                                         "components", "children", "overrides"};
// Indexes into kObjectKeys, so both lists must keep the same order. BuildObject fills its table by
// position in the one and reads it by the names of the other.
enum : size_t {
  kTemplateKey,
  kNameKey,
  kTagKey,
  kLayerKey,
  kActiveKey,
  kPositionKey,
  kRotationKey,
  kScaleKey,
  kComponentsKey,
  kChildrenKey,
  kOverridesKey,
};

TreeSize SizeOf(const SceneObject& root) {
  TreeSize size;
  std::vector<std::pair<const SceneObject*, size_t>> open = {{&root, 1}};
  while (!open.empty()) {
    // A copy, not a reference: the entry is popped before its children are pushed.
    auto [o, depth] = open.back();
    open.pop_back();
    ++size.objects;
    size.height = std::max(size.height, depth);
    for (const SceneObject* child : o->children()) open.emplace_back(child, depth + 1);
  }
  return size;
}

}  // namespace

nlohmann::json FileLoader::Read(const std::filesystem::path& path) { return Checked(ReadContentJson(path, file_)); }

nlohmann::json FileLoader::Checked(nlohmann::json doc) {
  if (!doc.is_object()) Fail("expected a JSON object");
  return doc;
}

// The pointer is made from where_ as it stands, so a member must be pushed before a check whose
// message should point at it.
void FileLoader::Fail(const std::string& message) { throw ContentError(file_, JsonPointer(where_), message); }

void FileLoader::CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    // The offending key joins the path: a misspelt "nmae" in the first object of a scene is
    // reported at /objects/0/nmae.
    Push(it.key());
    Fail("unknown key (expected " + list + ")");
  }
}

std::vector<std::unique_ptr<SceneObject>> FileLoader::BuildScene(const nlohmann::json& doc) {
  CheckKeys(doc, {"objects"});
  if (!doc.contains("objects")) Fail("expected {\"objects\": [OBJECT, ...]}");
  const nlohmann::json& objects = doc["objects"];
  Push("objects");
  if (!objects.is_array()) Fail("expected an array of objects");
  std::vector<std::unique_ptr<SceneObject>> out;
  for (size_t i = 0; i < objects.size(); ++i) {
    Push(std::to_string(i));
    out.push_back(BuildObject(objects[i]));
    // The raw pointer stays good when `out` grows, since only the unique_ptrs move, not the
    // objects they own.
    roots_.push_back(out.back().get());
    Pop();
  }
  Pop();
  // Only now does every root exist, so a field of the first object can refer to the last one.
  ReadAllFields();
  return out;
}

std::unique_ptr<SceneObject> FileLoader::BuildTemplate(const nlohmann::json& doc) {
  BeginTemplate(doc);
  while (!StepTemplate()) {
  }
  return std::move(root_);
}

void FileLoader::BeginTemplate(const nlohmann::json& doc) {
  CheckKeys(doc, {"template"});
  Push("template");
  tmpl_ = &doc["template"];
  // The root gets its name, placement and components here; its children and overrides are left to
  // StepTemplate.
  root_ = BuildObject(*tmpl_, true);
  Pop();
  children_ = tmpl_->contains("children") ? &(*tmpl_)["children"] : nullptr;
  nextChild_ = nextFields_ = 0;
  childrenDone_ = false;
}

// A step builds children of the root until it has made kObjectsPerStep objects, or reads the fields of
// kFieldsPerStep components: the order and the checks are those of one pass.
bool FileLoader::StepTemplate() {
  constexpr size_t kObjectsPerStep = 64, kFieldsPerStep = 128;
  if (!childrenDone_) {
    Push("template");
    if (children_) {
      Push("children");
      if (!children_->is_array()) Fail("expected an array of objects");
      // objects_ also counts what template copies bring in, so a step is measured in objects made,
      // not in entries of the array. With 150 plain children the steps make 64, 64 and 22. A
      // single child is never split, so one with a large subtree can take a step past the limit.
      const size_t start = objects_;
      for (; nextChild_ < children_->size() && objects_ - start < kObjectsPerStep; ++nextChild_) {
        Push(std::to_string(nextChild_));
        // BuildObject has already taken depth_ back to 0 for the root, so the level is put back by
        // hand: the child then counts as depth 2, as it would in BuildChildren.
        ++depth_;  // under the root
        std::unique_ptr<SceneObject> child = BuildObject((*children_)[nextChild_]);
        --depth_;
        root_->AdoptDetached(std::move(child));
        Pop();
      }
      Pop();
      if (nextChild_ < children_->size()) {
        // The path is unwound before every return, because the next step pushes it again from the
        // start.
        Pop();
        return false;
      }
    }
    // Overrides find their targets by path, so they wait until the last child has been adopted.
    if (tmpl_->contains("overrides")) {
      Push("overrides");
      RecordOverrides(*root_, (*tmpl_)["overrides"]);
      Pop();
    }
    Pop();
    // Must come before the first field is read: ResolveObject searches only roots_.
    roots_.push_back(root_.get());
    childrenDone_ = true;
    return false;
  }
  // Takes up the queue where the last step stopped: 300 entries are read as 128, 128 and 44, and
  // the third step returns true.
  for (size_t end = std::min(pending_.size(), nextFields_ + kFieldsPerStep); nextFields_ < end; ++nextFields_)
    ReadFields(pending_[nextFields_]);
  if (nextFields_ < pending_.size()) return false;
  pending_.clear();
  return true;
}

std::unique_ptr<SceneObject> FileLoader::TakeTemplate() { return std::move(root_); }

std::unique_ptr<DataAsset> FileLoader::BuildAsset(const nlohmann::json& doc) {
  CheckKeys(doc, {"type", "fields"});
  Push("type");
  if (!doc["type"].is_string()) Fail("expected the name of a data asset type");
  const std::string& name = doc["type"].get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Get().Find(name);
  if (!type) Fail("unknown data asset type " + Quoted(name));
  if (!type->isAsset) Fail(Quoted(name) + " is a component type, not a data asset type");
  if (!type->createAsset) Fail(Quoted(name) + " cannot be made from content");
  Pop();
  std::unique_ptr<DataAsset> asset = type->createAsset();
  if (doc.contains("fields")) {
    Push("fields");
    // An asset has no component, so the first pointer is null, and ReadFields uses that to choose
    // between the two. Nothing here adds to roots_ either, so on a fresh loader ResolveObject
    // finds no object for an asset's fields.
    RecordFields(nullptr, asset.get(), *type, doc["fields"]);
    Pop();
  }
  ReadAllFields();
  return asset;
}

std::unique_ptr<SceneObject> FileLoader::BuildObject(const nlohmann::json& j, bool withoutChildren) {
  if (!j.is_object()) Fail("expected an object {\"name\": ...}");
  // One pass over the few keys an object has, not a lookup for each key it may have.
  std::array<const nlohmann::json*, kObjectKeys.size()> at{};
  // nlohmann::json iterates an object's keys in sorted order, not in the order written. The table
  // puts them back into the order of kObjectKeys, on which the loop below depends.
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto known = std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key());
    if (known == kObjectKeys.end()) {
      // Called for its message, which lists the allowed keys and points at the wrong one; it
      // throws, since this key is not in its list.
      CheckKeys(j, {"name", "template", "tag", "layer", "active", "position", "rotation", "scale", "components",
                    "children", "overrides"});
      Fail("unknown key");
    }
    at[static_cast<size_t>(known - kObjectKeys.begin())] = &it.value();
  }
  const bool instance = at[kTemplateKey] != nullptr;
  // A template copy brings its own name, and "name" then only renames it.
  if (!instance && !at[kNameKey]) Fail("expected a \"name\"");
  ++depth_;
  std::unique_ptr<SceneObject> o = instance ? BuildInstance(*at[kTemplateKey]) : std::make_unique<SceneObject>();
  // A copy is counted as a whole tree at once. Children that the file adds to it are counted by
  // their own BuildObject calls, so no object is counted twice.
  const TreeSize size = instance ? SizeOf(*o) : TreeSize{1, 1};
  CountObjects(size.objects, size.height);
  // Starts after the template key, which BuildInstance has already used up.
  for (size_t key = kNameKey; key < kObjectKeys.size(); ++key) {
    if (!at[key] || (withoutChildren && (key == kChildrenKey || key == kOverridesKey))) continue;
    Push(std::string(kObjectKeys[key]));
    ApplyKey(*o, key, *at[key]);
    Pop();
  }
  --depth_;
  return o;
}

// objects_ is a total for the loader, across all the roots of a scene. The deepest level is depth_
// + height - 1, because the top of the tree already stands at depth_: a copy 4 levels high placed
// at depth 3 reaches level 6.
void FileLoader::CountObjects(size_t count, size_t height) {
  objects_ += count;
  if (objects_ > ContentLimits::kMaxObjects)
    Fail(fmt::format("more than the limit of {} objects in one file (template copies included)",
                     ContentLimits::kMaxObjects));
  if (depth_ + height - 1 > ContentLimits::kMaxObjectDepth)
    Fail(fmt::format("objects nested deeper than the limit of {}", ContentLimits::kMaxObjectDepth));
}

std::unique_ptr<SceneObject> FileLoader::BuildInstance(const nlohmann::json& name) {
  Push("template");
  const ObjectTemplate* t = LoadTemplate(ReadAssetName(name, *this));
  Pop();
  // The shared template is const and stays as it is; the keys that follow change only this copy.
  return CloneTree(t->root());
}

void FileLoader::ApplyKey(SceneObject& o, size_t key, const nlohmann::json& v) {
  switch (key) {
    case kNameKey:
      o.set_name(ReadName(v));
      break;
    case kTagKey: {
      std::string tag;
      FieldTraits<std::string>::Read(tag, v, *this);
      o.set_tag(std::move(tag));
      break;
    }
    case kLayerKey:
      o.set_layer(ReadLayer(v));
      break;
    case kActiveKey: {
      bool active = true;
      FieldTraits<bool>::Read(active, v, *this);
      o.SetActive(active);
      break;
    }
    case kPositionKey:
    case kScaleKey: {
      Vec3 p;
      FieldTraits<Vec3>::Read(p, v, *this);
      // Both keys hold a Vec3 and differ only in the setter.
      key == kPositionKey ? o.SetLocalPosition(p) : o.SetLocalScale(p);
      break;
    }
    case kRotationKey: {
      Quat r;
      FieldTraits<Quat>::Read(r, v, *this);
      o.SetLocalRotation(r);
      break;
    }
    case kComponentsKey:
      BuildComponents(o, v);
      break;
    case kChildrenKey:
      BuildChildren(o, v);
      break;
    case kOverridesKey:
      RecordOverrides(o, v);
      break;
    default:
      break;
  }
}

std::string FileLoader::ReadName(const nlohmann::json& v) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail("expected a non-empty name");
  const std::string& name = v.get_ref<const std::string&>();
  // Paths and references are built from names: '/' and ':' would make them ambiguous.
  if (name.find_first_of("/:") != std::string::npos) Fail("expected a name without '/' or ':'");
  return name;
}

int FileLoader::ReadLayer(const nlohmann::json& v) {
  if (v.is_string()) {
    // A name is looked up first and its result range-checked, so a name without a layer fails here
    // and not when the layer is used.
    int layer = Layers::NameToLayer(v.get<std::string>());
    if (layer < 0 || layer >= Layers::kCount)
      Fail("unknown layer " + Quoted(v.get_ref<const std::string&>()));
    return layer;
  }
  // 3.0 is refused, being a float in JSON terms. An unsigned number too large for int64_t turns
  // negative in the conversion and fails the first comparison.
  if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < Layers::kCount)
    return static_cast<int>(v.get<int64_t>());
  Fail("expected a layer name or a layer number from 0 to 31");
}

void FileLoader::BuildComponents(SceneObject& o, const nlohmann::json& v) {
  if (!v.is_array()) Fail("expected an array of components");
  // Components that came with a template copy count too, and the check is made before any new one
  // is created.
  if (o.components().size() + v.size() > ContentLimits::kMaxComponentsPerObject)
    Fail(fmt::format("more than the limit of {} components on one object",
                     ContentLimits::kMaxComponentsPerObject));
  for (size_t i = 0; i < v.size(); ++i) {
    Push(std::to_string(i));
    BuildComponent(o, v[i]);
    Pop();
  }
}

void FileLoader::BuildComponent(SceneObject& o, const nlohmann::json& v) {
  if (!v.is_object()) Fail("expected a component {\"type\": ..., \"fields\": {...}}");
  CheckKeys(v, {"type", "enabled", "fields"});
  if (!v.contains("type")) Fail("expected a \"type\"");
  Push("type");
  if (!v["type"].is_string()) Fail("expected the name of a component type");
  const std::string& name = v["type"].get_ref<const std::string&>();
  const TypeInfo* type = TypeRegistry::Get().Find(name);
  if (!type) Fail("unknown component type " + Quoted(name));
  if (type->isAsset) Fail(Quoted(name) + " is a data asset type, not a component type");
  if (!type->createComponent) Fail(Quoted(name) + " cannot be made from content");
  Pop();
  std::unique_ptr<Component> c = type->createComponent();
  // Taken before the move: c is empty after Attach, but the component itself stays where it is.
  Component& ref = *c;
  o.Attach(std::move(c));
  if (v.contains("enabled")) {
    Push("enabled");
    bool enabled = true;
    FieldTraits<bool>::Read(enabled, v["enabled"], *this);
    ref.SetEnabled(enabled);
    Pop();
  }
  if (v.contains("fields")) {
    Push("fields");
    // Only queued, because a field may refer to objects not built yet. "enabled" refers to nothing
    // and is applied at once.
    RecordFields(&ref, nullptr, *type, v["fields"]);
    Pop();
  }
}

void FileLoader::BuildChildren(SceneObject& o, const nlohmann::json& v) {
  if (!v.is_array()) Fail("expected an array of objects");
  for (size_t i = 0; i < v.size(); ++i) {
    Push(std::to_string(i));
    o.AdoptDetached(BuildObject(v[i]));
    Pop();
  }
}

// Keys split at the last colon: "Arm/Hand:Light" is the Light on Hand under Arm, and ":Light" is
// the one on the object itself. The blocks join pending_ behind those of the object's own
// components and of its children, so they are read later and an outer override comes after an
// inner one.
void FileLoader::RecordOverrides(SceneObject& o, const nlohmann::json& v) {
  if (!v.is_object()) Fail("expected {\"Child/Path:TypeName\": {\"field\": value}}");
  for (auto it = v.begin(); it != v.end(); ++it) {
    Push(it.key());
    const std::string& key = it.key();
    auto colon = key.rfind(':');
    if (colon == std::string::npos || colon + 1 == key.size()) Fail("expected a key \"Child/Path:TypeName\"");
    std::string path = key.substr(0, colon), typeName = key.substr(colon + 1);
    SceneObject* target = path.empty() ? &o : o.FindPath(path);
    if (!target) Fail("no object " + Quoted(path) + " under " + Quoted(o.name()));
    // Checked apart from the search below, so that a misspelt type and a type this object lacks
    // give different messages.
    if (!TypeRegistry::Get().Find(typeName)) Fail("unknown component type " + Quoted(typeName));
    Component* c = detail::FindComponentByTypeName(*target, typeName);
    if (!c) Fail("no " + typeName + " on " + Quoted(path.empty() ? o.name() : path));
    // Fields are looked up in the type of the component found, not in the type the key names.
    RecordFields(c, nullptr, *TypeRegistry::Get().TypeOf(*c), it.value());
    Pop();
  }
}

void FileLoader::RecordFields(Component* c, DataAsset* a, const TypeInfo& type,
                              const nlohmann::json& fields) {
  if (!fields.is_object()) Fail("expected an object of fields");
  // Copies the path, since where_ moves on, but only points at the JSON and at the component or
  // asset, all of which must stay in place until ReadFields has run.
  pending_.push_back({c, a, &type, &fields, where_});
}

void FileLoader::ReadAllFields() {
  for (const PendingFields& p : pending_) ReadFields(p);
  pending_.clear();
}

void FileLoader::ReadFields(const PendingFields& p) {
  // Restores the place where the block was written, so errors of the second pass point there and
  // not at the end of the document.
  where_ = p.where;
  for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
    Push(it.key());
    const FieldInfo* f = p.type->FindField(it.key());
    if (!f) Fail("unknown field " + Quoted(it.key()) + " of " + p.type->name);
    // The pointer handed to the reader is obtained through the type that owns the field, f->owner,
    // which need not be p.type.
    void* self = p.component ? f->owner->selfOfComponent(p.component) : f->owner->selfOfAsset(p.asset);
    try {
      f->read(self, it.value(), *this);
    } catch (const nlohmann::json::exception& e) {
      Fail(JsonErrorMessage(e.what()));  // a field reader that did not check a type: still bad content
    }
    Pop();
  }
  where_.clear();
}

// "Ship/Deck/Gun" gives the root name "Ship" and the rest "Deck/Gun". An empty path, a leading
// slash and "Ship/" all give null.
SceneObject* FileLoader::ResolveObject(std::string_view path) {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  if (first.empty() || (slash != std::string_view::npos && rest.empty())) return nullptr;
  for (SceneObject* r : roots_) {
    if (r->name() != first) continue;
    if (rest.empty()) return r;
    // Roots may share a name, so a miss under one goes on to the next; the first root that has the
    // whole path wins.
    if (SceneObject* o = r->FindPath(rest)) return o;
  }
  return nullptr;
}

const ObjectTemplate* FileLoader::LoadTemplate(std::string_view name) {
  return content_.TemplateFor(name, this);
}

const DataAsset* FileLoader::LoadAsset(std::string_view name) { return content_.AssetFor(name, this); }

LazyTemplate FileLoader::DeferTemplate(std::string name) {
  // The place is made into a string now, because where_ changes with the next Push or Pop.
  return LazyTemplate(content_, std::move(name), file_, JsonPointer(where_));
}

}  // namespace platform
