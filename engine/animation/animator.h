// Animator: the animation controller of one object, as the game sees it: named bool, float, int and
// trigger parameters, and the state it was last switched to. The drawing front end reads them back.
//
//   auto& animator = object.AddComponent<Animator>();
//   animator.AddParameter("Moving", AnimatorParameterType::Bool);   // the authored controller's parameters
//   animator.AddParameter("Attack", AnimatorParameterType::Trigger);
//   animator.SetBool("Moving", true);                               // or by hash: Animator::StringToHash
//   animator.SetTrigger(attackHash);     // readable until the end of this frame's updates, then fired
//   animator.Play(Animator::StringToHash("Popup"));                  // switch state at once, from its start
//
// Parameters are declared by whoever authors the controller (templates, scene builders). Setting or
// reading a parameter that is not declared, or with another type than declared, logs one warning per
// animator and parameter ("animation: ...") and does nothing (reads give false / 0). Triggers are consumed
// by the animator's evaluation after LateUpdate of the frame they were set in (AnimatorSystem), or by Play;
// a disabled animator is not evaluated, so its triggers wait. There are no clips, transitions or layers:
// the state is what Play last chose and how long ago (scaled time, while enabled).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_hash.h"
#include "engine/core/component.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Bool, Float, Int, Trigger };

const char* AnimatorParameterTypeName(AnimatorParameterType type);

class Animator : public Component {
 public:
  static constexpr int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

  /// Declares a parameter (value false / 0). Declaring a name again keeps the first declaration and logs.
  void AddParameter(std::string name, AnimatorParameterType type);
  bool HasParameter(int32_t hash) const { return Find(hash) != nullptr; }
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }

  void SetBool(int32_t hash, bool value);
  void SetBool(std::string_view name, bool value);
  bool GetBool(int32_t hash) const;
  bool GetBool(std::string_view name) const;

  void SetFloat(int32_t hash, float value);
  void SetFloat(std::string_view name, float value);
  float GetFloat(int32_t hash) const;
  float GetFloat(std::string_view name) const;

  void SetInteger(int32_t hash, int value);
  void SetInteger(std::string_view name, int value);
  int GetInteger(int32_t hash) const;
  int GetInteger(std::string_view name) const;

  void SetTrigger(int32_t hash);
  void SetTrigger(std::string_view name);
  void ResetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name);
  /// True from SetTrigger until the trigger is consumed.
  bool GetTrigger(int32_t hash) const;
  bool GetTrigger(std::string_view name) const;
  /// Triggers consumed by the latest evaluation (this frame's, once it ran); cleared by the next one.
  const std::vector<int32_t>& firedTriggers() const { return firedTriggers_; }

  /// Switches to the state at once, from its start, and consumes pending triggers. Any hash is accepted:
  /// the states belong to the authored controller, which the engine does not model.
  void Play(int32_t stateHash);
  void Play(std::string_view stateName) { Play(StringToHash(stateName)); }
  /// 0 until the first Play.
  int32_t currentStateHash() const { return currentState_; }
  /// Scaled seconds spent in the current state while enabled.
  float stateTime() const { return stateTime_; }
  /// Number of Play calls so far (tells a restart of the same state apart from no change).
  int playCount() const { return playCount_; }

  /// Run once per frame by AnimatorSystem: advances the state time and fires pending triggers.
  void Evaluate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    int32_t hash;
    std::string name;
    AnimatorParameterType type;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's pending flag
  };

  const Parameter* Find(int32_t hash) const;
  /// The parameter if declared with `type`; otherwise warns once and returns null.
  Parameter* Expect(int32_t hash, AnimatorParameterType type, std::string_view name);
  const Parameter* Expect(int32_t hash, AnimatorParameterType type, std::string_view name) const;
  void WarnOnce(int32_t hash, const std::string& problem) const;
  void ConsumeTriggers();

  std::vector<Parameter> parameters_;
  std::vector<int32_t> firedTriggers_;
  mutable std::vector<int32_t> warned_;
  int32_t currentState_ = 0;
  float stateTime_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
