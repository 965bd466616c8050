#include "camera/camera_target_group_controller.h"

#include "camera/add_after_delay.h"
#include "camera/remove_after_delay.h"
#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"

namespace game {

namespace {
// Stopped at once, so it takes no further step this frame, and taken off at the end of it.
void EndRamp(platform::Behaviour& ramp) {
  ramp.SetEnabled(false);
  ramp.object().scene()->DestroyComponent(ramp);
}
}  // namespace

CameraTargetGroupController* CameraTargetGroupController::instance() {
  if (!_instance && platform::Host::Exists())
    _instance = platform::Host::Current().scene().FindFirst<CameraTargetGroupController>();
  return _instance.get();
}

void CameraTargetGroupController::OnCreate() { group = object().Get<platform::TargetGroup>(); }

void CameraTargetGroupController::AddMember(platform::SceneObject* member) {
  auto& ramp = object().Add<AddAfterDelay>();
  ramp.group = group;
  ramp.toBeAdded = member;
  if (group) group->AddMember(member, 0, 0);
}

void CameraTargetGroupController::AddMembers(platform::SceneObject* parent) {
  if (!group || !parent) return;
  for (platform::SceneObject* child : parent->children()) group->AddMember(child, 1, 0);
}

// A member still fading in would gain as fast as it loses and never leave: its fade-in ends here.
void CameraTargetGroupController::RemoveMember(platform::SceneObject* member) {
  for (const auto& c : object().components())
    if (auto* ramp = dynamic_cast<AddAfterDelay*>(c.get()); ramp && ramp->toBeAdded == member) EndRamp(*ramp);
  auto& ramp = object().Add<RemoveAfterDelay>();
  ramp.group = group;
  ramp.toBeDeleted = member;
}

void CameraTargetGroupController::Reflect(platform::TypeBuilder<CameraTargetGroupController>& t) {
  t.Field("group", &CameraTargetGroupController::group);
}

// The walk goes on past an entry that ends the ramp: a member listed twice still ramps its other entry
// in that frame.
void AddAfterDelay::OnFrame() {
  if (!group) return;
  bool ended = false;
  for (platform::TargetGroup::Member& m : group->members()) {
    if (m.object != toBeAdded) continue;
    const float w = m.weight + weightingRate;
    if (w >= targetWeight)
      ended = true;
    else
      m.weight = w;
  }
  if (ended) EndRamp(*this);
}

void AddAfterDelay::Reflect(platform::TypeBuilder<AddAfterDelay>& t) {
  t.Field("group", &AddAfterDelay::group)
      .Field("toBeAdded", &AddAfterDelay::toBeAdded)
      .Field("targetWeight", &AddAfterDelay::targetWeight)
      .Field("weightingRate", &AddAfterDelay::weightingRate);
}

void RemoveAfterDelay::OnFrame() {
  if (!group) return;
  for (platform::TargetGroup::Member& m : group->members()) {
    if (m.object != toBeDeleted) continue;
    const float w = m.weight - decayRate;
    if (w < decayThreshold) {
      platform::SceneObject* member = m.object.get();
      group->RemoveMember(member);  // m is gone after this
      if (member) object().scene()->Destroy(*member);
      EndRamp(*this);
      return;
    }
    m.weight = w;
  }
}

void RemoveAfterDelay::Reflect(platform::TypeBuilder<RemoveAfterDelay>& t) {
  t.Field("group", &RemoveAfterDelay::group)
      .Field("toBeDeleted", &RemoveAfterDelay::toBeDeleted)
      .Field("decayRate", &RemoveAfterDelay::decayRate)
      .Field("decayThreshold", &RemoveAfterDelay::decayThreshold);
}

}  // namespace game
