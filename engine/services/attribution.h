// The attribution service: initialised once with the app's token, then told of named events
// (milestones such as "10_interstitials_watched"). Sent events are kept in memory (sentEvents()) and
// written as JSON lines to <data-dir>/attribution.jsonl:
//   {"frame":1,"time":0.0,"type":"init","token":"[redacted]"}
//   {"frame":900,"time":15.0,"type":"event","event":"3_level_reached","queued":false}
//
// Events sent before Init are queued and go out in order, marked queued, when Init succeeds; their time
// is when they were sent. The token is never written to the log or the file in the clear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/services/json_lines_file.h"
#include "engine/services/record_time.h"

namespace engine {

class World;

struct AttributionRecord {
  RecordTime time;
  std::string event;
  bool queued = false;  ///< Sent before Init and delivered by it.
};

class Attribution final : public WorldSystem {
 public:
  explicit Attribution(World& world);

  /// An empty token is refused with a warning (the service stays uninitialised); a second Init is
  /// ignored. Delivers the queued events.
  void Init(std::string_view appToken);
  bool initialised() const { return initialised_; }

  /// An empty name is refused with a warning.
  void SendEvent(std::string_view name);

  const std::vector<AttributionRecord>& sentEvents() const { return sent_; }
  size_t queuedEvents() const { return queue_.size(); }
  const JsonLinesFile& file() const { return file_; }

 private:
  void Deliver(AttributionRecord record);

  World& world_;
  JsonLinesFile file_;
  bool initialised_ = false;
  std::vector<AttributionRecord> queue_;
  std::vector<AttributionRecord> sent_;
};

}  // namespace engine
