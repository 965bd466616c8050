/*
 * Registers the types of six engine modules in a single TypeRegistry and checks that they can be
 * found by name, that a type lists its fields in the expected order, and that default values are
 * written as the expected JSON.
 */
#include "platform/render/register_types.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/camrig/register_types.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/content/type_registry.h"
#include "platform/particles/register_types.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/register_types.h"

namespace platform {
namespace {

// Keeps the order in which ForEachField visits the fields, so a comparison with the result checks
// order as well as names.
std::vector<std::string> FieldNames(const TypeInfo& t) {
  std::vector<std::string> names;
  t.ForEachField([&](const FieldInfo& f) { names.push_back(f.name); });
  return names;
}

TEST(RegisterTypesTest, EngineComponentsRegisterWithTheirFieldsAndDefaults) {
  TypeRegistry r;
  RegisterAnimTypes(r);
  RegisterRenderTypes(r);
  RegisterUiTypes(r);
  RegisterAudioTypes(r);
  RegisterParticleTypes(r);
  RegisterCamrigTypes(r);
  for (const char* name : {"Animator", "AnimatorController", "Material", "Camera", "Canvas", "UiRect",
                           "TextLabel", "CanvasGroup", "UiImage", "UiButton", "AudioClip", "AudioSource",
                           "ParticleSystem", "VirtualCamera", "CameraExtension"})
    EXPECT_NE(r.Find(name), nullptr) << name;

  const TypeInfo* skinned = r.Find<SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(FieldNames(*skinned),
            (std::vector<std::string>{"mesh", "overrideColor", "color", "material", "parts"}));

  const TypeInfo* vcam = r.Find<VirtualCamera>();
  VirtualCamera defaults;
  // The values come from a freshly constructed component, so a changed default in the class fails
  // here too. The component pointer goes through selfOfComponent before a field may read from it.
  EXPECT_EQ(vcam->FindField("followOffset")->write(vcam->selfOfComponent(&defaults)),
            nlohmann::json({0, 5, -8}));
  EXPECT_EQ(vcam->FindField("priority")->write(vcam->selfOfComponent(&defaults)), 10);
  // An abstract type can be looked up but has no factory, so createComponent has to be tested
  // before it is called.
  EXPECT_FALSE(r.Find("CameraExtension")->createComponent);  // abstract
}

}  // namespace
}  // namespace platform
