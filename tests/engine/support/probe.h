// A component that records every life-cycle call it receives, for tests of the frame order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing {

// The list that several probes write to in common, so the entries show the order of calls across
// components as well as within one.
class CallLog {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  /// Entries that start with `prefix`, in order.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& e : entries_) {
      // rfind with position 0 can match at the very start alone, which makes it a prefix test.
      // "A." picks the calls of probe A, while "A" would also pick those of a probe called "AB".
      if (e.rfind(prefix, 0) == 0) found.push_back(e);
    }
    return found;
  }

 private:
  std::vector<std::string> entries_;
};

// Each override adds one entry, the label and the call: a probe labelled "A" gives "A.Awake".
class Probe : public Component {
 public:
  Probe(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* call) { log_.Add(label_ + "." + call); }
  // Held by reference, and OnDestroy still writes to it, so the log must outlive the probe.
  CallLog& log_;
  std::string label_;
};

}  // namespace engine::testing
