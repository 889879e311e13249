/*
 * Checks what is particular to the SQLite settings store: WAL mode, values that outlast a kill,
 * recovery from a damaged file, keys read from the file each time, running from memory when the
 * folder is read-only, and the listing of a file. Most tests write through one instance and read
 * through another on the same path, since a single instance could answer from its own copy. The
 * log is checked as well, because a failure should be reported once and a normal open not at all.
 */
#include "platform/services/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteSettingsStore;

class SqliteSettingsStoreTest : public ::testing::Test {
 protected:
  SqliteSettingsStoreTest() { eng::Log::SetStderr(false); }
  ~SqliteSettingsStoreTest() override { eng::Log::SetStderr(true); }
  TempDir dir;
  eng::LogCapture log;
  std::string db = dir.File("settings.db");
};

TEST_F(SqliteSettingsStoreTest, OpensInWalModeAndKeepsValuesAcrossInstances) {
  {
    SqliteSettingsStore s(db);
    ASSERT_TRUE(s.Open());
    s.SetInt("level", 3);
    s.SetString("isShare", "false");
  }
  std::ifstream header(db, std::ios::binary);
  char bytes[20] = {};
  // Byte 18 of the SQLite header is the write version, 1 for a rollback journal and 2 for WAL. The
  // array starts as zeros, so a file that is too short fails the check.
  header.read(bytes, 20);
  EXPECT_EQ(bytes[18], 2) << "WAL databases have file format 2";
  SqliteSettingsStore again(db);
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.GetInt("level"), 3);
  EXPECT_EQ(again.GetString("isShare"), "false");
  EXPECT_TRUE(log.Entries().empty());
}

// A child writes and signals back; it is killed at once, with no chance to close anything.
TEST_F(SqliteSettingsStoreTest, AWriteSurvivesSigkillRightAfterItReturns) {
  // The child has its own copy of memory, so what the parent finds later can only have come
  // through the file.
  int status = RunInKilledChild([&] {
    SqliteSettingsStore s(db);
    s.Open();
    s.SetString("durable", "yes");
    s.SetInt("count", 42);
  });
  ASSERT_TRUE(status != -1 && WIFSIGNALED(status));

  SqliteSettingsStore next(db);
  ASSERT_TRUE(next.Open());
  EXPECT_EQ(next.GetString("durable"), "yes");
  EXPECT_EQ(next.GetInt("count"), 42);
}

TEST_F(SqliteSettingsStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"not a database", [&] { std::ofstream(db, std::ios::binary) << std::string(4096, 'x'); }},
      {"torn pages", [&] {
         {
           SqliteSettingsStore s(db);
           s.Open();
           // 200 values of 100 bytes need far more than one page, so there is content where the
           // damage goes.
           for (int i = 0; i < 200; ++i) s.SetString("k" + std::to_string(i), std::string(100, 'v'));
         }
         std::fstream f(db, std::ios::binary | std::ios::in | std::ios::out);
         // With 4096-byte pages this skips the whole first page and writes over bytes 4112 to
         // 7111. The file still has a valid header and is found to be damaged only when its
         // further pages are read.
         f.seekp(4096 + 16);
         f << std::string(3000, '\x5a');
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the files moved aside by the row before, which would otherwise be counted for this
    // one.
    for (auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
    c.damage();
    log.Clear();
    SqliteSettingsStore s(db);
    EXPECT_TRUE(s.Open());
    EXPECT_TRUE(s.Entries().empty());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.Entries()[0].text.find("moved aside to " + db + ".damaged-"), std::string::npos)
        << log.Entries()[0].text;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++aside;
    EXPECT_GE(aside, 1);
    // The replacement must be a working file: a second instance has to read this value back.
    s.SetInt("fresh", 1);
    SqliteSettingsStore again(db);
    EXPECT_TRUE(again.Open());
    EXPECT_EQ(again.GetInt("fresh"), 1);
  }
}

