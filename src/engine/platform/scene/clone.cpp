/*
 * Copies object trees in two passes. The first duplicates the nodes and components of all the
 * trees and records each old id with its new one in a single table. The second rewrites reference
 * fields from that table, and has to wait until the last tree is copied, because a field may point
 * to an object copied later or to one in another tree.
 */
#include "platform/scene/clone.h"

#include <stdexcept>

#include "platform/content/type_registry.h"

namespace platform {
namespace {

std::unique_ptr<SceneObject> CopyNode(const SceneObject& o, RemapTable& remap,
                                      std::vector<Component*>& copies) {
  auto copy = std::make_unique<SceneObject>(o.name());
  copy->set_tag(o.tag());
  copy->set_layer(o.layer());
  copy->SetActive(o.activeSelf());
  copy->SetLocalPosition(o.localPosition());
  copy->SetLocalRotation(o.localRotation());
  copy->SetLocalScale(o.localScale());
  remap.Add(o.id(), copy->id());
  for (const auto& c : o.components()) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
    if (!type || !type->cloneComponent)
      throw std::logic_error("component on \"" + o.Path() + "\" is not a registered copyable type");
    std::unique_ptr<Component> cc = type->cloneComponent(*c);
    remap.Add(c->id(), cc->id());
    // The raw pointer stays good after the move below: ownership passes on, but the component
    // keeps its address.
    copies.push_back(cc.get());
    copy->Attach(std::move(cc));
  }
  for (const SceneObject* child : o.children()) copy->AdoptDetached(CopyNode(*child, remap, copies));
  return copy;
}

void RemapFields(Component& c, const RemapTable& remap) {
  const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
  // No null check here: CopyNode has already thrown for a component whose type is not registered.
  type->ForEachField([&](const FieldInfo& f) {
    if (f.remap) f.remap(f.owner->selfOfComponent(&c), remap);
  });
}

}  // namespace

std::vector<std::unique_ptr<SceneObject>> CloneForest(std::span<const SceneObject* const> originals) {
  RemapTable remap;
  std::vector<Component*> copies;
  std::vector<std::unique_ptr<SceneObject>> out;
  out.reserve(originals.size());
  for (const SceneObject* o : originals) out.push_back(CopyNode(*o, remap, copies));
  for (Component* c : copies) RemapFields(*c, remap);
  return out;
}

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
  const SceneObject* one[] = {&original};
  return std::move(CloneForest(one).front());
}

}  // namespace platform
