/*
 * Binds each template and material pointer of a theme to a field name through the type builder;
 * there is no other behaviour here.
 */
#include "flow/material_set.h"

#include "platform/content/type_registry.h"
#include "platform/render/material.h"

namespace game {

void MaterialSet::Reflect(platform::TypeBuilder<MaterialSet>& t) {
  // Names and members are paired by hand, and the last one differs in word order from its
  // template: characterCollectiblePrefab goes with collectibleCharacterMaterial.
  t.Field("wallPrefab", &MaterialSet::wallPrefab)
      .Field("floorPrefab", &MaterialSet::floorPrefab)
      .Field("sideFloorPrefab", &MaterialSet::sideFloorPrefab)
      .Field("treePrefab", &MaterialSet::treePrefab)
      .Field("characterPrefab", &MaterialSet::characterPrefab)
      .Field("characterCollectiblePrefab", &MaterialSet::characterCollectiblePrefab)
      .Field("wallMaterial", &MaterialSet::wallMaterial)
      .Field("floorMaterial", &MaterialSet::floorMaterial)
      .Field("sideFloorMaterial", &MaterialSet::sideFloorMaterial)
      .Field("treeMaterial", &MaterialSet::treeMaterial)
      .Field("characterMaterial", &MaterialSet::characterMaterial)
      .Field("collectibleCharacterMaterial", &MaterialSet::collectibleCharacterMaterial);
}

}  // namespace game
