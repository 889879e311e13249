#include "settings_contract.h"

#include <string>

namespace {

using eng::SettingsStore;

TEST_P(SettingsContract, KeysRoundTripExactly) {
  auto store = GetParam().make();
  const std::string keys[] = {"", "plain", "with space", "ünïcødé ключ 鍵", std::string("nul\0inside", 10),
                              std::string(SettingsStore::kMaxKeyBytes, 'k')};
  int i = 0;
  for (const auto& k : keys) ASSERT_TRUE(store->SetInt(k, ++i)) << k.size();
  i = 0;
  for (const auto& k : keys) EXPECT_EQ(store->GetInt(k), ++i) << k.size();
  EXPECT_EQ(store->Entries().size(), std::size(keys));
}

TEST_P(SettingsContract, ValuesOfEachTypeRoundTrip) {
  auto store = GetParam().make();
  store->SetInt("i", -2147483647 - 1);
  store->SetFloat("f", 3.14159274f);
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
  EXPECT_FALSE(store->SetString("k", std::string(SettingsStore::kMaxStringBytes + 1, 'x')));
  EXPECT_EQ(store->GetString("k"), "old");
  EXPECT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(log.Entries().size(), 2u);
  for (auto& e : log.Entries()) EXPECT_EQ(e.level, eng::LogLevel::Error);
}

TEST_P(SettingsContract, TypeChangeReplacesAndDeleteRemoves) {
  auto store = GetParam().make();
  store->SetInt("k", 1);
  store->SetFloat("k", 2.5f);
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

TEST_P(SettingsContract, EntriesAreSortedByKey) {
  auto store = GetParam().make();
  for (const char* k : {"b", "a", "c", "B"}) store->SetInt(k, 1);
  auto e = store->Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].first, "B");
  EXPECT_EQ(e[1].first, "a");
  EXPECT_EQ(e[3].first, "c");
}

INSTANTIATE_TEST_SUITE_P(Memory, SettingsContract,
                         ::testing::Values(StoreMaker{"memory", [] {
                           return std::unique_ptr<SettingsStore>(new eng::MemorySettingsStore());
                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
