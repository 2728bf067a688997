/*
 * Turns named events into records that are appended to a JSON lines file and kept in memory. Until
 * Init succeeds, SendEvent puts records in a queue; afterwards they go straight to Deliver, which
 * does both the writing and the keeping. Init empties the queue through the same Deliver, so early
 * and late events take one path.
 */
#include "engine/services/attribution.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

using Json = nlohmann::ordered_json;

Attribution::Attribution(World& world) : world_(world), file_(world, "attribution.jsonl", "attribution") {}

void Attribution::Init(std::string_view appToken) {
  if (initialised_) {
    Log::Info("attribution: already initialised; Init ignored");
    return;
  }
  if (appToken.empty()) {
    Log::Warning("attribution: Init without an app token refused; events stay queued");
    return;
  }
  initialised_ = true;
  RecordTime now = RecordTime::Now(world_);
  // The token is a secret: only the fact that one was given is written down.
  Json line{{"frame", now.frame}, {"time", now.realTime}, {"type", "init"}, {"token", "[redacted]"}};
  // Appended before the queue is delivered, so the init line precedes the events in the file.
  file_.Append(line.dump());
  Log::Info("attribution: initialised (" + std::to_string(queue_.size()) + " queued events sent)");
  std::vector<AttributionRecord> queued;
  // The queue is emptied before delivery, so queuedEvents() is zero from here on.
  queued.swap(queue_);
  for (AttributionRecord& record : queued)
    Deliver(std::move(record));
}

void Attribution::SendEvent(std::string_view name) {
  if (name.empty()) {
    Log::Warning("attribution: an event without a name is not sent");
    return;
  }
  // The time is taken now, not at delivery: an event sent in frame 5 and delivered in frame 90 is
  // written with frame 5.
  AttributionRecord record{RecordTime::Now(world_), std::string(name), !initialised_};
  if (!initialised_) {
    queue_.push_back(std::move(record));
    return;
  }
  Deliver(std::move(record));
}

void Attribution::Deliver(AttributionRecord record) {
  Json line{{"frame", record.time.frame},
            {"time", record.time.realTime},
            {"type", "event"},
            {"event", record.event},
            {"queued", record.queued}};
  // With `replace`, invalid UTF-8 in the name becomes the replacement character; the default
  // handler would throw.
  file_.Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  sent_.push_back(std::move(record));
}

}  // namespace engine
