#include "platform/engine/whole_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteAndTellsAMissingFileFromAnUnreadableOne) {
  TempDir dir;
  std::string out = "left over";
  const std::string bytes = std::string("a\0b\r\n", 5) + std::string(70000, 'x');
  ASSERT_TRUE(eng::ReadWholeFile(dir.Write("big.bin", bytes), out));
  EXPECT_EQ(out, bytes);
  ASSERT_TRUE(eng::ReadWholeFile(dir.Write("empty.json", ""), out));
  EXPECT_EQ(out, "");
  // /proc files report no size and must still be read to their end.
  ASSERT_TRUE(eng::ReadWholeFile("/proc/self/status", out));
  EXPECT_NE(out.find("Name:"), std::string::npos);

  EXPECT_FALSE(eng::ReadWholeFile(dir.File("missing.json"), out));
  // A folder opens but cannot be read: the callers' parsers then refuse it as empty.
  out = "left over";
  EXPECT_TRUE(eng::ReadWholeFile(dir.Path(), out));
  EXPECT_EQ(out, "");
}

}  // namespace
