/*
 * Stores an animator's parameters in a flat list and looks them up by name hash. The setters and
 * getters go through Expect, which checks that the parameter is declared with the wanted type and
 * otherwise leaves a warning and a null pointer, so a bad call writes nothing and reads false or
 * 0. Triggers share the bool field as a pending flag: SetTrigger raises it, and ResetTrigger, Play
 * or the next evaluation lowers it. Enabling and disabling add the animator to and take it from
 * AnimatorSystem, which drives Evaluate.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <utility>

#include "engine/animation/animator_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the four enumerators, for example one made by a cast.
  return "unknown";
}

void Animator::AddParameter(std::string name, AnimatorParameterType type) {
  // The hash is the parameter's identity here, and it must be taken before the name is moved into
  // the list below.
  int32_t hash = StringToHash(name);
  if (const Parameter* existing = Find(hash)) {
    Log::Warning("animation: parameter '" + name + "' is declared twice on '" + gameObject().name() +
                 "'; kept the first (" + AnimatorParameterTypeName(existing->type) + ")");
    return;
  }
  parameters_.push_back(Parameter{.hash = hash, .name = std::move(name), .type = type});
}

// Linear search that logs nothing, so HasParameter can probe freely. The pointer leads into
// parameters_, so a later AddParameter may invalidate it; use it at once and don't store it.
const Animator::Parameter* Animator::Find(int32_t hash) const {
  for (const Parameter& parameter : parameters_) {
    if (parameter.hash == hash) return &parameter;
  }
  return nullptr;
}

// The name serves only the message for an undeclared parameter. The hash overloads pass an empty
// one, and the warning then shows the number instead. On a type mismatch the declared name is
// known and is used.
const Animator::Parameter* Animator::Expect(int32_t hash, AnimatorParameterType type,
                                            std::string_view name) const {
  const Parameter* parameter = Find(hash);
  if (!parameter) {
    std::string label = name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
    WarnOnce(hash, "has no parameter " + label);
    return nullptr;
  }
  if (parameter->type != type) {
    WarnOnce(hash, "parameter '" + parameter->name + "' is a " + AnimatorParameterTypeName(parameter->type) +
                       ", not a " + AnimatorParameterTypeName(type));
    return nullptr;
  }
  return parameter;
}

// Reuses the const overload's checks. Without std::as_const the call would pick this overload
// again and recurse without end; casting const away is valid because this animator itself is not
// const here.
Animator::Parameter* Animator::Expect(int32_t hash, AnimatorParameterType type, std::string_view name) {
  return const_cast<Parameter*>(std::as_const(*this).Expect(hash, type, name));
}

// Remembers hashes, not problems: once a hash has been warned about, a different problem with it
// stays quiet too. This keeps a call repeated every frame from flooding the log. The getters are
// const and still land here, which is why warned_ is mutable.
void Animator::WarnOnce(int32_t hash, const std::string& problem) const {
  if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
  warned_.push_back(hash);
  Log::Warning("animation: the animator of '" + gameObject().name() + "' " + problem + "; ignored");
}

// Values -------------------------------------------------------------------------------------------------

void Animator::SetBool(int32_t hash, bool value) {
  if (Parameter* parameter = Expect(hash, AnimatorParameterType::Bool, {})) parameter->boolValue = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Bool, name)) {
    parameter->boolValue = value;
  }
}
bool Animator::GetBool(int32_t hash) const {
  const Parameter* parameter = Expect(hash, AnimatorParameterType::Bool, {});
  // A null parameter gives false, so a caller can't tell an undeclared bool from one that is
  // false; HasParameter can.
  return parameter && parameter->boolValue;
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Bool, name);
  return parameter && parameter->boolValue;
}

void Animator::SetFloat(int32_t hash, float value) {
  if (Parameter* parameter = Expect(hash, AnimatorParameterType::Float, {})) parameter->floatValue = value;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Float, name)) {
    parameter->floatValue = value;
  }
}
float Animator::GetFloat(int32_t hash) const {
  const Parameter* parameter = Expect(hash, AnimatorParameterType::Float, {});
  return parameter ? parameter->floatValue : 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Float, name);
  return parameter ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(int32_t hash, int value) {
  if (Parameter* parameter = Expect(hash, AnimatorParameterType::Int, {})) parameter->intValue = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Int, name)) {
    parameter->intValue = value;
  }
}
int Animator::GetInteger(int32_t hash) const {
  const Parameter* parameter = Expect(hash, AnimatorParameterType::Int, {});
  return parameter ? parameter->intValue : 0;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Int, name);
  return parameter ? parameter->intValue : 0;
}

void Animator::SetTrigger(int32_t hash) {
  // Raising a flag that is already up changes nothing, so two calls before an evaluation fire the
  // trigger once.
  if (Parameter* parameter = Expect(hash, AnimatorParameterType::Trigger, {})) parameter->boolValue = true;
}
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Trigger, name)) {
    parameter->boolValue = true;
  }
}
void Animator::ResetTrigger(int32_t hash) {
  if (Parameter* parameter = Expect(hash, AnimatorParameterType::Trigger, {})) parameter->boolValue = false;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Trigger, name)) {
    parameter->boolValue = false;
  }
}
bool Animator::GetTrigger(int32_t hash) const {
  const Parameter* parameter = Expect(hash, AnimatorParameterType::Trigger, {});
  return parameter && parameter->boolValue;
}
bool Animator::GetTrigger(std::string_view name) const {
  const Parameter* parameter = Expect(StringToHash(name), AnimatorParameterType::Trigger, name);
  return parameter && parameter->boolValue;
}

// State ---------------------------------------------------------------------------------------------------

void Animator::Play(int32_t stateHash) {
  currentState_ = stateHash;
  stateTime_ = 0;
  // Counted even when stateHash equals the current state, since that restarts the state from time
  // 0.
  ++playCount_;
  // The new state starts clean: triggers meant for the old one would fire into it otherwise.
  for (Parameter& parameter : parameters_) {
    // Dropped without being added to firedTriggers_, so a trigger still pending at Play is not
    // reported as fired. Bool, float and int values carry over into the new state.
    if (parameter.type == AnimatorParameterType::Trigger) parameter.boolValue = false;
  }
}

// Adds to the time since the last Play: after Play, two evaluations of 0.5 leave stateTime_ at
// 1.0. Time also runs before the first Play, while the state hash is still 0.
void Animator::Evaluate(float deltaTime) {
  stateTime_ += deltaTime;
  ConsumeTriggers();
}

// Moves pending triggers into firedTriggers_ in declaration order. Clearing first limits the list
// to this evaluation: a trigger set once is listed after the next evaluation and gone after the
// one following it.
void Animator::ConsumeTriggers() {
  firedTriggers_.clear();
  for (Parameter& parameter : parameters_) {
    if (parameter.type != AnimatorParameterType::Trigger || !parameter.boolValue) continue;
    parameter.boolValue = false;
    firedTriggers_.push_back(parameter.hash);
  }
}

void Animator::OnEnable() {
  world().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  // FindSystem can return null, and then there is no list to leave.
  if (auto* system = world().FindSystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
