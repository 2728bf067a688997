// A copy of the shipped content in a temp folder, for tests that break one file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/content/game_content.h"

namespace game::testing {

class ContentCopy {
 public:
  ContentCopy() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("vellix-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(GameContent::BuiltInDirectory(), dir_, std::filesystem::copy_options::recursive);
  }
  ~ContentCopy() { std::filesystem::remove_all(dir_); }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  std::string Text(const std::string& file) const {
    std::ifstream in(dir_ / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
  }
  /// Replaces the first `from` in `file` by `to`; fails the test when `from` is not there.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Text(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write(file, text);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace game::testing
