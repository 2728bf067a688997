// The look of every enemy type, the helicopter's wreck and the bullet, part by part (see Looks).
//
//   const EnemyLooks& looks = content.looks.enemies;
//   Draw(root, looks.soldier.helmet, settings.name + "Helmet", settings.color);
#pragma once

#include "engine/math/math.h"
#include "game/content/part_look.h"

namespace game {

struct EnemyLooks {
  /// Civilians, soldiers, melee fighters and paratroopers.
  struct Person {
    PartLook body, head;
  };
  struct Civilian {
    /// The right arm; the left one is its mirror image.
    PartLook arm;
  };
  struct Soldier {
    PartLook helmet;
    /// Where the soldier holds its guns.
    engine::Vec3 gunPivot{0};
    /// Its muzzle is at the far end along z.
    PartLook gun;
  };
  struct HeavySoldier {
    PartLook armourShell, armourPlate, secondGun;
  };
  struct Melee {
    /// The club in the right fist; the left one is its mirror image.
    PartLook club;
  };
  struct Car {
    /// `wheel` is the front right wheel; the others mirror it across x and z. The muzzle is at the far
    /// end of the barrel.
    PartLook hull, cabin, wheel, platform, turret, barrel;
  };
  struct Helicopter {
    /// The body flies at the kind's flightHeight. The ladder's length follows the flight height too, times
    /// its size[1].
    PartLook body, tail, rotor, tailRotor, ladder;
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
  Melee melee;
  Car car;
  Helicopter helicopter;
  Wreck wreck;
  Bullet bullet;
};

}  // namespace game
