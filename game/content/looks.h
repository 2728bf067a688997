// The looks of the enemies and of the creature, read from looks.json. Which parts a template draws is the
// template's business; how each part looks is content. The templates and the creature's rig take the looks
// of the content they build from; Shipped() are those of the content folder that ships with the game.
#pragma once

#include "game/content/creature_looks.h"
#include "game/content/enemy_looks.h"

namespace game {

class ContentReader;

struct Looks {
  EnemyLooks enemies;
  CreatureLooks creature;

  /// Reads looks.json; every part is required.
  static Looks Read(const ContentReader& file);
  /// The looks of the content folder that ships with the game, read once.
  static const Looks& Shipped();
};

}  // namespace game
