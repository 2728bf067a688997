/*
 * Derives the drag by comparing the pointer with the position kept from the frame before. Both
 * results are cleared first, so they stay zero while nothing is held.
 */
#include "game/framework/input_manager.h"

#include "engine/input/input.h"

namespace game {
namespace {
constexpr float kMinimumLength = 0.00001f;
}  // namespace

void InputManager::Start() {
  inputDelta_ = engine::Vec2(0);
  inputDeltaNormalized_ = engine::Vec2(0);
}

void InputManager::HandleInput() {
  const engine::Input& input = world().input();
  inputDelta_ = engine::Vec2(0);
  inputDeltaNormalized_ = engine::Vec2(0);
  // Without this, the first delta of a new press would span the jump from the last release point.
  if (input.pointerDown()) lastMousePosition = input.pointerPosition();
  if (!input.pointerHeld()) return;

  engine::Vec2 position = input.pointerPosition();
  inputDelta_ = position - lastMousePosition;
  // Flipped before normalising, so both results agree on direction.
  if (invertVertical) inputDelta_.y = -inputDelta_.y;
  float length = glm::length(inputDelta_);
  // The threshold keeps a resting pointer from causing a division by zero.
  if (length > kMinimumLength) inputDeltaNormalized_ = inputDelta_ / length;
  lastMousePosition = position;
}

}  // namespace game
