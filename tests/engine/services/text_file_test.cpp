// Reading a file the game was pointed at: what it refuses, each with a line that names the file, before
// anything could hang (a pipe) or fill the memory (a device that never ends, a huge file).
#include "engine/services/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "support/temp_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, ReadsEveryByteOfAFileWithinTheLimit) {
  TempDir dir;
  // The length is passed because the text holds a zero byte, where a string built from the pointer
  // alone would stop. The carriage return and the 0xff byte would show a text-mode or character
  // conversion.
  const std::string bytes("line one\r\n\0binary\xff tail", 22);
  std::ofstream(dir.path() / "level.json", std::ios::binary) << bytes;
  // The limit equals the size of the file: a file exactly at the limit is still read.
  EXPECT_EQ(TextFile::Read(dir.path() / "level.json", bytes.size()), bytes);
}

TEST(TextFile, RefusesWhatWouldHangOrFillTheMemoryWithALineNamingIt) {
  // One kind of path to refuse. make creates it inside the given directory and returns its path;
  // missing tells a path with nothing there from one that exists but is refused.
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> make;
    const char* reason;
    bool missing;
  };
  const Case cases[] = {
      {"nothing there", [](const fs::path& d) { return d / "gone.json"; }, "does not exist", true},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directory(d / "levels");
         return d / "levels";
       },
       "is not a regular file", false},
      {"a pipe nobody writes to",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe.json").c_str(), 0600);
         return d / "pipe.json";
       },
       "is not a regular file", false},
      {"a device that never ends",
       [](const fs::path& d) {
         // The link is followed and its target judged: the device has no end, so a reader that
         // trusted the name would never finish.
         fs::create_symlink("/dev/zero", d / "zero.json");
         return d / "zero.json";
       },
       "is not a regular file", false},
      {"a file one byte over the limit",
       [](const fs::path& d) {
         // One byte over the limit of 100 used below. The temporary stream closes at the end of
         // the statement, so the full size is on disk before the read.
         std::ofstream(d / "big.json") << std::string(101, 'x');
         return d / "big.json";
       },
       "is larger than 100 bytes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = c.make(dir.path());
    try {
      TextFile::Read(file, 100);
      // Reached just when nothing was thrown. An exception of another type passes the handler and
      // fails the test through the framework.
      ADD_FAILURE() << "read";
    } catch (const TextFileError& error) {
      EXPECT_EQ(error.reason(), c.reason);
      EXPECT_EQ(error.missing(), c.missing);
      EXPECT_EQ(std::string(error.what()), file.string() + " " + c.reason);
    }
  }
}

}  // namespace
}  // namespace engine::testing
