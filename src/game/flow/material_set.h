/*
 * Holds six object templates and six materials as plain pointers, filled in from outside through
 * the fields that Reflect names.
 */
#pragma once
// The object templates and materials of one theme. Theme data for level content; nothing reads it.

#include "platform/content/data_asset.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/object_template.h"

namespace platform {
// A forward declaration is enough, since the class holds just pointers to Material.
class Material;
}  // namespace platform

namespace game {

class MaterialSet : public platform::DataAsset {
 public:
  // The pointers start null and are not owned: the class has no destructor that frees them, and
  // copying a set copies the pointers, not the objects.
  const platform::ObjectTemplate* wallPrefab = nullptr;
  const platform::ObjectTemplate* floorPrefab = nullptr;
  const platform::ObjectTemplate* sideFloorPrefab = nullptr;
  const platform::ObjectTemplate* treePrefab = nullptr;
  const platform::ObjectTemplate* characterPrefab = nullptr;
  const platform::ObjectTemplate* characterCollectiblePrefab = nullptr;
  const platform::Material* wallMaterial = nullptr;
  const platform::Material* floorMaterial = nullptr;
  const platform::Material* sideFloorMaterial = nullptr;
  const platform::Material* treeMaterial = nullptr;
  const platform::Material* characterMaterial = nullptr;
  const platform::Material* collectibleCharacterMaterial = nullptr;

  static void Reflect(platform::TypeBuilder<MaterialSet>& t);
};

}  // namespace game