// Progress must never go back: a store whose copy is older than the file (another writer
// stored 3 after this one read 2) reads the file's value for the read-through keys, so the
// next step writes 3 + 1 and not 2 + 1. Other keys keep the fast copy.
TEST_F(SqliteSettingsStoreTest, ReadThroughKeysAreReadFromTheFileAtEveryRead) {
  SqliteSettingsStore stale(db);
  ASSERT_TRUE(stale.Open());
  stale.SetReadThroughKeys({"isLevelUnlocked", "watchVideoLS"});
  stale.SetInt("isLevelUnlocked", 2);
  stale.SetInt("watchVideoLS", 9);
  stale.SetInt("cached", 1);
  {
    SqliteSettingsStore other(db);
    ASSERT_TRUE(other.Open());
    other.SetInt("isLevelUnlocked", 3);
    other.DeleteKey("watchVideoLS");
    other.SetInt("cached", 7);
  }
  EXPECT_EQ(stale.GetInt("isLevelUnlocked"), 3);
  // A key deleted by the other writer is gone here too, so the old 9 does not come back.
  EXPECT_FALSE(stale.HasKey("watchVideoLS"));
  // The file now holds 7, but this key is not in the read-through list, so the store's own copy
  // answers.
  EXPECT_EQ(stale.GetInt("cached"), 1);
  stale.SetInt("isLevelUnlocked", stale.GetInt("isLevelUnlocked") + 1);
  SqliteSettingsStore after(db);
  ASSERT_TRUE(after.Open());
  EXPECT_EQ(after.GetInt("isLevelUnlocked"), 4);
}

// Root ignores folder permissions, so the read-only case runs as nobody in a child.
TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderLogsOnceAndKeepsValuesInMemory) {
  {
    SqliteSettingsStore s(db);
    s.Open();
    s.SetInt("old", 5);
  }
  // Both are made read-only: in a closed folder no new database or WAL file can be created, and
  // the closed file cannot be written itself.
  chmod(dir.Path().c_str(), 0555);
  chmod(db.c_str(), 0444);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on each path, so it never returns into the test runner or runs
  // the fixture's destructors on the folder it shares with the parent.
  if (child == 0) {
    if (geteuid() == 0) {
      passwd* nobody = getpwnam("nobody");
      // The group has to change first, because a process that has given up the root user may no
      // longer set its group.
      if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(10);
    }
    // A capture of the child's own, so the count below covers just what this store logs.
    eng::LogCapture childLog;
    SqliteSettingsStore s(db);
    bool opened = s.Open();
    s.SetInt("new", 7);
    s.SetString("other", "x");
    // Open reports failure, yet the old value 5 is still read from the file and the new ones are
    // answered from memory.
    bool ok = !opened && s.IsMemoryOnly() && s.GetInt("new") == 7 && s.GetString("other") == "x" &&
              s.GetInt("old") == 5;
    int errors = 0;
    for (auto& e : childLog.Entries()) errors += e.level == eng::LogLevel::Error;
    if (!ok) fprintf(stderr, "opened=%d mem=%d new=%d old=%d\n", opened, s.IsMemoryOnly(), s.GetInt("new"), s.GetInt("old"));
    _exit(!ok ? 11 : errors != 1 ? 12 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restores write access to the folder before any ASSERT can leave the test, so that its files
  // can be removed again.
  chmod(dir.Path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot drop privileges, 11: values lost, 12: not exactly one error";
  SqliteSettingsStore after(db);
  after.Open();
  // The child's values lived in its memory alone and must not have reached the file.
  EXPECT_FALSE(after.HasKey("new"));
}

TEST_F(SqliteSettingsStoreTest, ReadFileListsEntriesSortedWithoutChangingAnything) {
  std::vector<std::pair<std::string, eng::SettingValue>> out;
  std::string error;
  // A missing file counts as success with no entries, and the call must not create it.
  EXPECT_TRUE(SqliteSettingsStore::ReadFile(db, out, error));  // missing file: empty store
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(fs::exists(db));
  {
    SqliteSettingsStore s(db);
    s.Open();
    s.SetString("b", "tab\there");
    s.SetFloat("a", 0.25f);
  }
  ASSERT_TRUE(SqliteSettingsStore::ReadFile(db, out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  // A line is key, type and value separated by tabs. The tab inside the second value is printed as
  // a backslash and a t, so a line always splits into three fields. "a" comes first although it
  // was written last.
  EXPECT_EQ(SqliteSettingsStore::PrintLine(out[0].first, out[0].second), "a\tfloat\t0.25");
  EXPECT_EQ(SqliteSettingsStore::PrintLine(out[1].first, out[1].second), "b\tstring\ttab\\there");
  // Unlike a missing file, one that is no database is a failure and must come with an error text.
  std::ofstream(dir.File("junk.db")) << std::string(2048, 'j');
  EXPECT_FALSE(SqliteSettingsStore::ReadFile(dir.File("junk.db"), out, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
