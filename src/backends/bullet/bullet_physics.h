#pragma once
// Makes the engine's physics world on Bullet. No Bullet types cross this header.

#include <memory>

namespace platform {
class PhysicsWorld;
}

namespace backends {

/// A new, empty physics world backed by Bullet.
std::unique_ptr<platform::PhysicsWorld> MakeBulletPhysics();

}  // namespace backends
