/*
 * Runs one set of checks on round trips, size limits, type changes and ordering against each store
 * named in the instantiation at the end. Every test makes its own store through GetParam().make(),
 * so nothing carries over between tests. For SQLite the store is a wrapper that writes through one
 * instance and answers reads from another on the same file. A new store implementation joins by
 * adding a StoreMaker there.
 */
#include "settings_contract.h"

#include <string>

#include "platform/services/sqlite_settings_store.h"
#include "support/temp_dir.h"

namespace {

using eng::SettingsStore;

TEST_P(SettingsContract, KeysRoundTripExactly) {
  auto store = GetParam().make();
  // The keys include the empty one, one with a NUL inside, whose length of 10 is passed so the
  // text is not cut at "nul", and one of exactly the longest allowed size.
  const std::string keys[] = {"", "plain", "with space", "ünïcødé ключ 鍵", std::string("nul\0inside", 10),
                              std::string(SettingsStore::kMaxKeyBytes, 'k')};
  int i = 0;
  for (const auto& k : keys) ASSERT_TRUE(store->SetInt(k, ++i)) << k.size();
  // The count starts again so that each key must return its own number. Two keys treated as one
  // would share the later value, and the entry count below would fall short.
  i = 0;
  for (const auto& k : keys) EXPECT_EQ(store->GetInt(k), ++i) << k.size();
  EXPECT_EQ(store->Entries().size(), std::size(keys));
}

TEST_P(SettingsContract, ValuesOfEachTypeRoundTrip) {
  auto store = GetParam().make();
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
  // plain literal of type int.
  store->SetInt("i", -2147483647 - 1);
  // The value is compared for exact equality later, so a store that rounds it on the way would
  // fail.
  store->SetFloat("f", 3.14159274f);
  // Exactly the limit must be accepted; the next test shows that one more byte is refused.
  std::string big(SettingsStore::kMaxStringBytes, 'x');
  store->SetString("s", big);
  store->SetString("u", "snow ☃ and\nnewline");
  EXPECT_EQ(store->GetInt("i"), -2147483647 - 1);
  EXPECT_EQ(store->GetFloat("f"), 3.14159274f);
  EXPECT_EQ(store->GetString("s"), big);
  EXPECT_EQ(store->GetString("u"), "snow ☃ and\nnewline");
}

TEST_P(SettingsContract, OversizedInputIsRefusedAndStoresNothing) {
  auto store = GetParam().make();
  store->SetString("k", "old");
  EXPECT_FALSE(store->SetInt(std::string(SettingsStore::kMaxKeyBytes + 1, 'k'), 1));
  // The refused write aims at a key that already exists, so it also shows that the old value is
  // neither replaced nor removed.
  EXPECT_FALSE(store->SetString("k", std::string(SettingsStore::kMaxStringBytes + 1, 'x')));
  EXPECT_EQ(store->GetString("k"), "old");
  EXPECT_EQ(store->Entries().size(), 1u);
  // One error for each of the two refused writes, and none for the valid one.
  EXPECT_EQ(log.Entries().size(), 2u);
  for (auto& e : log.Entries()) EXPECT_EQ(e.level, eng::LogLevel::Error);
}

TEST_P(SettingsContract, TypeChangeReplacesAndDeleteRemoves) {
  auto store = GetParam().make();
  store->SetInt("k", 1);
  store->SetFloat("k", 2.5f);
  // Reading with the wrong type gives the caller's default: the key now holds 2.5 as a float, so
  // the int read returns -1 and neither 1 nor 2.
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetFloat("k"), 2.5f);
  store->SetString("k", "s");
  EXPECT_EQ(store->Find("k")->type, eng::SettingType::String);
  EXPECT_TRUE(store->DeleteKey("k"));
  EXPECT_FALSE(store->DeleteKey("k"));
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteAll();
  EXPECT_TRUE(store->Entries().empty());
}

// The order is by byte value, not alphabetical: "B" (0x42) comes before "a" (0x61), then "b" and
// "c".
TEST_P(SettingsContract, EntriesAreSortedByKey) {
  auto store = GetParam().make();
  for (const char* k : {"b", "a", "c", "B"}) store->SetInt(k, 1);
  auto e = store->Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].first, "B");
  EXPECT_EQ(e[1].first, "a");
  EXPECT_EQ(e[3].first, "c");
}

// The SQLite store is checked twice: as written, and read back by a second instance, so
// that what the cache answers is also what the file holds.
class ReopenedStore : public SettingsStore {
 public:
  ReopenedStore() : writer_(dir_.File("settings.db")) { writer_.Open(); }
  std::optional<eng::SettingValue> Find(std::string_view key) const override { return Fresh().Find(key); }
  bool DeleteKey(std::string_view key) override { return writer_.DeleteKey(key); }
  void DeleteAll() override { writer_.DeleteAll(); }
  std::vector<std::pair<std::string, eng::SettingValue>> Entries() const override { return Fresh().Entries(); }

 protected:
  // Passes the value to the writer's public setter for its type; whatever is neither Int nor Float
  // goes out as a string.
  bool Write(std::string_view key, eng::SettingValue value) override {
    return value.type == eng::SettingType::Int      ? writer_.SetInt(key, value.intValue)
           : value.type == eng::SettingType::Float ? writer_.SetFloat(key, value.floatValue)
                                                    : writer_.SetString(key, value.stringValue);
  }

 private:
  // Opens a new instance for each read, so no earlier cache can answer. The next call replaces
  // reader_, so the returned reference must not be kept. reader_ is mutable because the const
  // reads come through here.
  eng::SqliteSettingsStore& Fresh() const {
    reader_ = std::make_unique<eng::SqliteSettingsStore>(dir_.File("settings.db"));
    reader_->Open();
    return *reader_;
  }
  // Must stay declared before writer_, which takes its path from it during construction; it also
  // outlives both stores, as members are destroyed in reverse order.
  TempDir dir_;
  eng::SqliteSettingsStore writer_;
  mutable std::unique_ptr<eng::SqliteSettingsStore> reader_;
};

// The last argument turns StoreMaker::name into the test name, so a name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, SettingsContract,
                         ::testing::Values(StoreMaker{"memory",
                                                      [] {
                                                        return std::unique_ptr<SettingsStore>(
                                                            new eng::MemorySettingsStore());
                                                      }},
                                           StoreMaker{"sqlite_reopened",
                                                      [] { return std::unique_ptr<SettingsStore>(new ReopenedStore()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
