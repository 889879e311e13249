/*
 * Tests how TimeMaster stores a date as text and later reports the seconds passed since then.
 * Saving packs the current time into one signed 64-bit number under a settings key; checking
 * unpacks it and compares it with the clock. Clock and time zone offset are both replaced by
 * values the test sets, so the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include "engagement/time_master.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/wall_clock.h"
#include "platform/services/settings.h"

namespace {

constexpr double kJan2024 = 1704067200.0;  // 2024-01-01 00:00:00 UTC

class TimeMasterTest : public ::testing::Test {
 protected:
  TimeMasterTest() {
    eng::Log::SetStderr(false);
    SetClock(kJan2024, 0);
    keeper = eng::GameObject::Create("Keeper")->AddComponent<TimeMaster>();
  }
  ~TimeMasterTest() override {
    // The overrides capture this fixture, so they must be removed before its members go away.
    eng::WallClock::Override({}, {});
    eng::Log::SetStderr(true);
  }
  void SetClock(double unixSeconds, int64_t offsetSeconds) {
    now = unixSeconds;
    offset = offsetSeconds;
    eng::WallClock::Override([this] { return now; }, [this](int64_t) { return offset; });
  }
  eng::Engine engine;
  eng::LogCapture log;
  double now = 0;
  int64_t offset = 0;
  TimeMaster* keeper = nullptr;
};

TEST_F(TimeMasterTest, SavesTheKnownPackedFormUnderItsKey) {
  EXPECT_EQ(keeper->saveLocation, "LastSavedDate1");
  EXPECT_EQ(TimeMaster::instance.Get(), keeper);
  keeper->SaveDate();
  // This is 638396640000000000, the count of 100 ns ticks from year 1 to the start of 2024, with
  // the top bit set, hence the minus sign.
  EXPECT_EQ(eng::Settings::GetString("LastSavedDate1"), "-8584975396854775808");
}

TEST_F(TimeMasterTest, ElapsedTimeIsRealAcrossTimeZones) {
  SetClock(kJan2024, 2 * 3600);  // saved at UTC+2
  keeper->SaveDate();
  // Local time reads 02:00 at the save and 19:01:30 the evening before at the check. Subtracting
  // local times would give -25110 s instead of 90.
  SetClock(kJan2024 + 90, -5 * 3600);  // read 90 s later at UTC-5
  EXPECT_NEAR(keeper->CheckDate(), 90.0f, 0.01f);
  SetClock(kJan2024 - 30, 0);  // clock set back
  EXPECT_LT(keeper->CheckDate(), 0.0f);
}

TEST_F(TimeMasterTest, WithoutASavedDateTheResultIsTheAgeOfTheCalendar) {
  float seconds = keeper->CheckDate();
  double expected = (TimeMaster::kUnixEpochTicks + kJan2024 * 1e7 - 1) / 1e7;
  // The result is a float, whose steps are 4096 s apart at this size, so the tolerance is
  // relative: about 64000 s.
  EXPECT_NEAR(seconds, expected, expected * 1e-6);
  EXPECT_NEAR(seconds, 6.4e10, 0.05e10);
}

TEST_F(TimeMasterTest, TextsThatSaveDateDidNotWriteCountAsNoSavedDate) {
  float fresh = keeper->CheckDate();
  // The 20-digit number does not fit in 64 bits. The last one does fit, being 2^62 - 1, and must
  // be refused all the same.
  for (const char* bad : {"yesterday", "", "12abc", "99999999999999999999", "4611686018427387903"}) {
    eng::Settings::SetString("LastSavedDate1", bad);
    log.Clear();
    EXPECT_FLOAT_EQ(keeper->CheckDate(), fresh) << bad;
    EXPECT_TRUE(log.Contains("holds no saved date")) << bad;
  }
}

TEST(TimeMasterPacking, RoundTripsLocalDatesAndFormats) {
  // This test has no fixture, so it sets the clock itself and has to clear it at the end. The one
  // hour offset makes local and UTC ticks differ, so mixing them up would show.
  eng::WallClock::Override([] { return kJan2024; }, [](int64_t) { return int64_t(3600); });
  int64_t utc = TimeMaster::kUnixEpochTicks + int64_t(kJan2024) * TimeMaster::kTicksPerSecond;
  auto local = TimeMaster::UnpackToLocalTicks(TimeMaster::PackLocal(utc));
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(*local, utc + 3600 * TimeMaster::kTicksPerSecond);
  EXPECT_EQ(TimeMaster::FormatTicks(*local), "2024-01-01 01:00:00");
  EXPECT_EQ(TimeMaster::FormatTicks(1), "0001-01-01 00:00:00");
  eng::WallClock::Override({}, {});
}

}  // namespace
