// CreatureRig: builds the player's creature into the current scene and hands back its parts: the player
// root (movement, health, tentacles manager, skin changer, eyes, a kinematic body and a body collider,
// tag "Player"), the four skins in SkinType order with their tentacle rings, the mouth, the follow camera,
// the audio manager with its six sounds, the vibration manager, the blood effect and the health bar.
//
//   CreatureRig rig = CreatureRig::Build(world, settings, &joystick, &hudCanvas.transform());
//   rig.movement->moveSpeed;  rig.tentacles->AddTentacle();  rig.health->GetDamage(EnemyType::Melee);
//
// The scene must also hold the level services the creature calls (LevelServices builds them): Observer,
// DelayHandler, PlayerWallet, CoinAnimator, CurrencyViewer and an ObjectPooler with a "CoinUI" pool. Without
// a joystick the rig makes one; without a HUD parent the health bar is a plain object (not drawn).
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/content/looks.h"
#include "game/shared/creature_settings.h"
#include "game/shared/skin_type.h"

namespace engine {
class Camera;
class GameObject;
class Joystick;
class Transform;
class World;
}  // namespace engine

namespace game {

class AudioManager;
class CameraMovement;
class Health;
class HealthView;
class ParticleEmitter;
class PlayerMovement;
class PlayerSkinChanger;
class Skin;
class TentaclesManager;
class VibrationManager;

class CreatureRig {
 public:
  static constexpr int kSkinCount = 4;

  engine::Ref<engine::GameObject> root;
  engine::Ref<PlayerMovement> movement;
  engine::Ref<Health> health;
  engine::Ref<TentaclesManager> tentacles;
  engine::Ref<PlayerSkinChanger> skinChanger;
  engine::Ref<ParticleEmitter> blood;
  engine::Ref<engine::Transform> mouth;
  /// In SkinType order.
  std::vector<engine::Ref<Skin>> skins;
  engine::Ref<engine::Camera> camera;
  engine::Ref<CameraMovement> cameraMovement;
  engine::Ref<AudioManager> audio;
  engine::Ref<VibrationManager> vibration;
  engine::Ref<HealthView> healthView;
  engine::Ref<engine::Joystick> joystick;

  /// `looks` gives each skin's colours, the eyes and the tentacles' taper.
  static CreatureRig Build(engine::World& world, const CreatureSettings& settings = {},
                           engine::Joystick* joystick = nullptr, engine::Transform* hud = nullptr,
                           const CreatureLooks& looks = Looks::Shipped().creature);

 private:
  void BuildRoot(engine::World& world, const CreatureSettings& settings);
  void BuildSkins(engine::World& world, const CreatureSettings& settings, const CreatureLooks& looks);
  void BuildCamera(engine::World& world, const CreatureSettings& settings);
  void BuildAudio(engine::World& world, const CreatureSettings& settings);
  void BuildHealthBar(engine::World& world, engine::Transform* hud);
};

}  // namespace game
