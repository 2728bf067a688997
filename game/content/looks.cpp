/*
 * Reads the primitive shapes that enemies and the creature are drawn with into one Looks value.
 * Nearly all of it goes through ReadPart, which bounds a part's size and placement and settles
 * where its colour comes from. ReadEnemies takes the sections at the top level of the file,
 * ReadCreature the one under "creature", and Looks::Read joins the two. Shipped() runs the same
 * reading on the built-in content folder and keeps the result until the program ends.
 */
#include "game/content/looks.h"

#include <string>

#include "game/content/content_reader.h"
#include "game/content/game_content.h"
#include "game/shared/skin_type.h"

namespace game {
namespace {

using engine::PrimitiveShape;

// OwnOnly makes "color" required. OwnOrKind lets a part leave it out, and PartLook::ColorFor then
// derives the colour from the kind's.
enum class Colour { OwnOnly, OwnOrKind };

PartLook ReadPart(const ContentReader& in, Colour colour) {
  PartLook part;
  std::string shape = in.Choice("shape", {"box", "sphere", "capsule", "cylinder", "cone"});
  part.shape = shape == "box"        ? PrimitiveShape::Box
               : shape == "sphere"   ? PrimitiveShape::Sphere
               : shape == "capsule"  ? PrimitiveShape::Capsule
               : shape == "cylinder" ? PrimitiveShape::Cylinder
                                     : PrimitiveShape::Cone;
  part.size = in.Vector3("size", PartLook::kSize);
  // The fallbacks are PartLook's own initial values, so an omitted offset or "at" stays zero.
  part.offset = in.Vector3("offset", part.offset, PartLook::kPlacement);
  part.at = in.Vector3("at", part.at, PartLook::kPlacement);
  if (colour == Colour::OwnOnly) {
    part.color = in.ColorValue("color");
  } else if (in.Has("color")) {
    part.color = in.ColorValue("color");
    // ColorFor returns a part's own colour without applying the shade. A shade beside it would
    // have no effect, so it is refused instead of ignored.
    if (in.Has("shade")) in.Fail("shade", "no shade on a part with a colour of its own");
  } else {
    // With a shade of 0.5, a kind whose red is 0.8 gives this part a red of 0.4; alpha is not
    // scaled.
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
  looks.person.body = Part(person, "body");
  looks.person.head = Part(person, "head");
  looks.person.leg = Part(person, "leg");
  looks.person.arm = Part(person, "arm");
  ContentReader walk = person.Child("walk");
  looks.person.swing = walk.Number("swing", EnemyLooks::Person::kSwing.min, EnemyLooks::Person::kSwing.max);
  looks.person.stride =
      walk.Number("stride", EnemyLooks::Person::kStride.min, EnemyLooks::Person::kStride.max);
  ContentReader civilian = file.Child("civilian");
  looks.civilian.arm = Part(civilian, "arm");
  // Both lists may be left out, which leaves the vectors empty. Wardrobe pieces must bring their
  // own colour, unlike the civilian's arm.
  for (const ContentReader& outfit : civilian.OptionalArray("outfits", EnemyLooks::Civilian::kMaxOutfits))
    looks.civilian.outfits.push_back({outfit.ColorValue("shirt"), outfit.ColorValue("trousers")});
  for (const ContentReader& worn : civilian.OptionalArray("wardrobe", EnemyLooks::Civilian::kMaxWardrobe))
    looks.civilian.wardrobe.push_back(ReadPart(worn, Colour::OwnOnly));
  ContentReader soldier = file.Child("soldier");
  looks.soldier.helmet = Part(soldier, "helmet");
  looks.soldier.gunPivot = soldier.Vector3("gunPivot", PartLook::kPlacement);
  looks.soldier.gun = Part(soldier, "gun");
  ContentReader heavy = file.Child("heavySoldier");
  // Filled by position, as are the structs below: the order must match the members of the
  // EnemyLooks struct. Two parts swapped here would still compile and would exchange their looks.
  looks.heavySoldier = {Part(heavy, "armourShell"), Part(heavy, "armourPlate"), Part(heavy, "secondGun"),
                        Part(heavy, "shoulderPad")};
  ContentReader trooper = file.Child("paratrooper");
  looks.paratrooper = {Part(trooper, "pack"), Part(trooper, "canopy"), Part(trooper, "cord")};
  looks.melee.club = Part(file.Child("melee"), "club");
  ContentReader car = file.Child("car");
  looks.car = {Part(car, "hull"),     Part(car, "cabin"),  Part(car, "wheel"), Part(car, "hub"),
               Part(car, "platform"), Part(car, "turret"), Part(car, "barrel")};
  ContentReader helicopter = file.Child("helicopter");
  using Helicopter = EnemyLooks::Helicopter;
  // This replaces the whole helicopter struct, so it has to come before rungSpacing and bladeSpin
  // are set.
  looks.helicopter = {Part(helicopter, "body"),      Part(helicopter, "tail"), Part(helicopter, "rotor"),
                      Part(helicopter, "tailRotor"), Part(helicopter, "rail"), Part(helicopter, "rung")};
  looks.helicopter.rungSpacing =
      helicopter.Number("rungSpacing", Helicopter::kRungSpacing.min, Helicopter::kRungSpacing.max);
  looks.helicopter.bladeSpin =
      helicopter.Number("bladeSpin", Helicopter::kBladeSpin.min, Helicopter::kBladeSpin.max);
  ContentReader wreck = file.Child("wreck");
  // Wreck and bullet parts have no kind's colour to fall back on, so each must state its own.
  looks.wreck = {Part(wreck, "hull", Colour::OwnOnly), Part(wreck, "smoke", Colour::OwnOnly)};
  ContentReader bullet = file.Child("bullet");
  looks.bullet = {Part(bullet, "shell", Colour::OwnOnly), Part(bullet, "trail", Colour::OwnOnly)};
  return looks;
}

CreatureLooks ReadCreature(const ContentReader& in) {
  using Tentacle = CreatureLooks::Tentacle;
  CreatureLooks looks;
  ContentReader skins = in.Child("skins");
  // Skins are found by name, so their order in the file does not matter, but each one must be
  // there. The result is stored at the SkinType's number, which is how it has to be looked up.
  for (int i = 0; i < CreatureLooks::kSkinCount; ++i) {
    ContentReader skin = skins.Child(ToString(static_cast<SkinType>(i)));
    looks.skins[static_cast<size_t>(i)] = {skin.ColorValue("body"), skin.ColorValue("tentacles")};
  }
  looks.eye = Part(in, "eye", Colour::OwnOnly);
  looks.pupil = Part(in, "pupil", Colour::OwnOnly);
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

PartLook Looks::ReadColouredPart(const ContentReader& part) {
  return ReadPart(part, Colour::OwnOnly);
}

// The static is filled on the first call, and the language makes that safe when several threads
// call at once. If the reading throws, the static stays uninitialised and the next call tries
// again. Once it has succeeded, later changes to the file on disk are not seen.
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
