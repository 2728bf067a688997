/*
 * Turns resource names into file reads under one configurable root and writes the loader's log
 * lines. The header's templates call in here for raw text, build their objects from it, then come
 * back to report counts or JSON failures. The root and the log flags are process-wide state, so
 * they need to be set before the loads they should affect.
 */
#include "game/publisher_sdk/a_resources_manager.h"

#include <algorithm>
#include <system_error>

#include "engine/log/log.h"
#include "engine/services/text_file.h"
#include "game/publisher_sdk/qv_config.h"

#ifndef VELLIX_CONTENT_DIR
#define VELLIX_CONTENT_DIR "content"
#endif

namespace game::Quorvel {
namespace {

namespace fs = std::filesystem;

// Function-local static, built on first use, so a call made during another file's static
// initialisation already finds a constructed path.
fs::path& Root() {
  static fs::path root = VELLIX_CONTENT_DIR;
  return root;
}

int& ActiveLogs() {
  static int flags = 0;
  return flags;
}

// Nothing when the resource is not there; a warning too when something unreadable is.
std::optional<std::string> ReadFile(const fs::path& file) {
  try {
    return engine::TextFile::Read(file);
  } catch (const engine::TextFileError& error) {
    if (!error.missing()) engine::Log::Warning(std::string("resources: ") + error.what() + "; left out");
    return std::nullopt;
  }
}

}  // namespace

void AResourcesManager::SetRoot(fs::path root) {
  Root() = std::move(root);
}

const fs::path& AResourcesManager::root() {
  return Root();
}

void AResourcesManager::SetActiveLogs(int flags) {
  ActiveLogs() = flags;
}

void AResourcesManager::DebugLog(std::string_view message) {
  if ((ActiveLogs() & Tessel::kLogResources) == 0) return;
  engine::Log::Info(std::string(kLogPrefix) + std::string(message));
}

// The extension is appended as text, not swapped in: "data.v2" with ".json" becomes
// "data.v2.json", where replace_extension would drop ".v2".
std::optional<std::string> AResourcesManager::ReadText(std::string_view path, std::string_view extension) {
  return ReadFile(Root() / (std::string(path) + std::string(extension)));
}

std::vector<std::pair<std::string, std::string>> AResourcesManager::ReadFolder(std::string_view folder,
                                                                               std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code error;
  const fs::path base = Root() / std::string(folder);
  if (fs::is_directory(base, error)) {
    // The error_code overload and increment end the walk on an error instead of throwing; files
    // collected up to then are still read.
    for (auto it = fs::recursive_directory_iterator(base, error); !error && it != fs::end(it);
         it.increment(error)) {
      if (it->is_regular_file(error) && it->path().extension() == extension) files.push_back(it->path());
    }
  }
  // Directory iteration has no defined order; LoadDictionary relies on this sort to decide which
  // of two equal names wins.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::string>> read;
  for (const fs::path& file : files) {
    if (std::optional<std::string> text = ReadFile(file)) read.emplace_back(file.stem().string(), *text);
  }
  return read;
}

void AResourcesManager::LogLoaded(std::string_view path, size_t count, std::string_view typeName) {
  DebugLog("[" + std::string(path) + "] : " + std::to_string(count) + " " + std::string(typeName) +
           " load !");
}

void AResourcesManager::JsonFailed(std::string_view file, std::string_view why) {
  engine::Log::Warning("[JSON]: " + std::string(file) + " " + std::string(why));
}

}  // namespace game::Quorvel
