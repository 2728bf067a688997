/*
 * The two failure paths of the singleton lookup: duplicates are logged and control returns, a
 * missing one throws.
 */
#include "game/framework/singleton.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace game::detail {

void ReportSeveralSingletons() {
  engine::Log::Error("В сцене найдено несколько синглтонов.");
}

void ThrowMissingSingleton(const std::string& typeName) {
  throw std::runtime_error("В сцене не найдено синглтона " + typeName);
}

}  // namespace game::detail
