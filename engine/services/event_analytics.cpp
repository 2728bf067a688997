/*
 * Stores each named event in memory first, then builds its JSON line from the stored record and
 * appends it to the file. Records therefore exist whether or not the file can be written.
 */
#include "engine/services/event_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

using Json = nlohmann::ordered_json;

EventAnalytics::EventAnalytics(World& world) : world_(world), file_(world, "events.jsonl", "events") {}

void EventAnalytics::LogEvent(std::string_view name, EventParameters parameters) {
  if (name.empty()) {
    Log::Warning("events: an event without a name is not logged");
    return;
  }
  // The reference holds only until records_ grows or is cleared, so it is used within this call
  // alone.
  EventRecord& record =
      records_.emplace_back(EventRecord{RecordTime::Now(world_), std::string(name), std::move(parameters)});
  Json params = Json::object();
  for (const EventParameter& parameter : record.parameters) {
    // Assigning by key makes a repeated name overwrite its earlier value: a=1, a=2 is written as
    // {"a":2}.
    params[parameter.name] = std::visit([](const auto& held) { return Json(held); }, parameter.value);
  }
  Json line{{"frame", record.time.frame}, {"time", record.time.realTime}, {"event", record.event}};
  line["params"] = std::move(params);
  file_.Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
