// Shared pieces of the physics tests: a component that records trigger calls, and a fixture whose frames
// are exactly one physics step long, with helpers that build colliders and bodies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/test_world.h"
#include "physics/case_name.h"
#include "support/probe.h"

namespace engine::testing {

/// Appends "Self.Enter(Other)" / "Self.Exit(Other)" for each trigger call, then runs the optional hooks.
class TriggerRecorder : public Component {
 public:
  explicit TriggerRecorder(CallLog& log) : log_(log) {}
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onExit;

 protected:
  void OnTriggerEnter(Collider& other) override {
    log_.Add(name() + ".Enter(" + other.name() + ")");
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log_.Add(name() + ".Exit(" + other.name() + ")");
    if (onExit) onExit(other);
  }

 private:
  CallLog& log_;
};

enum class Body { None, Kinematic, Dynamic };

inline void MoveTo(GameObject& object, Vec3 position) {
  object.transform().SetPosition(position);
}

inline TestWorldOptions OneStepPerFrame() {
  TestWorldOptions options;
  options.frameTime = 0.02;  // the fixed step: every frame runs exactly one physics step
  return options;
}

class PhysicsTest : public ::testing::Test {
 protected:
  World& world() { return test.world(); }
  PhysicsWorld& physics() { return world().System<PhysicsWorld>(); }

  GameObject& Object(const std::string& name, Vec3 position, Body body = Body::None,
                     Transform* parent = nullptr) {
    GameObject& object = world().CreateObject(name, parent);
    object.transform().SetPosition(position);
    if (body != Body::None) {
      auto& rigidbody = object.AddComponent<Rigidbody>();
      rigidbody.SetIsKinematic(body == Body::Kinematic);
    }
    object.AddComponent<TriggerRecorder>(calls);
    return object;
  }

  GameObject& Sphere(const std::string& name, Vec3 position, float radius, bool trigger,
                     Body body = Body::None, Transform* parent = nullptr) {
    GameObject& object = Object(name, position, body, parent);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetIsTrigger(trigger);
    return object;
  }

  GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger, Body body = Body::None) {
    GameObject& object = Object(name, position, body);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
  }

  CallLog calls;
  TestWorld test{OneStepPerFrame()};
};

}  // namespace engine::testing
