// The headless libraries must not pull in a window or GL: this program links only them.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(HeadlessLink, NoWindowOrGlLibraryIsLoaded) {
  std::ifstream maps("/proc/self/maps");
  ASSERT_TRUE(maps) << "no /proc/self/maps";
  std::string line;
  for (const char* lib : {"libSDL2", "libepoxy", "libGL", "libEGL", "libfreetype"}) {
    maps.clear();
    maps.seekg(0);
    while (std::getline(maps, line)) EXPECT_EQ(line.find(lib), std::string::npos) << line;
  }
}

}  // namespace
