// The rules with numbers of the contest page, the settings and the lists that arrive a page
// at a time, and the check of dictionary words used as printf formats.
#include <gtest/gtest.h>

#include <string>

#include "screens/rules/contest_numbers.h"
#include "screens/rules/list_paging.h"
#include "screens/rules/printf_format.h"
#include "screens/rules/ranking_throttle.h"
#include "screens/rules/settings_rules.h"

namespace {

constexpr float kTick = 0.025f;

// Feeds the time in small steps, as a running screen would. Adding 0.5 rounds the number of steps
// to the nearest whole one; the cast alone would lose a step whenever the quotient falls just
// below it.
void advanceSeconds(RankingThrottle& throttle, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kTick + 0.5f); ++i) throttle.advance(kTick);
}

TEST(RankingThrottleTest, AnUnforcedRequestWaitsTwoMinutesAfterTheLast) {
  RankingThrottle throttle;
  EXPECT_TRUE(throttle.take(false)) << "the first request always goes";
  advanceSeconds(throttle, 60);
  EXPECT_FALSE(throttle.take(false)) << "60 s later";
  // 60 + 61 leaves a full second beyond the two minutes, so the rounding error of 4840 added steps
  // cannot decide the outcome.
  advanceSeconds(throttle, 61);
  EXPECT_TRUE(throttle.take(false)) << "121 s after the first";
  EXPECT_FALSE(throttle.take(false)) << "the one just sent starts the wait again";
}

TEST(RankingThrottleTest, AForcedRequestAlwaysGoesAndRestartsTheWait) {
  RankingThrottle throttle;
  EXPECT_TRUE(throttle.take(false));
  advanceSeconds(throttle, 100);
  // This one goes after only 100 s, inside the wait, and the wait is then measured from here and
  // no longer from the first request.
  EXPECT_TRUE(throttle.take(true));
  advanceSeconds(throttle, 100);
  EXPECT_FALSE(throttle.take(false)) << "100 s after the forced one";
  // 100 + 21 = 121 s after the forced request.
  advanceSeconds(throttle, 21);
  EXPECT_TRUE(throttle.take(false));
}

TEST(ContestNumbersTest, OwnRankingShowsPlainUpToTenThousand) {
  EXPECT_EQ(contest_numbers::ownRankingText(1), "1");
  EXPECT_EQ(contest_numbers::ownRankingText(10000), "10000");
  // The first number past the limit changes the form; 10000 itself is still written out.
  EXPECT_EQ(contest_numbers::ownRankingText(10001), "1W+");
  EXPECT_EQ(contest_numbers::ownRankingText(100000), "1W+") << "the server's 'no score yet'";
}

TEST(ContestNumbersTest, CountdownSplitsIntoDaysAndHoursLeftOver) {
  // 90061 s is 86400 + 3600 + 61, so one day and one hour, and the 61 s left over are dropped. One
  // second short of seven days gives 6 and 23. A time already past gives zeros, not negative
  // parts.
  struct Case {
    long long seconds;
    int days, hours;
  } cases[] = {{90061, 1, 1},          {0, 0, 0}, {3599, 0, 0}, {86399, 0, 23}, {86400, 1, 0},
               {7 * 86400 - 1, 6, 23}, {-5, 0, 0}};
  for (const Case& c : cases) {
    const contest_numbers::DaysHours left = contest_numbers::daysAndHours(c.seconds);
    EXPECT_EQ(left.days, c.days) << c.seconds;
    EXPECT_EQ(left.hours, c.hours) << c.seconds;
  }
}

TEST(ContestNumbersTest, TheFirstThreeRowsWearMedalsAndTheRestTheirNumber) {
  const char* medals[] = {"JinPai.png", "YinPai.png", "TongPai.png"};
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(contest_numbers::rowHasMedal(row));
    EXPECT_STREQ(contest_numbers::medalImage(row), medals[row]);
  }
  // A row without a medal has a null image name, and that includes the row -1, which must not
  // index the list of images.
  for (int row : {3, 4, 9, -1}) {
    EXPECT_FALSE(contest_numbers::rowHasMedal(row)) << row;
    EXPECT_EQ(contest_numbers::medalImage(row), nullptr) << row;
  }
}

TEST(ContestNumbersTest, ScoresLongerThanEightCharactersShrinkToEight) {
  EXPECT_FLOAT_EQ(contest_numbers::scoreLabelScale(7), 1.0f);
  EXPECT_FLOAT_EQ(contest_numbers::scoreLabelScale(8), 1.0f);
  // The scale is 8 divided by the length, so nine characters take the width of eight.
  EXPECT_FLOAT_EQ(contest_numbers::scoreLabelScale(9), 8.0f / 9.0f);  // "1,234,567" + 1
  EXPECT_FLOAT_EQ(contest_numbers::scoreLabelScale(10), 0.8f);        // "10,000,000"
}

