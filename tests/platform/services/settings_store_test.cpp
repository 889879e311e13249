/*
 * Tests the static Settings calls, which work on the current engine's store, and the text form of
 * setting values. The fixture builds a new engine for each test, so keys set by one test are not
 * seen by the next.
 */
#include "platform/services/settings_store.h"

#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "services_fixture.h"

namespace {

using eng::SettingType;
using eng::SettingValue;

class SettingsFacadeTest : public ServicesTest {};

TEST_F(SettingsFacadeTest, DefaultsForMissingKeysAndWrongTypes) {
  EXPECT_EQ(eng::Settings::GetInt("none"), 0);
  EXPECT_EQ(eng::Settings::GetInt("none", 7), 7);
  EXPECT_EQ(eng::Settings::GetString("none"), "");
  EXPECT_EQ(eng::Settings::GetString("none", "x"), "x");
  EXPECT_FLOAT_EQ(eng::Settings::GetFloat("none", 1.5f), 1.5f);
  EXPECT_FALSE(eng::Settings::HasKey("none"));

  eng::Settings::SetString("k", "text");
  EXPECT_TRUE(eng::Settings::HasKey("k"));
  EXPECT_EQ(eng::Settings::GetInt("k", 3), 3);  // holds a string, not an int
  eng::Settings::SetInt("k", 5);                // another type replaces it
  EXPECT_EQ(eng::Settings::GetInt("k"), 5);
  EXPECT_EQ(eng::Settings::GetString("k", "gone"), "gone");
  // A key has one entry whatever its type; the int took the place of the string instead of being
  // stored beside it.
  EXPECT_EQ(eng::Services::Get().Settings().Entries().size(), 1u);
}

TEST_F(SettingsFacadeTest, EachEngineStartsWithAnEmptyStore) {
  eng::Settings::SetInt("a", 1);
  {
    // A new engine takes over the static calls as soon as it is built. When the block ends, they
    // go back to the fixture's engine, whose store still holds the key.
    eng::Engine other;
    EXPECT_FALSE(eng::Settings::HasKey("a"));
  }
  EXPECT_EQ(eng::Settings::GetInt("a"), 1);
}

TEST_F(SettingsFacadeTest, ValueTextsForPrinting) {
  EXPECT_EQ(eng::SettingValueText(SettingValue::Int(-3)), "-3");
  // 0.1f is really about 0.100000001; the text is the short form, not all the digits of the stored
  // value.
  EXPECT_EQ(eng::SettingValueText(SettingValue::Float(0.1f)), "0.1");
  EXPECT_EQ(eng::SettingValueText(SettingValue::String("a b")), "a b");
  EXPECT_STREQ(eng::SettingTypeName(SettingType::Float), "float");
}

}  // namespace
