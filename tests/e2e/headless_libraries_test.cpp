// A headless run of the runner itself maps no window, GL, font or sound library: read from
// the live process, since what a program links and what it loads can differ.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

// Starts the runner with its output on a pipe, in a throwaway HOME.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;

  Child(const std::vector<std::string>& args, const e2e::TempDir& home, bool display) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      close(fds[1]);
      setenv("HOME", home.Path().c_str(), 1);
      setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
      setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", home.Path().c_str(), 1);
      if (!display) setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
      std::vector<std::string> copy = args;
      std::vector<char*> argv{const_cast<char*>(SKYWAY_BIN)};
      for (auto& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(SKYWAY_BIN, argv.data());
      _exit(127);
    }
    close(fds[1]);
    out = fdopen(fds[0], "r");
  }
  // Reads output lines until one contains `text` (false at the end of the output).
  bool WaitFor(const std::string& text, std::string* seen) {
    char line[4096];
    while (out && std::fgets(line, sizeof line, out)) {
      *seen += line;
      if (std::string(line).find(text) != std::string::npos) return true;
    }
    return false;
  }
  int Finish(bool kill) {
    if (kill) ::kill(pid, SIGKILL);
    // A child that goes on writing to a closed pipe would die of SIGPIPE: read it out.
    char line[4096];
    while (!kill && out && std::fgets(line, sizeof line, out)) {
    }
    if (out) std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// The mapped files of a headless run as soon as its output shows `text`.
std::string MapsOnceShown(std::vector<std::string> args, const std::string& text) {
  e2e::TempDir home;
  args.insert(args.begin(), {"--headless", "--until", "100000", "--data-dir", home.File("d")});
  Child run(args, home, true);
  EXPECT_GT(run.pid, 0);
  if (run.pid <= 0) return "";
  std::string seen;
  bool shown = run.WaitFor(text, &seen);
  std::ifstream maps("/proc/" + std::to_string(run.pid) + "/maps");
  std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  run.Finish(true);
  EXPECT_TRUE(shown) << seen;
  EXPECT_NE(all.find("libc.so"), std::string::npos) << "read the maps too early or too late:\n" << all;
  return all;
}

TEST(HeadlessLibraries, AHeadlessRunMapsNoWindowGlFontOrSoundLibrary) {
  std::string all = MapsOnceShown({"--scene", "MenuScene"}, "scene 'MenuScene' loaded");
  for (const char* lib : {"libSDL2", "libepoxy", "libGL", "libEGL", "libgbm", "libfreetype", "libfontconfig",
                          "libX11", "libxcb", "libwayland", "libxkbcommon", "libasound", "libpulse",
                          "libsndfile", "libdecor"})
    EXPECT_EQ(all.find(lib), std::string::npos) << lib << " is mapped";
  // Nor, having nothing to download, libcurl and the TLS libraries behind it.
  for (const char* lib : {"libcurl", "libssl", "libcrypto", "libgnutls", "libssh"})
    EXPECT_EQ(all.find(lib), std::string::npos) << lib << " is mapped";
}

TEST(HeadlessLibraries, TheFirstDownloadOpensLibcurl) {
  e2e::TempDir dir;
  std::ofstream(dir.File("AdsetupXML.xml")) << "<a/>";
  // Boot reads its configuration through the download service; GetXMLData is its answer.
  std::string all = MapsOnceShown({"--config-url", "file://" + dir.File("AdsetupXML.xml")}, "GetXMLData");
  EXPECT_NE(all.find("libcurl.so.4"), std::string::npos) << all;
}

TEST(HeadlessLibraries, AWindowedRunIsHandedToTheDesktopProgram) {
  // With no video driver the desktop program says so and goes on headless: only it can.
  e2e::TempDir home;
  Child run({"--scene", "MenuScene", "--until", "0", "--data-dir", home.File("d")}, home, false);
  ASSERT_GT(run.pid, 0);
  std::string seen;
  EXPECT_TRUE(run.WaitFor("no window could be opened; running headless", &seen)) << seen;
  EXPECT_EQ(run.Finish(false), 0) << seen;
}

}  // namespace
