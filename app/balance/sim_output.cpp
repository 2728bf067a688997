/*
 * Picks single facts out of printed text by splitting it into lines and matching fixed prefixes.
 * The lines are views into the caller's text, which must stay alive while they are used; only the
 * failure reason is copied into a string.
 */
#include "app/balance/sim_output.h"

#include <charconv>
#include <vector>

namespace app {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a newline, end is npos and substr takes the rest; a final newline adds no empty
    // line.
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Reads `prefix`, then a whole number >= 0, from the front of `text`.
template <class T>
bool Take(std::string_view& text, std::string_view prefix, T& value) {
  if (!StartsWith(text, prefix)) return false;
  text.remove_prefix(prefix.size());
  auto [stop, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A missing digit or a number too large for T is reported through problem.
  if (problem != std::errc() || value < 0) return false;
  text.remove_prefix(static_cast<size_t>(stop - text.data()));
  return true;
}

}  // namespace

std::optional<SimOutput::Items> SimOutput::ItemsIn(std::string_view out) {
  const std::vector<std::string_view> lines = Lines(out);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!StartsWith(lines[i], "summary: ")) continue;
    std::string_view line = lines[i + 1];
    if (!StartsWith(line, "items:")) return Items{};
    Items items;
    // Each Take moves line past what it read, so the test for empty rejects trailing text: "items:
    // gifts received 3, owned 2x" gives nullopt.
    if (Take(line, "items: gifts received ", items.giftsReceived) && Take(line, ", owned ", items.owned) &&
        line.empty())
      return items;
    return std::nullopt;
  }
  return Items{};
}

int64_t SimOutput::FramesIn(std::string_view err) {
  for (std::string_view line : Lines(err)) {
    int64_t frames = 0;
    if (Take(line, "sim: ", frames) && StartsWith(line, " frames")) return frames;
  }
  return 0;
}

std::string SimOutput::FailureIn(std::string_view err) {
  std::string_view last;
  for (std::string_view line : Lines(err)) {
    // 20 is the length of the prefix, so the two must change together.
    if (StartsWith(line, "vellix sim: failed: ")) return std::string(line.substr(20));
    if (!line.empty()) last = line;
  }
  return std::string(last);
}

}  // namespace app
