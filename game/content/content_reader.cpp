/*
 * Parses JSON text into a tree and hands out typed, range-checked views of it, throwing a
 * ContentError at the first value that does not fit. FromText runs CheckedBuilder over the text,
 * which fills the tree and catches what only shows while parsing. Readers are light handles on a
 * shared Document: a node in its tree and that node's path. Lookups go through Member, which notes
 * the key in the Document; RejectUnaskedKeys compares those notes with the keys present, so it
 * must run after the reading is complete.
 */
#include "game/content/content_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/services/text_file.h"
#include "game/content/content_error.h"

namespace game {

// Shared by the readers of one text. Notes are keyed by node address, so root must not change once
// a node has been visited. They are mutable because readers hold the Document as const yet must
// record what they ask.
struct ContentReader::Document {
  /// An object some reading has looked into: its path and the keys asked of it.
  struct Visited {
    std::string path;
    std::set<std::string, std::less<>> asked;
  };

  std::string file;
  nlohmann::json root;
  mutable std::map<const nlohmann::json*, Visited> visited;
  /// The objects in the order they were first looked into.
  mutable std::vector<const nlohmann::json*> order;

  Visited& Visit(const nlohmann::json* node, const std::string& path) const {
    auto [it, fresh] = visited.try_emplace(node, Visited{path, {}});
    if (fresh) order.push_back(node);
    return it->second;
  }
};

namespace {

using Json = nlohmann::json;

// A null pointer stands for an absent value and gives "nothing"; a JSON null gives "null". Text
// over 60 bytes is cut to 57 plus three dots. A character split by the cut ends up as escapes,
// since ContentError passes its message through Printable.
std::string Describe(const Json* value) {
  if (!value) return "nothing";
  std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// Stream output gives 0.01 and 600, where std::to_string would give 0.010000 and 600.000000.
std::string FormatLimit(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// An empty key is not plain, so a path shows it as [""] and not as a lone dot.
bool IsPlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

/// ".key" for plain keys, ["key"] (in JSON quoting) for any other.
std::string KeySegment(std::string_view key) {
  if (IsPlainKey(key)) return "." + std::string(key);
  return "[" + Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string IndexSegment(size_t index) {
  return "[" + std::to_string(index) + "]";
}

/// Builds the document from the parser's events, with the checks that need the text itself: the nesting
/// depth, keys written twice and the parser's own errors, each reported at its JSON path.
class CheckedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit CheckedBuilder(const std::string& file) : file_(file) {}

  Json root;

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t&) override { return Put(nullptr); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  // Repeats must be caught here, because the tree keeps one value per key and a second would
  // replace the first. hasKey is false at this point, so Path gives the object and the key is
  // added to it.
  bool key(string_t& key) override {
    Level& level = stack_.back();
    if (level.node->contains(key)) {
      Fail(Path() + KeySegment(key), "each key once in its object, got \"" + key + "\" a second time");
    }
    level.key = key;
    level.hasKey = true;
    return true;
  }

  // Strips the library's leading "[json.exception...]" tag from the message. Id 406 is its number
  // overflow, as for 1e999. Fail throws on both routes, so nothing is returned.
  bool parse_error(std::size_t, const std::string& lastToken,
                   const nlohmann::detail::exception& error) override {
    std::string detail = error.what();
    size_t bracket = detail.find("] ");
    if (detail.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
      detail.erase(0, bracket + 2);
    if (error.id == 406) Fail(Path(), "a number a float can hold, got " + lastToken);
    Fail(Path(), "valid JSON (" + detail + ")");
  }

 private:
  struct Level {
    // Stays valid while this level is open: a parent array gets no further entry, and so cannot
    // move this one, until it closes.
    Json* node;
    std::string key;
    bool hasKey = false;
  };

  [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
    throw ContentError(file_ + ": " + path + ": expected " + expected);
  }

  /// The path of the value being read now: the open containers, and the entry or key about to come.
  std::string Path() const {
    // In an outer array the open child is already stored, so its index is size - 1; in the
    // innermost array the coming value will get index size. After {"a": [5, [7, the next value is
    // at $.a[1][1].
    std::string path = "$";
    for (size_t i = 0; i < stack_.size(); ++i) {
      const Level& level = stack_[i];
      bool inner = i + 1 < stack_.size();
      if (level.node->is_array()) {
        size_t size = level.node->size();
        path += IndexSegment(inner ? size - 1 : size);
      } else if (level.hasKey) {
        path += KeySegment(level.key);
      }
    }
    return path;
  }

  // Returns the address of the stored value, which Open keeps so that later events can fill the
  // container.
  Json* Place(Json value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    Level& level = stack_.back();
    if (level.node->is_array()) {
      level.node->push_back(std::move(value));
      return &level.node->back();
    }
    level.hasKey = false;
    return &((*level.node)[level.key] = std::move(value));
  }

  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }

  // Place clears the parent's hasKey, so the key is saved before it and put back after. With
  // kMaxDepth at 32, the 33rd nested container fails before it is stored.
  bool Open(Json container) {
    if (stack_.size() >= static_cast<size_t>(ContentReader::kMaxDepth)) {
      Fail(Path(), "arrays and objects nested at most " + std::to_string(ContentReader::kMaxDepth) + " deep");
    }
    // Keep the key for paths inside the container until it closes.
    std::string key = stack_.empty() ? std::string() : stack_.back().key;
    bool hasKey = !stack_.empty() && stack_.back().hasKey;
    Json* node = Place(std::move(container));
    if (!stack_.empty() && hasKey) {
      stack_.back().key = key;
      stack_.back().hasKey = true;
    }
    stack_.push_back(Level{node, {}, false});
    return true;
  }

  // Dropping the parent's key ends the member. Without that, a key "a" repeated after a nested
  // object would be reported at $.a.a instead of $.a.
  bool Close() {
    stack_.pop_back();
    if (!stack_.empty()) stack_.back().hasKey = false;
    return true;
  }

  // Held by reference, so the name must outlive the builder.
  const std::string& file_;
  std::vector<Level> stack_;
};

}  // namespace

// Each reader keeps the Document alive, so node_ stays valid after the reader it came from is
// gone. Copies share one record of asked keys.
ContentReader::ContentReader(std::shared_ptr<const Document> document, const Node* node, std::string path)
    : document_(std::move(document)), node_(node), path_(std::move(path)) {}

ContentReader::~ContentReader() = default;
ContentReader::ContentReader(const ContentReader&) = default;
ContentReader& ContentReader::operator=(const ContentReader&) = default;

void ContentReader::ReadFile(const std::filesystem::path& root, const std::string& relative,
                             const std::function<void(const ContentReader&)>& read) {
  std::string text;
  try {
    text = engine::TextFile::Read(root / relative);
  } catch (const engine::TextFileError& error) {
    throw ContentError(relative + ": " + (error.missing() ? "cannot be read" : error.reason()) +
                       " (looked in " + root.string() + ")");
  }
  ReadText(text, relative, read);
}

// The key check comes last, since a key becomes known only when read asks for it. If read throws,
// the check is skipped and that error stands.
void ContentReader::ReadText(std::string_view text, const std::string& fileName,
                             const std::function<void(const ContentReader&)>& read) {
  ContentReader file = FromText(text, fileName);
  read(file);
  file.RejectUnaskedKeys();
}

ContentReader ContentReader::FromText(std::string_view text, const std::string& fileName) {
  auto document = std::make_shared<Document>();
  document->file = fileName;
  CheckedBuilder builder(fileName);
  // The result can be ignored: the builder reports errors by throwing and never returns false.
  Json::sax_parse(text, &builder);
  document->root = std::move(builder.root);
  if (!document->root.is_object()) {
    throw ContentError(fileName + ": $: expected an object, got " + Describe(&document->root));
  }
  // Node addresses are taken only after the tree has moved into the Document. Visiting the root at
  // once puts its keys under the check even if nothing is asked of it.
  const Node* root = &document->root;
  document->Visit(root, "$");
  return ContentReader(std::move(document), root, "$");
}

const std::string& ContentReader::file() const {
  return document_->file;
}

std::string ContentReader::MemberPath(std::string_view key) const {
  return path_ + KeySegment(key);
}

void ContentReader::FailAt(const std::string& path, const std::string& expected, const Node* got) const {
  throw ContentError(file() + ": " + path + ": expected " + expected + ", got " + Describe(got));
}

void ContentReader::Fail(std::string_view key, const std::string& expected) const {
  FailAt(MemberPath(key), expected, Member(key));
}

void ContentReader::FailHere(const std::string& expected) const {
  FailAt(path_, expected, node_);
}

// The key is noted before the lookup, so an absent optional key is also listed among the known
// ones. A value that is not an object has no members and records nothing.
const ContentReader::Node* ContentReader::Member(std::string_view key) const {
  if (!node_->is_object()) return nullptr;
  document_->Visit(node_, path_).asked.emplace(key);
  auto it = node_->find(key);
  return it == node_->end() ? nullptr : &*it;
}

const ContentReader::Node& ContentReader::Required(std::string_view key) const {
  const Node* member = Member(key);
  if (!member) FailAt(MemberPath(key), "a value (the key is missing)", nullptr);
  return *member;
}

// A key holding null is present, so an optional read of it fails on the type instead of using the
// fallback.
bool ContentReader::Has(std::string_view key) const {
  return Member(key) != nullptr;
}

// Visits the child right away, so its keys are checked even if the caller asks it nothing. An
// object seen through Has alone is not visited, and its inner keys go unchecked.
ContentReader ContentReader::Child(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_object()) FailAt(MemberPath(key), "an object", &member);
  ContentReader child(document_, &member, MemberPath(key));
  document_->Visit(&member, child.path_);
  return child;
}

std::optional<ContentReader> ContentReader::OptionalChild(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  return Child(key);
}

// Object entries are visited here too, so an unknown key is found even in an entry the caller
// skips.
std::vector<ContentReader> ContentReader::Array(std::string_view key, size_t minSize, size_t maxSize) const {
  const Node& member = Required(key);
  if (!member.is_array() || member.size() < minSize || member.size() > maxSize) {
    std::string expected = "an array of at least " + std::to_string(minSize);
    if (maxSize != kUnbounded) expected += " and at most " + std::to_string(maxSize);
    FailAt(MemberPath(key), expected + " entries", &member);
  }
  std::vector<ContentReader> entries;
  for (size_t i = 0; i < member.size(); ++i) {
    entries.push_back(ContentReader(document_, &member[i], MemberPath(key) + IndexSegment(i)));
    if (member[i].is_object()) document_->Visit(&member[i], entries.back().path_);
  }
  return entries;
}

std::vector<ContentReader> ContentReader::OptionalArray(std::string_view key, size_t maxSize) const {
  return Has(key) ? Array(key, 0, maxSize) : std::vector<ContentReader>{};
}

float ContentReader::ReadNumber(const Node& node, const std::string& path, float min, float max) const {
  std::string range = "a number in [" + FormatLimit(min) + ", " + FormatLimit(max) + "]";
  if (!node.is_number()) FailAt(path, range, &node);
  auto value = node.get<double>();
  // Compared as the float the game keeps, so that an authored limit such as 0.05 accepts itself.
  if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) FailAt(path, range, &node);
  // The check above keeps this cast within float's range, outside which it would be undefined.
  // Casting before comparing matters at the limits: 0.05 as a double lies below 0.05f, which is
  // about 0.0500000007, and would miss that minimum.
  auto single = static_cast<float>(value);
  if (!(single >= min && single <= max)) FailAt(path, range, &node);
  return single;
}

// 3.0 is stored as a float and rejected, though its value is whole. The range is tested in 64 bits
// before narrowing, since 4294967297 could become 1 as an int.
int ContentReader::ReadInteger(const Node& node, const std::string& path, int min, int max) const {
  std::string range = "a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
  if (!node.is_number_integer()) FailAt(path, range, &node);
  // Without this, 18446744073709551615 would turn into -1 as int64_t and could pass a range that
  // includes -1.
  if (node.is_number_unsigned() && node.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
    FailAt(path, range, &node);
  }
  auto value = node.get<int64_t>();
  if (value < min || value > max) FailAt(path, range, &node);
  return static_cast<int>(value);
}

float ContentReader::Number(std::string_view key, float min, float max) const {
  return ReadNumber(Required(key), MemberPath(key), min, max);
}

// Two numbers after the key are the limits of a required value; with three, the first is the
// fallback. The fallback is returned as given, without a check against the limits.
float ContentReader::Number(std::string_view key, float fallback, float min, float max) const {
  return Has(key) ? Number(key, min, max) : fallback;
}

float ContentReader::Number(std::string_view key, float fallback, Limit limit) const {
  return Number(key, fallback, limit.min, limit.max);
}

int ContentReader::Integer(std::string_view key, int min, int max) const {
  return ReadInteger(Required(key), MemberPath(key), min, max);
}

int ContentReader::Integer(std::string_view key, int fallback, int min, int max) const {
  return Has(key) ? Integer(key, min, max) : fallback;
}

int ContentReader::Integer(std::string_view key, int fallback, IntLimit limit) const {
  return Integer(key, fallback, limit.min, limit.max);
}

bool ContentReader::Bool(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_boolean()) FailAt(MemberPath(key), "true or false", &member);
  return member.get<bool>();
}

