// IncludeRules: which project header each source file may include. Layers point down (app -> game and
// render -> engine; render never sees game), and inside game/ a folder includes only folders at or below
// it in kGameFolderOrder. Tests and benchmarks sit above the layer they test.
//
//   IncludeRules rules(sourceRoot);
//   for (const IncludeRules::Violation& v : rules.Check()) std::cout << v.Describe() << "\n";
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tree {

class IncludeRules {
 public:
  /// game/'s folders from the lowest to the highest: each may include itself and those before it.
  static const std::vector<std::string_view> kGameFolderOrder;

  struct Violation {
    std::string file;  ///< relative to the source root
    int line = 0;
    std::string include;
    std::string reason;
    std::string Describe() const;
  };

  explicit IncludeRules(std::filesystem::path sourceRoot);

  /// Every quoted include of every .h and .cpp under engine/, game/, render/, app/, tests/ and bench/.
  std::vector<Violation> Check() const;

 private:
  void CheckFile(const std::filesystem::path& file, std::vector<Violation>& found) const;
  /// Why `include` may not appear in `file` (both relative to the root), or empty when it may.
  std::string Judge(const std::string& file, const std::string& include) const;

  std::filesystem::path root_;
};

}  // namespace tree
