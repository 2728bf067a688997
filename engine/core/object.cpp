/*
 * Gives each object an id, counted from 1, and a liveness token.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t NextInstanceId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : token_(LifeToken::Create()), instanceId_(NextInstanceId()) {}

Object::~Object() {
  // Kill comes first because Release may free the token.
  token_->Kill();
  token_->Release();
}

}  // namespace engine
