#pragma once
// Reads one content file: objects with their components in two passes (all objects and components
// first, then every field), so references may point forward. Used by Content only.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/load_context.h"
#include "platform/scene/scene_object.h"

namespace platform {

class Content;
struct TypeInfo;

class FileLoader final : public LoadContext {
 public:
  /// file is the name errors give ("assets/levels/level01.json").
  FileLoader(Content& content, std::string file) : content_(content), file_(std::move(file)) {}

  /// The parsed file; a JSON object, or ContentError.
  nlohmann::json Read(const std::filesystem::path& path);
  /// A file parsed elsewhere (ReadContentJson), held to what Read asks of it.
  nlohmann::json Checked(nlohmann::json doc);
  /// {"objects": [OBJECT...]}: the root trees, in order.
  std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& doc);
  /// {"template": OBJECT}: the template's root.
  std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& doc);
  /// The same in steps of bounded work, so that a large template can be built over frames (doc lives
  /// until the end): BeginTemplate, StepTemplate until it returns true, then TakeTemplate.
  void BeginTemplate(const nlohmann::json& doc);
  bool StepTemplate();
  std::unique_ptr<SceneObject> TakeTemplate();
  bool started() const { return tmpl_ != nullptr; }
  /// {"type": "AssetType", "fields": {...}}.
  std::unique_ptr<DataAsset> BuildAsset(const nlohmann::json& doc);

  [[noreturn]] void Fail(const std::string& message) override;
  void Push(std::string token) override { where_.push_back(std::move(token)); }
  void Pop() override { where_.pop_back(); }
  SceneObject* ResolveObject(std::string_view path) override;
  const ObjectTemplate* LoadTemplate(std::string_view name) override;
  const DataAsset* LoadAsset(std::string_view name) override;
  LazyTemplate DeferTemplate(std::string name) override;

 private:
  // Fields wait for the second pass, with the place they were written for errors.
  struct PendingFields {
    Component* component;
    DataAsset* asset;
    const TypeInfo* type;
    const nlohmann::json* fields;
    std::vector<std::string> where;
  };

  void CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed);
  /// withoutChildren: the root of a template built in steps, whose children and overrides follow.
  std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& j, bool withoutChildren = false);
  /// A copy of the template named by the object's "template" value.
  std::unique_ptr<SceneObject> BuildInstance(const nlohmann::json& name);
  // Adds objects made at the current depth, `height` levels deep; fails past the content limits.
  void CountObjects(size_t count, size_t height);
  /// key indexes the object keys of file_loader.cpp.
  void ApplyKey(SceneObject& o, size_t key, const nlohmann::json& v);
  void BuildComponents(SceneObject& o, const nlohmann::json& v);
  void BuildComponent(SceneObject& o, const nlohmann::json& v);
  void BuildChildren(SceneObject& o, const nlohmann::json& v);
  void RecordOverrides(SceneObject& o, const nlohmann::json& v);
  void RecordFields(Component* c, DataAsset* a, const TypeInfo& type, const nlohmann::json& fields);
  void ReadFields(const PendingFields& p);
  void ReadAllFields();
  std::string ReadName(const nlohmann::json& v);
  int ReadLayer(const nlohmann::json& v);

  Content& content_;
  std::string file_;
  std::vector<std::string> where_;
  std::vector<SceneObject*> roots_;
  std::vector<PendingFields> pending_;
  size_t objects_ = 0;
  // A template being built in steps.
  const nlohmann::json* tmpl_ = nullptr;
  const nlohmann::json* children_ = nullptr;
  std::unique_ptr<SceneObject> root_;
  size_t nextChild_ = 0, nextFields_ = 0;
  bool childrenDone_ = false;
  // Of the object being built; 1 for a root.
  size_t depth_ = 0;
};

}  // namespace platform