bool ContentReader::Bool(std::string_view key, bool fallback) const {
  return Has(key) ? Bool(key) : fallback;
}

std::string ContentReader::String(std::string_view key) const {
  const Node& member = Required(key);
  if (!member.is_string()) FailAt(MemberPath(key), "a text", &member);
  return member.get<std::string>();
}

std::string ContentReader::String(std::string_view key, std::string_view fallback) const {
  return Has(key) ? String(key) : std::string(fallback);
}

std::string ContentReader::Choice(std::string_view key,
                                  std::initializer_list<std::string_view> choices) const {
  std::string expected = "one of";
  for (std::string_view choice : choices)
    expected += " \"" + std::string(choice) + "\"";
  const Node& member = Required(key);
  if (member.is_string()) {
    for (std::string_view choice : choices) {
      if (member.get<std::string>() == choice) return std::string(choice);
    }
  }
  // Reached by a value that is not a text and by a word outside the list. FailAt throws, so no
  // return follows.
  FailAt(MemberPath(key), expected, &member);
}

std::string ContentReader::Choice(std::string_view key, std::string_view fallback,
                                  std::initializer_list<std::string_view> choices) const {
  return Has(key) ? Choice(key, choices) : std::string(fallback);
}

// size may be at most 3, the components of the result; with 2 the third stays 0. A wrong length or
// a non-number is reported at the array, a number out of limits at its own entry, such as
// $.key[1].
engine::Vec3 ContentReader::ReadVector(const Node& node, const std::string& path, size_t size,
                                       Limit limit) const {
  std::string expected = "an array of " + std::to_string(size) + " numbers in [" + FormatLimit(limit.min) +
                         ", " + FormatLimit(limit.max) + "]";
  if (!node.is_array() || node.size() != size) FailAt(path, expected, &node);
  engine::Vec3 result(0);
  for (size_t i = 0; i < size; ++i) {
    if (!node[i].is_number()) FailAt(path, expected, &node);
    result[static_cast<int>(i)] = ReadNumber(node[i], path + IndexSegment(i), limit.min, limit.max);
  }
  return result;
}

