#include "game/content/looks.h"

#include <string>

#include "game/content/content_reader.h"
#include "game/content/game_content.h"
#include "game/shared/skin_type.h"

namespace game {
namespace {

using engine::PrimitiveShape;

enum class Colour { OwnOnly, OwnOrKind };

PartLook ReadPart(const ContentReader& in, Colour colour) {
  PartLook part;
  std::string shape = in.Choice("shape", {"box", "sphere", "capsule", "cylinder"});
  part.shape = shape == "box"       ? PrimitiveShape::Box
               : shape == "sphere"  ? PrimitiveShape::Sphere
               : shape == "capsule" ? PrimitiveShape::Capsule
                                    : PrimitiveShape::Cylinder;
  part.size = in.Vector3("size", PartLook::kSize);
  part.offset = in.Vector3("offset", part.offset, PartLook::kPlacement);
  part.at = in.Vector3("at", part.at, PartLook::kPlacement);
  if (colour == Colour::OwnOnly) {
    part.color = in.ColorValue("color");
  } else if (in.Has("color")) {
    part.color = in.ColorValue("color");
    if (in.Has("shade")) in.Fail("shade", "no shade on a part with a colour of its own");
  } else {
    part.shade = in.Number("shade", part.shade, PartLook::kShade);
  }
  return part;
}

PartLook Part(const ContentReader& look, const char* name, Colour colour = Colour::OwnOrKind) {
  return ReadPart(look.Child(name), colour);
}

EnemyLooks ReadEnemies(const ContentReader& file) {
  EnemyLooks looks;
  ContentReader person = file.Child("person");
  looks.person = {Part(person, "body"), Part(person, "head")};
  looks.civilian.arm = Part(file.Child("civilian"), "arm");
  ContentReader soldier = file.Child("soldier");
  looks.soldier.helmet = Part(soldier, "helmet");
  looks.soldier.gunPivot = soldier.Vector3("gunPivot", PartLook::kPlacement);
  looks.soldier.gun = Part(soldier, "gun");
  ContentReader heavy = file.Child("heavySoldier");
  looks.heavySoldier = {Part(heavy, "armourShell"), Part(heavy, "armourPlate"), Part(heavy, "secondGun")};
  looks.melee.club = Part(file.Child("melee"), "club");
  ContentReader car = file.Child("car");
  looks.car = {Part(car, "hull"),     Part(car, "cabin"),  Part(car, "wheel"),
               Part(car, "platform"), Part(car, "turret"), Part(car, "barrel")};
  ContentReader helicopter = file.Child("helicopter");
  looks.helicopter = {Part(helicopter, "body"), Part(helicopter, "tail"), Part(helicopter, "rotor"),
                      Part(helicopter, "tailRotor"), Part(helicopter, "ladder")};
  ContentReader wreck = file.Child("wreck");
  looks.wreck = {Part(wreck, "hull", Colour::OwnOnly), Part(wreck, "smoke", Colour::OwnOnly)};
  ContentReader bullet = file.Child("bullet");
  looks.bullet = {Part(bullet, "shell", Colour::OwnOnly), Part(bullet, "trail", Colour::OwnOnly)};
  return looks;
}

CreatureLooks ReadCreature(const ContentReader& in) {
  using Tentacle = CreatureLooks::Tentacle;
  CreatureLooks looks;
  ContentReader skins = in.Child("skins");
  for (int i = 0; i < CreatureLooks::kSkinCount; ++i) {
    ContentReader skin = skins.Child(ToString(static_cast<SkinType>(i)));
    looks.skins[static_cast<size_t>(i)] = {skin.ColorValue("body"), skin.ColorValue("tentacles")};
  }
  looks.eye = Part(in, "eye", Colour::OwnOnly);
  ContentReader tentacle = in.Child("tentacle");
  looks.tentacle.rootThickness =
      tentacle.Number("rootThickness", Tentacle::kRootThickness.min, Tentacle::kRootThickness.max);
  looks.tentacle.taper = tentacle.Number("taper", Tentacle::kTaper.min, Tentacle::kTaper.max);
  return looks;
}

}  // namespace

Looks Looks::Read(const ContentReader& file) {
  return {ReadEnemies(file), ReadCreature(file.Child("creature"))};
}

const Looks& Looks::Shipped() {
  static const Looks looks = [] {
    Looks read;
    ContentReader::ReadFile(GameContent::BuiltInDirectory(), GameContent::kLooksFile,
                            [&](const ContentReader& file) { read = Read(file); });
    return read;
  }();
  return looks;
}

}  // namespace game
