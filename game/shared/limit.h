// The inclusive range an authored value must lie in. Settings records keep each tunable's default next to
// its limit; the content reader rejects values outside it, naming the limit.
#pragma once

namespace game {

struct Limit {
  float min;
  float max;
};

struct IntLimit {
  int min;
  int max;
};

}  // namespace game
