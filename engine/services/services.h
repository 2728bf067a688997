// Platform services the game and the publisher SDK call: ad mediation, play analytics (metrics), event
// analytics, attribution and the application itself. Each is a world system, reached with
// world.System<T>(); all work in memory until the app gives a data directory.
//
// Recipe:
//   auto& application = world.System<Application>();
//   application.SetDataDirectory(dataDir);  // at start-up; metrics.jsonl, events.jsonl, attribution.jsonl
//                                           // and device-id go there (empty: memory only)
//   world.System<AdMediation>().settings().autoAnswer = AdAutoAnswer::Watch;  // headless runs
//   world.System<MetricsReporter>().ReportEvent("level_start", {{"level_number", 3}});
//   if (application.quitRequested()) ...;   // the app's loop, after each frame
//
// Limitations: simulated back-ends only (nothing leaves the machine); single-threaded like the rest of
// the engine; files are appended and never rotated.
#pragma once

#include "engine/services/ad_mediation.h"
#include "engine/services/application.h"
#include "engine/services/attribution.h"
#include "engine/services/event_analytics.h"
#include "engine/services/metrics_reporter.h"
