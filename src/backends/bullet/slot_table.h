#pragma once
// The world's slots: one Bullet body per collider, kept in step with its object and components. It
// watches the objects of its colliders and syncs only those that moved; it looks for edits of plain
// fields only where they can be: colliders that just joined or were marked edited, and bodies.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "bullet/bullet_physics_world.h"
#include "bullet/shape_dimensions.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform_watcher.h"

namespace backends {

class BulletPhysicsWorld::SlotTable final : public platform::TransformWatcher {
 public:
  enum class Role { Static, Kinematic, Dynamic };

  struct Entry {
    platform::Collider* collider = nullptr;  // nullptr: a free slot
    platform::RigidBody* body = nullptr;     // set when this collider carries the body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> object;
    platform::ShapeDesc desc;
    platform::Vec3 scale;
    ShapeDimensions dims;
    Role role = Role::Static;
    bool trigger = false;
    float mass = 0;
    int32_t constraints = -1;
    float friction = -1;
    bool useGravity = false;
    platform::Vec3 gravity;
    // The object's placement and layer when we last synced from it or wrote to it.
    platform::Vec3 lastPosition;
    platform::Quat lastRotation;
    int layer = 0;
    int32_t nextOnObject = -1;  // the next slot whose collider sits on the same object, or -1
    uint64_t changedAt = 0;     // the step count when its body, placement or layer last changed
  };

  explicit SlotTable(btDiscreteDynamicsWorld& world);
  ~SlotTable();
  SlotTable(const SlotTable&) = delete;
  SlotTable& operator=(const SlotTable&) = delete;

  const Entry* EntryAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(entries.size()) && entries[slot].collider ? &entries[slot]
                                                                                          : nullptr;
  }
  // Not moved by Bullet, and not changed by us since the last step's pair tests.
  bool Still(int slot) const {
    return entries[slot].role != Role::Dynamic && entries[slot].changedAt < steps;
  }
  uint64_t Stamp(platform::LayerMask mask) const;
  void Bump(int layer);

  // Brings the world up to date before a step or a query: the objects that moved, then the edits that
  // no object hears of (shape, trigger flag and body settings are plain fields) where they may be.
  void Sync() {
    SyncMoved();
    SyncEdits();
  }
  void SyncMoved();
  // Dynamic bodies' placements, from Bullet to their objects.
  void WriteBack();

  void AddCollider(platform::Collider& collider, BulletPhysicsWorld& owner);
  // The body the slot carried, if any, is handed on to another collider of its object.
  void RemoveCollider(platform::Collider& collider);
  void AddBody(platform::RigidBody& body, BulletPhysicsWorld& owner);
  void RemoveBody(platform::RigidBody& body);

  // The slot carrying a body, made up to date so that reads and pushes see its current role.
  Entry* BodySlot(const platform::RigidBody& b);
  Entry* DynamicSlot(const platform::RigidBody& b);

  void SetGravity(platform::Vec3 g);
  // The slot's shape and trigger flag are checked again at the next sync.
  void Recheck(int slot) { recheck_.push_back(slot); }

  void OnTransformChanged(platform::SceneObject& o) override { moved_.emplace_back(&o); }

  std::vector<Entry> entries;
  platform::Vec3 gravity{0, -9.81f, 0};
  uint64_t steps = 0;

 private:
  void Watch(int slot);
  void Unwatch(int slot);
  static Role RoleOf(const Entry& e);
  static bool RotationFree(const Entry& e);
  btTransform PoseOf(const Entry& e) const;
  bool NeedsBuild(const Entry& e) const;
  // (Re)makes the Bullet body of a slot from its components; keeps a dynamic body's motion.
  void Build(int slot);
  void StartMotion(Entry& e, bool carry, btVector3 v, btVector3 w);
  // Constraints and gravity, when they changed since the body last saw them.
  void ApplySettings(Entry& e, bool fresh = false);
  void Remember(Entry& e);
  // Brings one slot up to date with its object: rebuilds on shape or role changes, moves it when the
  // object moved (a dynamic body too: the game placed it).
  void SyncSlot(int slot);
  void SyncEdits();
  void CollectBodySlots();
  // A rebuild for what changed without a move (scale changes move the object, so SyncSlot sees them).
  bool Edited(const Entry& e) const;
  int Allocate();
  // Hands a body to the first collider of its object that carries none.
  void AttachBody(platform::RigidBody& b);

  btDiscreteDynamicsWorld& world_;
  std::vector<int32_t> freeSlots_;
  std::vector<platform::RigidBody*> bodies_;
  std::vector<int32_t> recheck_;    // slots that joined or were marked edited since the last sync
  std::vector<int32_t> bodySlots_;  // scratch: the slots carrying bodies, in slot order
  std::vector<platform::Ref<platform::SceneObject>> moved_;  // objects that told us they moved
  std::array<uint64_t, platform::Layers::kCount> layerStamps_{};
};

}  // namespace backends