TEST(SettingsRulesTest, TheKnobStopsAtBothEndsOfTheBar) {
  const float barX = 40, width = 160;
  // The knob is first held between 40 and 40 + 160 = 200, and the volume is its share of the way:
  // 120 gives (120 - 40) / 160 = 0.5.
  struct Case {
    float wanted, x, volume;
  } cases[] = {{0, 40, 0},    {40, 40, 0},   {120, 120, 0.5f},
               {200, 200, 1}, {500, 200, 1}, {-90, 40, 0}};
  for (const Case& c : cases) {
    const settings_rules::VolumeKnob knob = settings_rules::dragKnob(c.wanted, barX, width);
    EXPECT_FLOAT_EQ(knob.x, c.x) << c.wanted;
    EXPECT_FLOAT_EQ(knob.volume, c.volume) << c.wanted;
  }
  // The share would divide by the width, so a width of zero has to give a plain 0.
  EXPECT_FLOAT_EQ(settings_rules::dragKnob(90, barX, 0).volume, 0) << "a bar without width";
  // The way back from volume to position: 40 + 0.25 * 160 = 80. Volumes outside 0 to 1 stop at the
  // ends of the bar.
  EXPECT_FLOAT_EQ(settings_rules::knobXForVolume(0.25f, barX, width), 80);
  EXPECT_FLOAT_EQ(settings_rules::knobXForVolume(3, barX, width), 200);
  EXPECT_FLOAT_EQ(settings_rules::knobXForVolume(-1, barX, width), 40);
}

TEST(SettingsRulesTest, TwoLanguagePressesFromAnyChineseTypeLandOnChinese) {
  for (int start : {0, 1}) {
    const int once = settings_rules::nextLanguageType(start);
    EXPECT_EQ(once, settings_rules::kLanguageEnglish) << start;
    EXPECT_EQ(settings_rules::nextLanguageType(once), settings_rules::kLanguageChinese) << start;
  }
  // A type that is neither of the known ones also goes to English, so one press is enough to leave
  // it.
  EXPECT_EQ(settings_rules::nextLanguageType(7), settings_rules::kLanguageEnglish);
}

TEST(ListPagingTest, TheNextPageIsAskedOnlyAtTheLastRowAndOnceUntilItsReply) {
  ListPaging paging;
  EXPECT_EQ(paging.rowShown(8, 10, 25), -1) << "not the last row";
  // The arguments are the row shown, the rows held and the total. The answer is the offset to ask
  // from, which equals the rows held, or -1 for no request.
  EXPECT_EQ(paging.rowShown(9, 10, 25), 10) << "the last row asks for the next ten";
  EXPECT_TRUE(paging.isWaiting());
  EXPECT_EQ(paging.rowShown(9, 10, 25), -1) << "the page is on its way";
  paging.replyArrived();
  EXPECT_EQ(paging.rowShown(19, 20, 25), 20);
  paging.replyArrived();
  EXPECT_EQ(paging.rowShown(24, 25, 25), -1) << "all held";
  EXPECT_EQ(paging.rowShown(0, 0, 25), -1) << "nothing held: the first page is asked elsewhere";
}

TEST(ListPagingTest, APageThatBroughtNothingIsNotAskedForAgainUntilTheListStartsOver) {
  ListPaging paging;
  EXPECT_EQ(paging.rowShown(4, 5, 12), 5);
  paging.replyArrived();  // nothing came
  // Five of twelve rows are held and row 4 is the last, so without a memory of the fruitless
  // request each showing of that row would send another one.
  EXPECT_EQ(paging.rowShown(4, 5, 12), -1);
  // Asking for the first page forgets that memory, so the same offset 5 may be asked for again.
  paging.firstPageRequested();
  paging.replyArrived();
  EXPECT_EQ(paging.rowShown(4, 5, 12), 5) << "after a refresh";
}

TEST(ListPagingTest, AFirstPageOnItsWayHoldsBackFurtherPages) {
  ListPaging paging;
  paging.firstPageRequested();
  // Row 4 is the last of five held rows and would normally ask for more, but a pending first page
  // counts as waiting too.
  EXPECT_EQ(paging.rowShown(4, 5, 12), -1);
  paging.replyArrived();
  EXPECT_EQ(paging.rowShown(4, 5, 12), 5);
}

TEST(PrintfFormatTest, AWordIsAFormatOnlyWithExactlyTheConversionsPassed) {
  // The expected string names the conversions in order, one letter for each argument. Width and
  // zero padding pass because they take no argument. A star would take one more, lld reads a wider
  // type, %n writes through a pointer, and a lone percent at the end is incomplete. With printf
  // each of these mismatches is undefined behaviour.
  struct Case {
    const char* format;
    const char* expected;
    bool holds;
  } cases[] = {
      {"%d天%d小时", "dd", true},
      {"%dd %dh", "dd", true},
      {"%d天", "dd", false},
      {"%d天%d小时%s", "dd", false},
      {"Thanks! %d gold", "d", true},
      {"100%% sure: %d", "d", true},
      {"%s gold", "d", false},
      {"%n", "d", false},
      {"%*d", "d", false},
      {"%lld", "d", false},
      {"%05d", "d", true},
      {"50%", "", false},
      {"plain", "", true},
      {"%d", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printf_format::holds(c.format, c.expected), c.holds) << c.format;
}

}  // namespace