engine::Vec3 ContentReader::Vector3(std::string_view key, Limit limit) const {
  return ReadVector(Required(key), MemberPath(key), 3, limit);
}

engine::Vec3 ContentReader::Vector3(std::string_view key, engine::Vec3 fallback, Limit limit) const {
  return Has(key) ? Vector3(key, limit) : fallback;
}

engine::Vec2 ContentReader::Vector2(std::string_view key, Limit limit) const {
  engine::Vec3 v = ReadVector(Required(key), MemberPath(key), 2, limit);
  return {v.x, v.y};
}

// Three components leave alpha at its initial 1, so [1, 0, 0] is opaque red. Failures name the
// whole array, not the component.
engine::Color ContentReader::ColorValue(std::string_view key) const {
  const Node& member = Required(key);
  const char* expected = "an array of 3 or 4 numbers in [0, 1]";
  if (!member.is_array() || member.size() < 3 || member.size() > 4)
    FailAt(MemberPath(key), expected, &member);
  float parts[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < member.size(); ++i) {
    if (!member[i].is_number()) FailAt(MemberPath(key), expected, &member);
    auto value = member[i].get<double>();
    if (!(value >= 0 && value <= 1)) FailAt(MemberPath(key), expected, &member);
    parts[i] = static_cast<float>(value);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

engine::Color ContentReader::ColorValue(std::string_view key, engine::Color fallback) const {
  return Has(key) ? ColorValue(key) : fallback;
}

// Each entry is read with its own path, so a bad number is reported at its index.
std::vector<int> ContentReader::Integers(std::string_view key, int min, int max, size_t minSize) const {
  std::vector<int> values;
  for (const ContentReader& entry : Array(key, minSize))
    values.push_back(entry.ReadInteger(*entry.node_, entry.path_, min, max));
  return values;
}

std::string ContentReader::Text() const {
  if (!node_->is_string()) FailHere("a text");
  return node_->get<std::string>();
}

std::vector<std::string> ContentReader::Strings(std::string_view key, size_t minSize, size_t maxSize) const {
  std::vector<std::string> values;
  for (const ContentReader& entry : Array(key, minSize, maxSize))
    values.push_back(entry.Text());
  return values;
}

// Walks order and not the map, whose address order can differ between runs, so a file gives the
// same first error each time. Only objects are ever visited, which it.key() relies on. With hp and
// speed asked, a key sped holding 3 gives "expected one of the known keys (hp, speed), got 3".
// Users of FromText must call this themselves to get the check.
void ContentReader::RejectUnaskedKeys() const {
  for (const Node* node : document_->order) {
    const Document::Visited& visited = document_->visited.at(node);
    for (auto it = node->begin(); it != node->end(); ++it) {
      if (visited.asked.count(it.key())) continue;
      std::string expected = "one of the known keys (";
      bool first = true;
      for (const std::string& key : visited.asked) {
        expected += (first ? "" : ", ") + key;
        first = false;
      }
      FailAt(visited.path + KeySegment(it.key()), expected + ")", &it.value());
    }
  }
}

}  // namespace game
