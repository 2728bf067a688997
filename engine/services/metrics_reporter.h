// The play-analytics service the game reports its own events to: an event name with a parameter map.
// Every report is kept in memory (records()) and written as one JSON line to <data-dir>/metrics.jsonl:
//   {"frame":120,"time":2.0,"game_time":2.0,"event":"level_start","params":{"level_number":3,...}}
// ("time" is real seconds since the world started, "game_time" the frame's scaled game time).
//
// Parameters keep the order they were given in; a name given twice keeps its first place and its last
// value. A null value (std::monostate) is written as JSON null, a counts map as a nested object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/services/json_lines_file.h"
#include "engine/services/record_time.h"

namespace engine {

class World;

/// A nested map of counts by name (for example enemies eaten by kind), in order.
using MetricsCounts = std::vector<std::pair<std::string, int64_t>>;
/// Null, bool, integer (32-bit signed and unsigned fit), number, text or counts.
using MetricsValue = std::variant<std::monostate, bool, int64_t, double, std::string, MetricsCounts>;

struct MetricsParameter {
  std::string name;
  MetricsValue value;
};
using MetricsParameters = std::vector<MetricsParameter>;

struct MetricsRecord {
  RecordTime time;
  std::string event;
  MetricsParameters parameters;
};

class MetricsReporter final : public WorldSystem {
 public:
  explicit MetricsReporter(World& world);

  /// An empty name is refused with a warning.
  void ReportEvent(std::string_view name, MetricsParameters parameters = {});

  const std::vector<MetricsRecord>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  const JsonLinesFile& file() const { return file_; }

 private:
  World& world_;
  JsonLinesFile file_;
  std::vector<MetricsRecord> records_;
};

}  // namespace engine
