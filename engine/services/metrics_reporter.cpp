/*
 * Stores each reported event with its merged parameters, then writes the stored record as one JSON
 * line. Repeated names are merged before storing, so memory and file agree on the parameters.
 * ToJson maps each kind of value to its JSON form.
 */
#include "engine/services/metrics_reporter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The branches are chosen at compile time for each type the variant can hold, so a new alternative
// must either get its own branch or convert to Json directly.
Json ToJson(const MetricsValue& value) {
  return std::visit(
      [](const auto& held) -> Json {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, MetricsCounts>) {
          // Starts as an object so that an empty counts list is written as {} and not as null. A
          // repeated count name keeps the last count.
          Json counts = Json::object();
          for (const auto& [name, count] : held)
            counts[name] = count;
          return counts;
        } else {
          return held;
        }
      },
      value);
}

// A map: a repeated name keeps its first place and takes the later value.
MetricsParameters MergeRepeats(MetricsParameters parameters) {
  MetricsParameters merged;
  merged.reserve(parameters.size());
  for (MetricsParameter& parameter : parameters) {
    // A linear search per parameter, so the cost grows with the square of the list length. For
    // example a=1, b=2, a=3 gives a=3, b=2.
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const MetricsParameter& kept) { return kept.name == parameter.name; });
    if (same == merged.end()) {
      merged.push_back(std::move(parameter));
    } else {
      same->value = std::move(parameter.value);
    }
  }
  return merged;
}

}  // namespace

MetricsReporter::MetricsReporter(World& world) : world_(world), file_(world, "metrics.jsonl", "metrics") {}

void MetricsReporter::ReportEvent(std::string_view name, MetricsParameters parameters) {
  if (name.empty()) {
    Log::Warning("metrics: an event without a name is not reported");
    return;
  }
  // The reference is valid until records_ next grows or is cleared.
  MetricsRecord& record = records_.emplace_back(
      MetricsRecord{RecordTime::Now(world_), std::string(name), MergeRepeats(std::move(parameters))});
  Json line{{"frame", record.time.frame},
            {"time", record.time.realTime},
            {"game_time", record.time.gameTime},
            {"event", record.event}};
  Json params = Json::object();
  for (const MetricsParameter& parameter : record.parameters)
    params[parameter.name] = ToJson(parameter.value);
  line["params"] = std::move(params);
  file_.Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
