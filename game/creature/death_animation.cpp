/*
 * Builds the creature's remains from primitives when its Health reports the death, and tweens them
 * into place. Play first takes colours and a tentacle count from the current skin, then creates
 * one root at the creature's pose and hangs the body, limbs, eyes and splash under it. The tweens
 * all ignore game time, and nothing here runs per frame.
 */
#include "game/creature/death_animation.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/effects/particle_system.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/creature/health.h"
#include "game/creature/player_skin_changer.h"
#include "game/creature/skin.h"
#include "game/creature/tentacle.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveShape;
using engine::Vec3;

namespace {

constexpr Color kEyeCross{0.08f, 0.06f, 0.1f, 1};
// The puddle's share of the body's width and height once slumped.
constexpr float kPuddleWidth = 1.5f;
constexpr float kPuddleHeight = 0.22f;

// The position is relative to the parent, so everything built through this follows the pose of the
// remains' root.
GameObject& Child(GameObject& parent, const std::string& name, Vec3 at) {
  GameObject& child = parent.world().CreateObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

engine::ParticleSettings Splash(Color color) {
  engine::ParticleSettings splash =
      engine::ParticleSettings::Burst(36, 0.9f, 5, 0.3f, color, {color.r, color.g, color.b, 0});
  // Made at the death, it bursts as soon as it wakes.
  splash.playOnAwake = true;
  splash.gravity = 9.81f;
  return splash;
}

}  // namespace

// Without a health reference nothing is subscribed and no remains ever appear.
void DeathAnimation::Start() {
  if (health) health->OnDeath.Add(*this, [this] { Play(); });
}

// The fallback colours go in first, so each early exit or missing renderer leaves a usable value.
// Inactive tentacles are neither counted nor asked for a colour, and among the active ones the
// last with a renderer decides it.
void DeathAnimation::TakeSkinColours(Color& body, Color& tentacles, int& tentacleCount) const {
  body = bodyColor;
  tentacles = tentacleColor;
  tentacleCount = 0;
  const Skin* skin = skinChanger ? skinChanger->TryCurrentSkin() : nullptr;
  if (!skin) return;
  // The head, not the body: the hit that killed may have left the body in its blink material.
  if (const engine::Transform* head = skin->HeadTransform()) {
    if (const auto* look = head->gameObject().GetComponent<engine::MeshRenderer>())
      body = look->material().color;
  }
  for (const engine::Ref<Tentacle>& tentacle : skin->Tentacles()) {
    if (!tentacle || !tentacle->gameObject().activeSelf()) continue;
    ++tentacleCount;
    if (const auto* part = tentacle->gameObject().GetComponentInChildren<engine::MeshRenderer>())
      tentacles = part->material().color;
  }
}

void DeathAnimation::Play() {
  Color body, limbColor;
  int limbs = 0;
  TakeSkinColours(body, limbColor, limbs);
  // A skin with no active tentacles, or no skin at all, gives a count of 0, which becomes 3 here;
  // a count of 5 stays 5.
  limbs = std::max(limbs, kMinLimbs);

  // Created without a parent, so deactivating the creature does not hide it.
  GameObject& left = world().CreateObject(kRemainsName);
  left.transform().SetPosition(transform().position());
  left.transform().SetRotation(transform().rotation());
  remains_ = left;

  // The body: a round blob as tall as the creature that slumps into a wide puddle.
  GameObject& blob = Child(left, "Body", Vec3(0, bodyHeight * 0.5f, 0));
  blob.AddComponent<engine::MeshRenderer>(PrimitiveShape::Sphere,
                                          Vec3(bodyRadius * 2, bodyHeight, bodyRadius * 2),
                                          Material{"RemainsBody", body, false});
  const float puddleTop = bodyHeight * kPuddleHeight;
  // The scale works about the blob's centre, so the centre has to sink along with it. At a height
  // of 1.6 the blob shrinks to 0.352 while its centre drops from 0.8 to 0.176, half the height at
  // both ends. Both tweens share one duration and ease, which keeps the underside at foot level
  // all the way through the bounce; change them together.
  engine::Tweens::Scale(blob.transform(), Vec3(kPuddleWidth, kPuddleHeight, kPuddleWidth), kSlumpTime)
      .SetEase(engine::Ease::OutBounce)
      .SetUpdate(true);
  engine::Tweens::LocalMoveY(blob.transform(), puddleTop * 0.5f, kSlumpTime)
      .SetEase(engine::Ease::OutBounce)
      .SetUpdate(true);

  // The tentacles fall outward around it, like spokes.
  const float reach = bodyRadius * 2.4f;
  for (int i = 0; i < limbs; ++i) {
    GameObject& spoke = Child(left, "Limb", Vec3(0, 0.12f, 0));
    // Spreads the spokes evenly over the full circle: three limbs point to 0, 120 and 240 degrees.
    spoke.transform().SetLocalEulerAngles(
        Vec3(0, 360.0f * static_cast<float>(i) / static_cast<float>(limbs), 0));
    // Set half its length out, the limb starts at the middle and ends at the full reach. With a
    // radius of 0.8 the reach is 1.92 and the settled puddle's radius 1.2, so about 0.7 of each
    // limb shows.
    GameObject& limb = Child(spoke, "Tentacle", Vec3(0, 0, reach * 0.5f));
    // The capsule stands along Y; a quarter turn about X lays it along the spoke.
    limb.transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    limb.AddComponent<engine::MeshRenderer>(PrimitiveShape::Capsule, Vec3(0.32f, reach, 0.32f),
                                            Material{"RemainsTentacle", limbColor, false});
    // Scaling the spoke and not the limb keeps the inner end at the centre, so the limb shoots
    // outward as it grows.
    spoke.transform().SetLocalScale(Vec3(0.3f));
    engine::Tweens::Scale(spoke.transform(), Vec3(1), kSlumpTime)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  }

  // Crossed-out eyes on top of the puddle, toward its front.
  for (float side : {-1.0f, 1.0f}) {
    GameObject& eye =
        Child(left, "DeadEye", Vec3(side * bodyRadius * 0.45f, puddleTop + 0.05f, bodyRadius * 0.5f));
    // Two flat bars turned 45 degrees either way make the X.
    for (float turn : {45.0f, -45.0f}) {
      GameObject& stroke = Child(eye, "Stroke", Vec3(0));
      stroke.transform().SetLocalEulerAngles(Vec3(0, turn, 0));
      stroke.AddComponent<engine::MeshRenderer>(PrimitiveShape::Box, Vec3(0.5f, 0.06f, 0.1f),
                                                Material{"RemainsEye", kEyeCross, false});
    }
    // Nearly invisible until the delay is over. The eyes are full size at 0.35 + 0.25 = 0.6
    // seconds, just after the body has settled at 0.55.
    eye.transform().SetLocalScale(Vec3(0.01f));
    engine::Tweens::Scale(eye.transform(), Vec3(1), 0.25f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kEyesDelay)
        .SetUpdate(true);
  }

  Child(left, "Splash", Vec3(0, bodyHeight * 0.5f, 0)).AddComponent<engine::ParticleSystem>(Splash(body));
}

}  // namespace game
