/*
 * Writes the SDK's warnings to the engine log without looking at activeLogs.
 */
#include "game/publisher_sdk/qv_config.h"

#include "engine/log/log.h"

namespace game::Quorvel::Tessel {

void QVConfig::LogWarning(std::string_view text) {
  engine::Log::Warning(text);
}

}  // namespace game::Quorvel::Tessel
