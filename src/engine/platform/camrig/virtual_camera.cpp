/*
 * Keeps one process-wide list of enabled virtual cameras, which the rig reads to choose the live
 * one. OnEnabled adds the camera and gives it a fresh stamp; OnDisabled and the destructor both
 * take it out, so the list holds no destroyed camera.
 */
#include "platform/camrig/virtual_camera.h"

#include <algorithm>

#include "platform/content/type_registry.h"

namespace platform {
namespace {
std::vector<VirtualCamera*>& Registry() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
uint64_t g_lastStamp = 0;
}  // namespace

// The stamp is not copied: a copy is neither listed nor ranked until its own OnEnabled.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Component(other),
      priority(other.priority),
      follow(other.follow),
      lookAt(other.lookAt),
      followOffset(other.followOffset),
      damping(other.damping),
      state_(other.state_) {}

VirtualCamera::~VirtualCamera() { Forget(); }

const std::vector<VirtualCamera*>& VirtualCamera::EnabledCameras() { return Registry(); }

void VirtualCamera::OnEnabled() {
  auto& r = Registry();
  // Enabling twice keeps one entry but still renews the stamp.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  enableStamp_ = ++g_lastStamp;
  state_ = {object().position(), object().rotation()};
}

void VirtualCamera::OnDisabled() { Forget(); }

void VirtualCamera::Forget() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
  t.Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("damping", &VirtualCamera::damping);
}

}  // namespace platform
