// The application as the game sees it: version, quit request, opening a web page, the device's persisted
// unique identifier and the data directory that every service writes into.
//
// The app sets the data directory at start-up, before anything records:
//   world.System<Application>().SetDataDirectory(dataDir);   // empty: everything stays in memory
// The analytics sinks read it on every write; the device identifier is read from (or written to)
// <data-dir>/device-id on first use.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {

class World;

class Application final : public WorldSystem {
 public:
  using UrlHandler = std::function<void(const std::string& url)>;

  explicit Application(World& world);

  /// The build's version text (the project version, e.g. "0.1.0").
  const std::string& version() const { return version_; }
  /// The file in the data directory that keeps the device identifier.
  static constexpr const char* kDeviceIdFile = "device-id";
  /// The same text without a world (what recordings are stamped with).
  static std::string BuildVersion();

  /// Asks the app to close; its loop reads quitRequested() after the frame.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  /// Accepts only absolute http and https addresses without spaces or control characters: logs
  /// "app: open URL <url>", records it and hands it to the URL handler if one is set. Nothing is ever
  /// run through a shell. Anything else is refused with a warning. Returns whether it was accepted.
  bool OpenURL(std::string_view url);
  /// URLs accepted so far, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// How accepted URLs reach the system (the window sets one); none by default.
  void SetUrlHandler(UrlHandler handler) { urlHandler_ = std::move(handler); }

  /// A random identifier (UUID form, 36 characters) made once per installation and kept in
  /// <data-dir>/device-id; in memory only, for this world, without a data directory. A file that cannot
  /// be read back or written is replaced or skipped with one warning.
  const std::string& deviceId();

  /// Empty means in memory only. Changing it makes the device identifier be read again.
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  void SetDataDirectory(std::filesystem::path directory);

 private:
  std::string LoadOrCreateDeviceId() const;

  std::string version_;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  UrlHandler urlHandler_;
  std::optional<std::string> deviceId_;
  std::filesystem::path dataDirectory_;
};

}  // namespace engine
