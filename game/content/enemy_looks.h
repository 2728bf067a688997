// The look of every enemy type, the helicopter's wreck and the bullet, part by part (see Looks).
//
//   const EnemyLooks& looks = content.looks.enemies;
//   Draw(root, looks.soldier.helmet, settings.name + "Helmet", settings.color);
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "game/content/part_look.h"

namespace game {

struct EnemyLooks {
  /// Civilians, soldiers, melee fighters and paratroopers.
  struct Person {
    PartLook body, head;
    /// The right leg and arm, `at` the hip and shoulder they swing about; the left ones mirror them.
    /// Civilians with a ragdoll draw its arms instead.
    PartLook leg, arm;
    /// The walk cycle: degrees at full speed, metres per stride. [Limit: kSwing, kStride]
    float swing = 35;
    float stride = 1.6f;
    static constexpr Limit kSwing{0, 90};
    static constexpr Limit kStride{0.1f, 10};
  };
  /// What a civilian wears: its shirt (body and arms) and trousers (legs).
  struct Outfit {
    engine::Color shirt, trousers;
  };
  struct Civilian {
    /// The right arm; the left one is its mirror image.
    PartLook arm;
    /// Worn in turn by the civilians of kinds that wear outfits. [Limit: at most kMaxOutfits]
    std::vector<Outfit> outfits;
    static constexpr size_t kMaxOutfits = 32;
    /// The looks a civilian is given one of at random (a cap, hair, a backpack), each drawn in its own
    /// colour over the outfit without hiding the shirt. [Limit: at most kMaxWardrobe]
    std::vector<PartLook> wardrobe;
    static constexpr size_t kMaxWardrobe = 8;
  };
  struct Soldier {
    PartLook helmet;
    /// Where the soldier holds its guns.
    engine::Vec3 gunPivot{0};
    /// Its muzzle is at the far end along z.
    PartLook gun;
  };
  struct HeavySoldier {
    /// `shoulderPad` is the right one; the left one mirrors it.
    PartLook armourShell, armourPlate, secondGun, shoulderPad;
  };
  struct Paratrooper {
    /// The pack on its back, worn always; the canopy and its cords (the right front one; the others
    /// mirror it) open over the pack while it comes down and fold away when it lands.
    PartLook pack, canopy, cord;
  };
  struct Melee {
    /// The club in the right fist; the left one is its mirror image.
    PartLook club;
  };
  struct Car {
    /// `wheel` is the front right wheel, `at` its axle's centre, its size along y across the tyre; the
    /// others mirror it across x and z. `hub` is drawn on the wheel's outer face, so the wheel is seen to
    /// turn. The muzzle is at the far end of the barrel.
    PartLook hull, cabin, wheel, hub, platform, turret, barrel;
  };
  struct Helicopter {
    /// The body flies at the kind's flightHeight. The blades spin under the rotor and the tail rotor
    /// (`bladeSpin` degrees per second). The rope ladder is two rails (the right one `at` half the
    /// ladder's width) with a rung every `rungSpacing` metres, reeled out only below the body.
    PartLook body, tail, rotor, tailRotor, rail, rung;
    float rungSpacing = 0.5f;
    float bladeSpin = 900;
    static constexpr Limit kRungSpacing{0.1f, 5};
    static constexpr Limit kBladeSpin{0, 3600};
  };
  struct Wreck {
    PartLook hull, smoke;
  };
  struct Bullet {
    PartLook shell, trail;
  };

  Person person;
  Civilian civilian;
  Soldier soldier;
  HeavySoldier heavySoldier;
  Paratrooper paratrooper;
  Melee melee;
  Car car;
  Helicopter helicopter;
  Wreck wreck;
  Bullet bullet;
};

}  // namespace game
