/*
 * Keeps the version text, the quit flag, the accepted URLs and a device identifier for one world.
 * A URL passes through RefusalReason before it is logged, recorded and handed on, so the handler
 * sees accepted addresses only. The identifier is loaded or made on the first call of deviceId()
 * and then cached; SetDataDirectory drops that cache when the directory changes. New identifiers
 * are built from random bytes, and IsDeviceId checks the stored text before it is reused.
 */
#include "engine/services/application.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/log/log.h"
#include "engine/services/text_file.h"

#ifndef VELLIX_VERSION
#define VELLIX_VERSION "0.1.0"
#endif

namespace engine {
namespace {

constexpr size_t kMaxUrlLength = 2048;
// The identifier is one line of 36 characters; anything much larger is not one.
constexpr size_t kDeviceIdFileLimit = 4096;

// Changes A to Z only, whatever the locale, so "HTTPS" becomes "https" and bytes outside ASCII
// stay as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lower;
}

// Why `url` is refused, or empty when it may be opened.
std::string RefusalReason(std::string_view url) {
  if (url.empty()) return "it is empty";
  if (url.size() > kMaxUrlLength) return "it is longer than " + std::to_string(kMaxUrlLength) + " characters";
  for (char c : url) {
    // Where char is signed, bytes of 0x80 and above are negative and would pass for control
    // characters without this cast.
    auto code = static_cast<unsigned char>(c);
    if (code <= 0x20 || code == 0x7f) return "it holds a space or a control character";
  }
  size_t colon = url.find(':');
  // Without a colon the scheme is empty and the next check returns, so `colon + 1` below is
  // computed only from a real position.
  std::string scheme = LowerAscii(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  if (scheme != "http" && scheme != "https") {
    return scheme.empty() ? std::string("it has no scheme")
                          : "its scheme '" + scheme + "' is not http or https";
  }
  std::string_view rest = url.substr(colon + 1);
  if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return "it has no host";
  return {};
}

std::array<uint8_t, 16> RandomBytes() {
  std::array<uint8_t, 16> bytes{};
  try {
    std::random_device device;
    // Four draws of 32 bits fill the 16 bytes, the lowest byte of each word first: 0x11223344 is
    // stored as 44 33 22 11.
    for (size_t i = 0; i < bytes.size(); i += 4) {
      uint32_t word = device();
      for (size_t k = 0; k < 4; ++k)
        bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
  } catch (const std::exception&) {
    // No entropy source: the clock and an address still tell installations apart well enough.
    uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                     reinterpret_cast<uintptr_t>(&bytes);
    // The unsigned arithmetic wraps at 64 bits by definition. Each byte comes from the top of the
    // state, since the low bits of such a generator repeat after short periods.
    for (uint8_t& byte : bytes) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<uint8_t>(state >> 56);
    }
  }
  return bytes;
}

// A version-4 UUID in its usual 8-4-4-4-12 text form.
std::string NewDeviceId() {
  std::array<uint8_t, 16> bytes = RandomBytes();
  // The high half of byte 6 holds the version and the top two bits of byte 8 the variant: 0xab
  // becomes 0x4b, and 0xff becomes 0xbf.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
  std::string id;
  char pair[3];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsDeviceId
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    id += pair;
  }
  return id;
}

// Checks length, dash positions and lower-case hex digits, the form NewDeviceId writes. Upper-case
// digits are rejected; the version and variant bits are not looked at.
bool IsDeviceId(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (dash ? c != '-' : !hex) return false;
  }
  return true;
}

// Writes through a temporary file and a rename, so a crash never leaves half an identifier.
bool WriteDeviceId(const std::filesystem::path& path, const std::string& id) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace

Application::Application(World& /*world*/) : version_(BuildVersion()) {}

std::string Application::BuildVersion() {
  return VELLIX_VERSION;
}

void Application::Quit() {
  if (!quitRequested_) Log::Info("app: quit requested");
  quitRequested_ = true;
}

bool Application::OpenURL(std::string_view url) {
  std::string reason = RefusalReason(url);
  if (!reason.empty()) {
    // The refused text is left out of the log: it may carry anything, line breaks included.
    Log::Warning("app: refused to open a URL because " + reason);
    return false;
  }
  std::string accepted(url);
  Log::Info("app: open URL " + accepted);
  // Recorded before the handler runs, so the handler already finds this URL in openedUrls().
  openedUrls_.push_back(accepted);
  if (urlHandler_) urlHandler_(accepted);
  return true;
}

const std::string& Application::deviceId() {
  // The returned reference points into the cached value, so it must not be kept across a change of
  // the data directory.
  if (!deviceId_) deviceId_ = LoadOrCreateDeviceId();
  return *deviceId_;
}

void Application::SetDataDirectory(std::filesystem::path directory) {
  // Setting the same directory again keeps the cached identifier. Without a directory this
  // matters, since a reload would make a different one.
  if (directory == dataDirectory_) return;
  dataDirectory_ = std::move(directory);
  deviceId_.reset();
}

std::string Application::LoadOrCreateDeviceId() const {
  if (dataDirectory_.empty()) return NewDeviceId();
  std::filesystem::path path = dataDirectory_ / kDeviceIdFile;
  try {
    std::string stored = TextFile::Read(path, kDeviceIdFileLimit);
    // When there is no newline, find returns npos and the whole text is kept.
    stored = stored.substr(0, stored.find('\n'));
    if (IsDeviceId(stored)) return stored;
    Log::Warning("app: " + path.string() + " does not hold a device identifier; a new one replaces it");
  } catch (const TextFileError& unreadable) {
    // None yet is the first launch: nothing to say.
    if (!unreadable.missing())
      Log::Warning("app: " + std::string(unreadable.what()) + "; a new device identifier replaces it");
  }
  std::string made = NewDeviceId();
  if (!WriteDeviceId(path, made)) {
    Log::Warning("app: cannot write " + path.string() + "; the device identifier lasts for this run only");
  }
  return made;
}

}  // namespace engine
