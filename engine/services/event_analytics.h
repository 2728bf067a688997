// The event-analytics service: an event by name with typed parameters (text, 32- and 64-bit integers,
// doubles, bools), in the order given. Kept in memory (records()) and written as one JSON line each to
// <data-dir>/events.jsonl:
//   {"frame":300,"time":5.0,"event":"ad_impression","params":{"ad_source":"SimNet Alpha","value":0.004}}
// In memory the parameter types stay exact; in the file both integer kinds are JSON integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/services/json_lines_file.h"
#include "engine/services/record_time.h"

namespace engine {

class World;

/// Text, int, long, double or bool.
using EventValue = std::variant<std::string, int32_t, int64_t, double, bool>;

struct EventParameter {
  std::string name;
  EventValue value;
};
using EventParameters = std::vector<EventParameter>;

struct EventRecord {
  RecordTime time;
  std::string event;
  EventParameters parameters;
};

class EventAnalytics final : public WorldSystem {
 public:
  explicit EventAnalytics(World& world);

  /// An empty name is refused with a warning. Parameters are kept as given, repeats included (the file
  /// keeps the last value of a repeated name).
  void LogEvent(std::string_view name, EventParameters parameters = {});

  const std::vector<EventRecord>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  const JsonLinesFile& file() const { return file_; }

 private:
  World& world_;
  JsonLinesFile file_;
  std::vector<EventRecord> records_;
};

}  // namespace engine
