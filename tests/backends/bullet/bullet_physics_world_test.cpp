/*
 * Runs the Bullet physics world through small scenes and checks its queries, trigger and contact
 * events, body motion and layer stamps. The fixture owns a host with a physics part; a test places
 * objects, calls Steps to simulate and deliver events, then reads positions, casts rays or looks
 * at what a Recorder wrote down. Queries are also made with no step after a move, since they must
 * see the current placement. Layer collision settings are static and outlive a host, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bullet/bullet_physics.h"
#include "platform/audio/audio_device.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace {

// Test names from the case's description ("velocity change" -> velocity_change), stable across runs.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only letters, digits and underscores here and needs unique names, so two
  // descriptions must not differ in punctuation alone.
  std::string name = info.param.what;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::Contact;
using platform::ForceMode;
using platform::kInfinity;
using platform::LayerMask;
using platform::Layers;
using platform::Quat;
using platform::RayHit;
using platform::RigidBody;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vec3;

// Writes down what its object hears; can deactivate another object when it hears anything.
class Recorder : public platform::Behaviour {
 public:
  std::vector<std::string> triggers;
  std::vector<Contact> contacts;
  // Not owned; null means record only. When set, the object is switched off from inside the
  // callback, while the world is still delivering events.
  SceneObject* deactivateOnEvent = nullptr;
  void OnTriggerEntered(Collider& other) override {
    // The event is logged before React runs, so the log is complete even when the reaction
    // switches the other object off.
    triggers.push_back(other.object().name());
    React();
  }
  void OnContactBegan(const Contact& c) override {
    contacts.push_back(c);
    React();
  }

 private:
  void React() {
    if (deactivateOnEvent) deactivateOnEvent->SetActive(false);
  }
};

// A host with only the physics part: these tests step the world themselves.
class BulletWorldTest : public ::testing::Test {
 protected:
  BulletWorldTest() : host_(MakeParts()) {}
  // Some tests switch off collisions between layers; without the reset that setting would leak
  // into whichever test runs next.
  ~BulletWorldTest() override { Layers::Reset(); }

  static platform::HostParts MakeParts() {
    platform::HostParts parts;
    parts.physics = backends::MakeBulletPhysics();
    return parts;
  }

  platform::PhysicsWorld& world() { return host_.physics(); }
  SceneObject& Make(std::string name, Vec3 at, const char* layer = "Default") {
    SceneObject& o = host_.scene().CreateObject(std::move(name));
    o.SetPosition(at);
    o.set_layer(Layers::NameToLayer(layer));
    return o;
  }
  BoxCollider& Box(std::string name, Vec3 at, Vec3 size, const char* layer = "Default") {
    BoxCollider& b = Make(std::move(name), at, layer).Add<BoxCollider>();
    // Set after Add and without a call to Edited, so the tests rely on the world reading a new
    // collider's fields at the first query or step rather than when it joins.
    b.size = size;
    return b;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      // Callbacks run in DeliverEvents, not in Step, so the two are paired for every step. A step
      // is 0.02 s, which makes Steps(50) one second of simulation.
      world().Step(platform::GameTime::kFixedStep);
      world().DeliverEvents();
    }
  }
  std::string RayName(Vec3 origin, Vec3 dir, float length = kInfinity, LayerMask mask = LayerMask::All()) {
    RayHit hit;
    // A miss comes back as an empty name, so tests can compare one string for both outcomes. The
    // hit is read only when the cast succeeded.
    return world().Raycast(origin, dir, length, mask, &hit) ? hit.collider->object().name() : "";
  }

  platform::Host host_;
};

void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(BulletWorldTest, RaycastReportsTheFirstHitOnTheMaskedLayers) {
  Box("Wall", {0, 0, 10}, {2, 2, 2}, "Block");
  Box("Far", {0, 0, 5000}, {2, 2, 2}, "Surface");
  // The sphere spans x = 4 to 6, so a ray from the origin along +X meets it at distance 4.
  Make("Ball", {5, 0, 0}, "Obstacle").Add<SphereCollider>().radius = 1;
  SceneObject& parent = Make("Parent", {-5, 0, 0});
  parent.SetLocalScale({1, 4, 1});
  SceneObject& tall = host_.scene().CreateObject("Tall", &parent);
  tall.Add<BoxCollider>();  // unit box stretched to 4 high by the parent: top at y = 2
  SceneObject& turned = Make("Turned", {0, 10, 0});
  turned.SetRotation(Quat::AngleAxis(45, Vec3::Up()));
  turned.Add<BoxCollider>().size = {2, 2, 2};  // a corner on +X at x = sqrt 2, faces at 45 degrees
  // A long stick turned 30 degrees: a ray down onto its rotated far end hits; onto the mirror image misses.
  SceneObject& stick = Make("Stick", {20, 0, 0});
  stick.SetRotation(Quat::AngleAxis(30, Vec3::Up()));
  stick.Add<BoxCollider>().size = {4, 1, 1};
  // 1.8 is inside the stick's half length of 2. Turned by 30 degrees the point sits about 1.56
  // along X and 0.9 off it along Z. Its mirror image lies about 1.56 to the side of the stick's
  // axis, well past the half width of 0.5, so a rotation applied the wrong way round would swap
  // the two results.
  const Vec3 end = stick.rotation() * Vec3{1.8f, 0, 0};
  const Vec3 mirror{end.x, 0, -end.z};

  // Cases share one scene and only read it, so their order does not matter. For the rotated box,
  // the face hit at z = 0.5 satisfies x + z = sqrt 2, which puts the hit at x = 0.914 and the
  // distance from x = 10 at 9.086.
  const struct {
    const char* what;
    Vec3 origin, dir;
    float length;
    LayerMask mask;
    // An empty string means a miss is expected; the distance and normal of such a case are not
    // compared.
    const char* hit;
    // In world units whatever the length of dir: {0, 0, 7} still gives 9. A ray starting inside
    // the wall at z = 10 does not report the wall, so it runs on to the far box's face at 4999,
    // which is 4989 away.
    float distance;
    Vec3 normal;
  } cases[] = {
      {"straight at the wall", {0, 0, 0}, {0, 0, 1}, kInfinity, LayerMask::All(), "Wall", 9, {0, 0, -1}},
      {"direction need not be unit",
       {0, 0, 0},
       {0, 0, 7},
       kInfinity,
       LayerMask::All(),
       "Wall",
       9,
       {0, 0, -1}},
      {"just long enough", {0, 0, 0}, {0, 0, 1}, 9.05f, LayerMask::All(), "Wall", 9, {0, 0, -1}},
      {"too short", {0, 0, 0}, {0, 0, 1}, 8.9f, LayerMask::All(), "", 0, {}},
      {"wall not in mask: the far box",
       {0, 0, 0},
       {0, 0, 1},
       kInfinity,
       LayerMask::Of("Surface"),
       "Far",
       4999,
       {0, 0, -1}},
      {"nothing in mask", {0, 0, 0}, {0, 0, 1}, kInfinity, LayerMask::Of("UI"), "", 0, {}},
      {"sphere", {0, 0, 0}, {1, 0, 0}, kInfinity, LayerMask::All(), "Ball", 4, {-1, 0, 0}},
      {"sphere masked out", {0, 0, 0}, {1, 0, 0}, kInfinity, LayerMask::Of("Block"), "", 0, {}},
      {"scaled by parent", {-5, 10, 0}, {0, -1, 0}, kInfinity, LayerMask::All(), "Tall", 8, {0, 1, 0}},
      {"start inside the wall", {0, 0, 10}, {0, 0, 1}, kInfinity, LayerMask::All(), "Far", 4989, {0, 0, -1}},
      {"rotated box",
       {10, 10, 0.5f},
       {-1, 0, 0},
       kInfinity,
       LayerMask::All(),
       "Turned",
       10 - (1.41421f - 0.5f),
       {0.7071f, 0, 0.7071f}},
      {"turned stick",
       Vec3{20, 10, 0} + end,
       {0, -1, 0},
       kInfinity,
       LayerMask::All(),
       "Stick",
       9.5f,
       {0, 1, 0}},
      {"mirror of the stick", Vec3{20, 10, 0} + mirror, {0, -1, 0}, kInfinity, LayerMask::All(), "", 0, {}},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInfinity, LayerMask::All(), "", 0, {}},
  };
  for (const auto& c : cases) {
    RayHit hit;
    const bool got = world().Raycast(c.origin, c.dir, c.length, c.mask, &hit);
    // Compares the result with whether the expected name is non-empty. It is an assertion because
    // the lines below follow hit.collider, which a miss may leave unset.
    ASSERT_EQ(got, *c.hit != 0) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.collider->object().name(), c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.what;
    // The expected point comes from the table's distance, not from hit.distance, so the point is
    // checked independently. The zero direction is a miss and never gets here.
    ExpectNear(hit.point, c.origin + platform::Normalized(c.dir) * c.distance, 0.01f, c.what);
    ExpectNear(hit.normal, c.normal, 0.01f, c.what);
  }
}

// No step is taken in this test, so each query has to bring pending moves and edits into the world
// by itself.
TEST_F(BulletWorldTest, QueriesSeeObjectsMovedSinceTheLastStep) {
  BoxCollider& wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Wall");
  wall.object().SetPosition({0, 5, 10});
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
  EXPECT_EQ(RayName({0, 5, 0}, {0, 0, 1}), "Wall");
  // Centred on y = 5, a height of 12 covers y = -1 to 11 and so reaches the ray at y = 0; the
  // later height of 2 covers 4 to 6 and does not.
  wall.size = {2, 12, 2};  // shape edits, once told, count as moves too
  wall.Edited();
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Wall");
  wall.size = {2, 2, 2};  // and a query on the wall's own layer sees them as well
  wall.Edited();
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}, kInfinity, LayerMask::Of("Default")), "");
}

TEST_F(BulletWorldTest, SphereCastHitsWhatPassesWithinItsRadius) {
  Box("Post", {0.8f, 0, 0}, {1, 1, 1});  // its near side is at x = 0.3, inside a 0.5 sphere's sweep
  RayHit hit;
  // The thin ray runs along x = 0 and passes 0.3 from the post, so only the sphere's radius can
  // make the hit below.
  EXPECT_FALSE(world().Raycast({0, 0, -10}, {0, 0, 1}, kInfinity, LayerMask::All(), &hit));
  ASSERT_TRUE(world().SphereCast({0, 0, -10}, 0.5f, {0, 0, 1}, kInfinity, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->object().name(), "Post");
  // The sphere first touches the box's front edge at x = 0.3: its centre is 0.4 short of z = -0.5.
  EXPECT_NEAR(hit.distance, 9.1f, 0.02f);
  ExpectNear(hit.point, {0.3f, 0, -0.5f}, 0.02f, "touch point");
  // The length limits how far the sphere's centre travels, and 9.0 stops it just short of the 9.1
  // it needs.
  EXPECT_FALSE(world().SphereCast({0, 0, -10}, 0.5f, {0, 0, 1}, 9.0f, LayerMask::All(), &hit));
  EXPECT_FALSE(world().SphereCast({0, 0, -10}, 0.5f, {0, 0, 1}, kInfinity, LayerMask::Of("Block"), &hit));
}

TEST_F(BulletWorldTest, SphereCastSkipsCollidersOverlappingItsStart) {
  Box("Around", {0, 0, 0}, {4, 4, 4});
  // Spans y = 0.4 to 1.4, while the start sphere reaches y = 0.5. Skipping only colliders that
  // contain the centre would report this box at once.
  Box("Grazed", {0, 0.9f, 0}, {1, 1, 1});  // overlaps the start sphere without containing its centre
  Box("Ahead", {0, 0, 10}, {2, 2, 2});
  RayHit hit;
  ASSERT_TRUE(world().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, kInfinity, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider->object().name(), "Ahead");
  // The near face is at z = 9 and the sphere touches it when its centre is one radius short, at
  // 8.5.
  EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
}

TEST_F(BulletWorldTest, DisabledCollidersAndInactiveObjectsLeaveQueries) {
  BoxCollider& wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
  Box("Back", {0, 0, 20}, {2, 2, 2});
  // A collider can leave by its own switch or through its object's. Both must take effect at the
  // next query without a step, and both must be reversible; the box behind shows up only while the
  // wall is out.
  wall.SetEnabled(false);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Back");
  wall.SetEnabled(true);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Wall");
  wall.object().SetActive(false);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Back");
  wall.object().SetActive(true);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Wall");
}

// A trigger reports an object moved into it by placement, with or without a kinematic body.
class TriggerTest : public BulletWorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerTest, EnteringFiresOnceOnBothSidesAndAgainAfterLeaving) {
  BoxCollider& finish = Box("Finish", {0, 0, 10}, {2, 2, 2});
  finish.isTrigger = true;
  auto& finishLog = finish.object().Add<Recorder>();
  SceneObject& racer = Make("Racer", {0, 0, 0}, "Player");
  racer.Add<CapsuleCollider>();
  // When the parameter is false the racer is a bare collider, so neither side of the trigger pair
  // has a body.
  if (GetParam()) racer.Add<RigidBody>().isKinematic = true;
  auto& racerLog = racer.Add<Recorder>();

  Steps(2);
  EXPECT_TRUE(finishLog.triggers.empty());
  racer.SetPosition({0, 0, 10.5f});
  Steps(1);
  EXPECT_EQ(finishLog.triggers, std::vector<std::string>{"Racer"});
  EXPECT_EQ(racerLog.triggers, std::vector<std::string>{"Finish"});
  racer.SetPosition({0, 0.2f, 10});
  Steps(5);
  EXPECT_EQ(finishLog.triggers.size(), 1u) << "staying inside is not a new entry";
  // A step runs while the racer is outside so that the world sees it leave; the return is then a
  // second entry.
  racer.SetPosition({0, 0, 20});
  Steps(1);
  racer.SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_EQ(finishLog.triggers.size(), 2u);
  EXPECT_EQ(racerLog.triggers.size(), 2u);
  EXPECT_TRUE(racerLog.contacts.empty()) << "trigger overlaps are not contacts";
}

INSTANTIATE_TEST_SUITE_P(BodyOrNot, TriggerTest, ::testing::Bool());

TEST_F(BulletWorldTest, TriggerLeftByDisablingDoesNotFireAndFiresAgainWhenBack) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.isTrigger = true;
  auto& log = zone.object().Add<Recorder>();
  BoxCollider& coin = Box("Coin", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  // The coin lies inside the zone from the start but must stay silent until enabled. Appearing
  // inside a trigger then counts as entering it, just like moving in.
  coin.SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(log.triggers.empty());
  coin.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(log.triggers.size(), 1u);
  coin.object().SetActive(false);
  Steps(1);
  coin.object().SetActive(true);
  Steps(1);
  EXPECT_EQ(log.triggers.size(), 2u);
}

TEST_F(BulletWorldTest, ACallbackDeactivatingTheOtherSideStopsItsDelivery) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.isTrigger = true;
  auto& zoneLog = zone.object().Add<Recorder>();
  SceneObject& racer = Make("Racer", {0, 0, 5});
  racer.Add<BoxCollider>();
  auto& racerLog = racer.Add<Recorder>();
  // Each side is set to switch off the other, so after the first callback the second one must be
  // dropped. The sum is checked because which side hears first is left open.
  zoneLog.deactivateOnEvent = &racer;
  racerLog.deactivateOnEvent = &zone.object();
  Steps(1);
  racer.SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(zoneLog.triggers.size() + racerLog.triggers.size(), 1u)
      << "whoever hears first removes the other";
  // One object is now inactive in the middle of an overlap; further steps must cope with the pair
  // being gone.
  EXPECT_NO_FATAL_FAILURE(Steps(2));
}

struct BumpCase {
  const char* what;
  bool layersCollide;
  // Expected on each side separately, not the total for the pair.
  size_t contacts;
};

class BumpTest : public BulletWorldTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BumpTest, KinematicCapsulesMovedIntoEachOtherBeginContactOnce) {
  // Layer 0 is where B is placed by default. The setting is made before either object exists, so
  // no contact can slip in first.
  if (!GetParam().layersCollide) Layers::SetCollides(Layers::NameToLayer("Player"), 0, false);
  SceneObject& a = Make("A", {0, 0, 0}, "Player");
  a.Add<CapsuleCollider>();
  a.Add<RigidBody>().SetKinematic(true);
  auto& logA = a.Add<Recorder>();
  SceneObject& b = Make("B", {3, 0, 0});
  b.Add<CapsuleCollider>().direction = CapsuleCollider::kAxisX;  // 2 long on X: reaches x = 2..4
  b.Add<RigidBody>().SetKinematic(true);
  auto& logB = b.Add<Recorder>();
  Steps(2);
  // B's near end is at x - 1, so it passes through 1.0, 0.6, 0.4 and 0.3, while A's side is at
  // 0.5. The last two positions both overlap, yet only the first of them may begin a contact.
  for (float x : {2.0f, 1.6f, 1.4f, 1.3f}) {  // a tween-like approach, overlapping from x = 1.5 on
    b.SetPosition({x, 0, 0});
    Steps(1);
  }
  ASSERT_EQ(logA.contacts.size(), GetParam().contacts) << GetParam().what;
  ASSERT_EQ(logB.contacts.size(), GetParam().contacts) << GetParam().what;
  // With the layers set apart both logs are empty, and indexing them below would be out of range.
  if (!GetParam().contacts) return;
  // Each side gets the contact from its own point of view: self is its own collider, and the
  // normal points towards it, so the two normals have opposite signs.
  EXPECT_EQ(logA.contacts[0].self, a.Get<Collider>());
  EXPECT_EQ(logA.contacts[0].other, b.Get<Collider>());
  EXPECT_LT(logA.contacts[0].normal.x, -0.9f) << "from B towards A";
  EXPECT_GT(logB.contacts[0].normal.x, 0.9f);
  EXPECT_NEAR(logA.contacts[0].point.x, 0.5f, 0.15f);
  EXPECT_EQ(a.position(), Vec3{}) << "kinematic bodies are not pushed";
}

INSTANTIATE_TEST_SUITE_P(Layers, BumpTest,
                         ::testing::Values(BumpCase{"colliding layers", true, 1},
                                           BumpCase{"layers set apart", false, 0}),
                         CaseName<BumpCase>);

TEST_F(BulletWorldTest, DynamicBodyFallsLandsOnceAndItsObjectFollows) {
  // Half the thickness below zero puts the top at y = 0, so a ball of radius 0.5 comes to rest
  // with its centre at 0.5.
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "Block");
  SceneObject& ball = Make("Ball", {0, 10, 0});
  ball.Add<SphereCollider>().radius = 0.5f;
  RigidBody& body = ball.Add<RigidBody>();
  auto& log = ball.Add<Recorder>();
  // One second of free fall: 50 steps make n(n+1)/2 = 1275, which puts the ball at about y = 5.0,
  // still well clear of the floor.
  Steps(50);
  // Semi-implicit Euler: 10 - g dt^2 n(n+1)/2 after n steps.
  EXPECT_NEAR(ball.position().y, 10 - 9.81f * 0.0004f * 1275, 0.05f);
  EXPECT_NEAR(body.velocity().y, -9.81f, 0.05f);
  EXPECT_EQ(RayName({0, 20, 0}, {0, -1, 0}), "Ball") << "queries see the body where its object is";
  Steps(150);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f) << "resting on the floor";
  // The ball stays on the floor for many steps, but resting there must not begin further contacts.
  ASSERT_EQ(log.contacts.size(), 1u);
  EXPECT_EQ(log.contacts[0].other->object().name(), "Floor");
  EXPECT_GT(log.contacts[0].normal.y, 0.9f);
}

struct ForceCase {
  const char* what;
  ForceMode mode;
  float beforeStep, afterStep;  // velocity along X, mass 2, push of 4 along X
};

class ForceTest : public BulletWorldTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, ModesScaleByMassAndTime) {
  SceneObject& o = Make("Body", {0, 0, 0});
  o.Add<SphereCollider>();
  RigidBody& body = o.Add<RigidBody>();
  // Set before AddForce, since an impulse changes the velocity at once and has to divide by this
  // mass.
  body.mass = 2;
  body.useGravity = false;
  body.AddForce({4, 0, 0}, GetParam().mode);
  // Impulse and velocity change show up immediately; force and acceleration act over time, so the
  // velocity stays 0 until a step has run.
  EXPECT_NEAR(body.velocity().x, GetParam().beforeStep, 1e-4f) << GetParam().what;
  Steps(1);
  EXPECT_NEAR(body.velocity().x, GetParam().afterStep, 1e-4f) << GetParam().what;
  // The step moves the body with its new velocity, not the old one: the force case travels 0.04 *
  // 0.02 = 0.0008.
  EXPECT_NEAR(o.position().x, GetParam().afterStep * 0.02f, 1e-4f) << GetParam().what;
}

// With a push of 4, mass 2 and a step of 0.02 s: force gives 4 / 2 * 0.02 = 0.04, acceleration
// ignores mass and gives 4 * 0.02 = 0.08, impulse gives 4 / 2 = 2, and velocity change gives 4 as
// it stands.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 0, 0.04f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 0, 0.08f},
                                           ForceCase{"impulse", ForceMode::Impulse, 2, 2},
                                           ForceCase{"velocity change", ForceMode::VelocityChange, 4, 4}),
                         CaseName<ForceCase>);

TEST_F(BulletWorldTest, ConstraintBitsFreezeTheirAxes) {
  SceneObject& o = Make("Body", {0, 5, 0});
  o.Add<BoxCollider>();
  RigidBody& body = o.Add<RigidBody>();
  // Leaves movement along X and Z and turning about Y free, so of the push only X survives and of
  // the torque only Y. Ten steps at speed 1 cover 0.2.
  body.constraints = RigidBody::kFreezePositionY | RigidBody::kFreezeRotationX | RigidBody::kFreezeRotationZ;
  body.AddForce({1, 1, 0}, ForceMode::VelocityChange);
  body.AddTorque({3, 2, 1}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_FLOAT_EQ(o.position().y, 5) << "neither gravity nor the push moves a frozen axis";
  EXPECT_NEAR(o.position().x, 0.2f, 1e-3f);
  const Vec3 w = body.angularVelocity();
  EXPECT_EQ(w.x, 0);
  EXPECT_EQ(w.z, 0);
  EXPECT_NEAR(w.y, 2, 1e-3f);
  // Plain field assignment with no call to announce it; the next step must pick it up and clear
  // the velocity set below.
  body.constraints = RigidBody::kFreezeAll;
  body.SetVelocity({1, 1, 1});
  Steps(1);
  EXPECT_EQ(body.velocity(), Vec3{}) << "constraints changed at run time apply";
}

TEST_F(BulletWorldTest, GravityIsSettableAndBodiesMayIgnoreIt) {
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(world().gravity(), (Vec3{0, -9.81f, 0}));
  SceneObject& falls = Make("Falls", {0, 0, 0});
  falls.Add<SphereCollider>();
  falls.Add<RigidBody>();
  SceneObject& floats = Make("Floats", {5, 0, 0});
  floats.Add<SphereCollider>();
  floats.Add<RigidBody>().useGravity = false;
  // Replaces the whole vector, so the downward pull is gone as well. Ten steps at 5 give a speed
  // of 5 * 0.2 = 1 along Z.
  world().SetGravity({0, 0, 5});
  Steps(10);
  EXPECT_NEAR(falls.Get<RigidBody>()->velocity().z, 1, 1e-4f);
  EXPECT_NEAR(falls.position().y, 0, 1e-5f);
  EXPECT_EQ(floats.position(), (Vec3{5, 0, 0}));
}

TEST_F(BulletWorldTest, KinematicSwitchStopsTheBodyAndMakesItFollowItsObject) {
  SceneObject& o = Make("Body", {0, 0, 0});
  o.Add<BoxCollider>();
  RigidBody& body = o.Add<RigidBody>();
  body.SetVelocity({0, 3, 0});  // set before the world saw it as dynamic: kept
  // Five steps at an initial speed of 3 climb about 0.24 once gravity is taken off, so passing 0.2
  // shows the early velocity was kept.
  Steps(5);
  EXPECT_GT(o.position().y, 0.2f);
  // From here the object leads and the body follows. Staying at exactly 50 for five steps means
  // neither the old velocity nor gravity still acts.
  body.SetKinematic(true);
  o.SetPosition({0, 50, 0});
  Steps(5);
  EXPECT_EQ(o.position(), (Vec3{0, 50, 0}));
  EXPECT_EQ(RayName({0, 60, 0}, {0, -1, 0}), "Body");
  body.SetKinematic(false);
  Steps(5);
  EXPECT_LT(o.position().y, 50);
}

TEST_F(BulletWorldTest, TeleportingADynamicBodyMovesIt) {
  SceneObject& o = Make("Body", {0, 0, 0});
  o.Add<SphereCollider>();
  o.Add<RigidBody>().useGravity = false;
  // Lets the world simulate the body first. The move below then has to override the pose held by
  // the simulation instead of being overwritten by it.
  Steps(1);
  o.SetPosition({7, 0, 0});
  Steps(1);
  EXPECT_EQ(o.position(), (Vec3{7, 0, 0}));
  EXPECT_EQ(RayName({7, 10, 0}, {0, -1, 0}), "Body");
}

TEST_F(BulletWorldTest, DestroyedObjectsLeaveQueries) {
  BoxCollider& wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
  host_.scene().Destroy(wall.object());
  // Finishes the destruction begun by Destroy. The step at the end checks that the world keeps
  // nothing of the removed collider.
  host_.scene().EndOfFrame(0);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
  Steps(1);
}

TEST_F(BulletWorldTest, CopiesJoinTheWorldOnTheirOwn) {
  BoxCollider& crate = Box("Crate", {0, 0, 10}, {2, 2, 2});
  crate.object().Add<RigidBody>().isKinematic = true;
  SceneObject& other = Make("Copy", {5, 0, 10});
  other.Attach(std::make_unique<BoxCollider>(crate));  // as template copies are made
  other.Attach(std::make_unique<RigidBody>(*crate.object().Get<RigidBody>()));
  // Original and copy need separate entries in the world: switching one off must not hide the
  // other, which is checked in both directions.
  crate.SetEnabled(false);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
  EXPECT_EQ(RayName({5, 0, 0}, {0, 0, 1}), "Copy");
  crate.SetEnabled(true);
  other.SetActive(false);
  EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Crate");
  EXPECT_EQ(RayName({5, 0, 0}, {0, 0, 1}), "");
}

TEST_F(BulletWorldTest, QueriesSeeCollidersMovedByTheirParents) {
  SceneObject& lane = Make("Lane", {0, 0, 0});
  SceneObject& block = host_.scene().CreateObject("Block", &lane);
  block.SetLocalPosition({0, 0, 10});
  block.Add<BoxCollider>();
  EXPECT_EQ(RayName({0, 5, 10}, {0, -1, 0}), "Block");
  Steps(20);  // long enough for a still collider to settle into the broadphase's static tree
  // Only the parent is touched; the block's local position stays the same while its world position
  // shifts to x = -2.
  lane.SetPosition({-2, 0, 0});
  EXPECT_EQ(RayName({0, 5, 10}, {0, -1, 0}), "");
  EXPECT_EQ(RayName({-2, 5, 10}, {0, -1, 0}), "Block");
  lane.SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));  // the block swings round to x = 8
  EXPECT_EQ(RayName({8, 5, 0}, {0, -1, 0}), "Block");
}

TEST_F(BulletWorldTest, LayerStampChangesOnlyWhenAColliderOnTheMaskChanges) {
  const LayerMask blocks = LayerMask::Of("Block");
  SceneObject& lane = Make("Lane", {0, 0, 0});
  SceneObject& block = host_.scene().CreateObject("Block", &lane);
  block.set_layer(Layers::NameToLayer("Block"));
  BoxCollider& box = block.Add<BoxCollider>();
  BoxCollider& racer = Box("Racer", {0, 1, 0}, {1, 1, 1}, "Player");
  SceneObject& coin = Make("Coin", {3, 1, 2}, "Block");
  coin.Add<SphereCollider>().radius = 0.4f;
  SceneObject& lopsided = Make("Lopsided", {-3, 1, 2}, "Block");
  // Rotation carries an off-centre sphere around: a quarter turn takes its world centre from
  // (-2.5, 1, 2) to (-3, 1, 1.5), which is why turning this one counts as a change.
  lopsided.Add<SphereCollider>().center = {0.5f, 0, 0};
  const Quat quarter = Quat::AngleAxis(90, Vec3::Up());
  Steps(1);  // sees the fields set after joining
  // The cases run in order on one scene and build on each other, as when the block is disabled and
  // then comes back. Reordering them can change what an edit means.
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool changes;
  } cases[] = {
      {"steps with nothing moving", [&] { Steps(3); }, false},
      {"a collider on another layer moves",
       [&] {
         racer.object().SetPosition({0, 2, 0});
       },
       false},
      {"the block's parent moves",
       [&] {
         lane.SetPosition({0, 0, 1});
       },
       true},
      {"the block moves",
       [&] {
         block.SetLocalPosition({0, -0.1f, 0});
       },
       true},
      {"a new block joins",
       [&] {
         Box("Next", {0, 0, 2}, {1, 1, 1}, "Block");
       },
       true},
      {"the block is disabled", [&] { box.SetEnabled(false); }, true},
      {"the block comes back", [&] { box.SetEnabled(true); }, true},
      {"the racer is put on the block layer", [&] { racer.object().set_layer(Layers::NameToLayer("Block")); },
       true},
      {"a shape edit, once a step has seen it",
       [&] {
         box.size = {1, 2, 1};
         box.Edited();
         // The step makes the world take in the new size before the stamp is read again.
         Steps(1);
       },
       true},
      // A spinning coin: the same sphere whichever way it faces.
      {"a sphere turns about its centre", [&] { coin.SetRotation(coin.rotation() * quarter); }, false},
      {"a sphere turns about a point off its centre", [&] { lopsided.SetRotation(quarter); }, true},
      {"the block turns in place", [&] { block.SetLocalRotation(quarter); }, true},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so earlier edits do not count. Only inequality is tested; nothing
    // is assumed about the direction or size of a change.
    const uint64_t before = world().LayerStamp(blocks);
    c.edit();
    EXPECT_EQ(world().LayerStamp(blocks) != before, c.changes) << c.what;
  }
}

TEST_F(BulletWorldTest, ASpinningCoinIsMetOnceAndFoundWhereItIs) {
  SceneObject& coin = Make("Coin", {2, 0.5f, 7});
  coin.SetRotation(Quat::AngleAxis(30, Vec3::Right()));
  auto& sphere = coin.Add<SphereCollider>();
  sphere.radius = 0.35f;
  sphere.isTrigger = true;
  auto& log = coin.Add<Recorder>();
  SceneObject& racer = Make("Racer", {2, 0.5f, 4}, "Player");
  racer.Add<CapsuleCollider>().radius = 0.25f;
  racer.Add<RigidBody>().isKinematic = true;
  for (int i = 0; i < 40; ++i) {
    // Multiplying on the right spins the coin about its own tilted axis. Its pose changes every
    // step, but the sphere does not, and that must not restart the overlap.
    coin.SetRotation(coin.rotation() * Quat::AngleAxis(3, Vec3::Up()));
    // Forty moves of 0.1 take the racer from z = 4 to 8. The radii add up to 0.6, so it overlaps
    // the coin from about 6.4 to 7.6 and ends clear of it and of the ray below.
    racer.SetPosition(racer.position() + Vec3{0, 0, 0.1f});  // passes through the coin and out again
    Steps(1);
  }
  EXPECT_EQ(log.triggers, std::vector<std::string>{"Racer"});
  RayHit hit;
  ASSERT_TRUE(world().Raycast({2, 5, 7}, {0, -1, 0}, kInfinity, LayerMask::All(), &hit));
  EXPECT_EQ(hit.collider, &sphere);
  EXPECT_NEAR(hit.point.y, 0.85f, 1e-4f) << "the top of the coin's sphere";
}

TEST_F(BulletWorldTest, TriggerTouchCountsUpToAMillimetreApart) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});  // faces at x = +-1
  zone.isTrigger = true;
  auto& log = zone.object().Add<Recorder>();
  SceneObject& coin = Make("Coin", {5, 0, 0});
  coin.Add<SphereCollider>().radius = 0.5f;
  coin.Add<RigidBody>().isKinematic = true;
  struct Case {
    // Space between the zone's face at x = 1 and the nearest point of the coin, whose centre is at
    // 1.5 + gap. Negative values overlap.
    float gap;
    // Running total of entries, so the cases depend on their order: 0.0005 enters, -0.2 stays in,
    // 3.0 leaves and -0.4 enters again.
    size_t entries;
  } cases[] = {{0.01f, 0}, {0.0005f, 1}, {-0.2f, 1}, {3.0f, 1}, {-0.4f, 2}};  // out, then in again
  for (const Case& c : cases) {
    coin.SetPosition({1.5f + c.gap, 0, 0});
    Steps(2);
    EXPECT_EQ(log.triggers.size(), c.entries) << "gap " << c.gap;
  }
}

TEST_F(BulletWorldTest, StillTriggerAndStaticColliderMeetOnceAndStayMet) {
  BoxCollider& finish = Box("Finish", {0, 1, 0}, {1, 2, 1});
  finish.isTrigger = true;
  auto& log = finish.object().Add<Recorder>();
  // Its top at y = 0.5 reaches into the zone, which starts at y = 0. Neither object has a body and
  // nothing moves, yet the overlap must be reported, and only once in 30 steps.
  Box("LastBlock", {0, 0, 0}, {1, 1, 1});
  Steps(30);
  EXPECT_EQ(log.triggers, std::vector<std::string>{"LastBlock"});
}

TEST_F(BulletWorldTest, StillPairsKeepTheirAnswerUntilTheyStopMeetingAndMeetAgain) {
  BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone.isTrigger = true;
  auto& log = zone.object().Add<Recorder>();
  Box("Coin", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "Obstacle");
  Steps(5);
  EXPECT_EQ(log.triggers.size(), 1u);
  const int obstacle = Layers::NameToLayer("Obstacle");
  Layers::SetCollides(0, obstacle, false);  // neither side moves: only the pair's meeting changes
  // Steps taken while the layers are apart let the pair end; only then can switching collisions
  // back on count as a new entry.
  Steps(3);
  Layers::SetCollides(0, obstacle, true);
  Steps(2);
  EXPECT_EQ(log.triggers.size(), 2u) << "meeting again is a new entry";
}

TEST_F(BulletWorldTest, ASleepingStaticColliderMovedOntoABodyTouchesIt) {
  BoxCollider& wall = Box("Wall", {0, 0, 10}, {2, 2, 2});
  SceneObject& racer = Make("Racer", {0, 0, 0}, "Player");
  racer.Add<CapsuleCollider>();
  racer.Add<RigidBody>().isKinematic = true;
  auto& log = racer.Add<Recorder>();
  // Gives the wall time to settle as a still collider far from the racer, which is the state the
  // move below has to break.
  Steps(30);
  EXPECT_TRUE(log.contacts.empty());
  // The wall now spans z = 0 to 2 and covers half of the racer. The body itself has not moved, so
  // the contact must come from the static side's move.
  wall.object().SetPosition({0, 0, 1});
  Steps(1);
  ASSERT_EQ(log.contacts.size(), 1u);
  EXPECT_EQ(log.contacts[0].other, &wall);
}

}  // namespace
