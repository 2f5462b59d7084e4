// Date and time group values and their display labels.
#include <gtest/gtest.h>

#include "edittools/pivot/pivot_groups.h"
#include "platform/ui_hooks.h"

namespace {

// Each case groups one date cell by a unit, with firstMonth as the month the year starts in and
// value as the expected UTF-8 group value.
struct DateCase {
  const char* name;
  GroupUnit unit;
  const char* cell;
  int firstMonth;
  const char* value;
};

class GroupDate : public ::testing::TestWithParam<DateCase> {};

// hooks records any message GroupValue raises during the call.
TEST_P(GroupDate, GivesTheGroupValue) {
  const DateCase& c = GetParam();
  RecordingUiHooks hooks;
  EXPECT_EQ(GroupValue(c.unit, CString(c.cell), c.firstMonth).ToUtf8(), c.value);
}

// With firstMonth 4 a month is counted from April, so March is (3 - 4 + 12) % 12 = 11, written
// "11", and April is "00". The quarter is that count / 3 + 1, so March is 11 / 3 + 1 = 4 and July
// is 3 / 3 + 1 = 2. The half year is first while the count is under 6, so from October January
// (count 3) is 上半期. Weekdays are prefixed 1 (Sunday) to 7 (Saturday). Slash, hyphen and 年月日 dates
// are all read, an empty cell gives an empty value, and kNone returns the cell unchanged.
INSTANTIATE_TEST_SUITE_P(
    Units, GroupDate,
    ::testing::Values(
        DateCase{"MarchIsPreviousFiscalYear", GroupUnit::kFiscalYear, "2024/3/31", 4, "2023年度"},
        DateCase{"AprilStartsTheFiscalYear", GroupUnit::kFiscalYear, "2024/4/1", 4, "2024年度"},
        DateCase{"CalendarYear", GroupUnit::kFiscalYear, "2024-12-31", 1, "2024年度"},
        DateCase{"MarchIsSecondHalf", GroupUnit::kHalfYear, "2024/3/15", 4, "下半期"},
        DateCase{"SeptemberIsFirstHalf", GroupUnit::kHalfYear, "2024/9/30", 4, "上半期"},
        DateCase{"JanuaryFirstHalfFromOctober", GroupUnit::kHalfYear, "2024/1/5", 10, "上半期"},
        DateCase{"AprilFirstHalfFromOctober", GroupUnit::kHalfYear, "2024/4/5", 10, "下半期"},
        DateCase{"MarchIsFourthQuarter", GroupUnit::kQuarter, "2024/3/15", 4, "4"},
        DateCase{"JuneIsFirstQuarter", GroupUnit::kQuarter, "2024/6/30", 4, "1"},
        DateCase{"JulyIsSecondQuarter", GroupUnit::kQuarter, "2024/7/1", 4, "2"},
        DateCase{"MarchIsMonthEleven", GroupUnit::kMonth, "2024/3/15", 4, "11"},
        DateCase{"AprilIsMonthZero", GroupUnit::kMonth, "2024年4月1日", 4, "00"},
        DateCase{"CalendarMonth", GroupUnit::kMonth, "2024/12/1", 1, "11"},
        DateCase{"Sunday", GroupUnit::kWeekday, "2024/3/17", 4, "1日曜日"},
        DateCase{"Saturday", GroupUnit::kWeekday, "2024/3/16", 4, "7土曜日"},
        DateCase{"EmptyCell", GroupUnit::kMonth, "", 4, ""},
        DateCase{"EmptyWeekday", GroupUnit::kWeekday, "", 4, ""},
        DateCase{"NoUnitKeepsCell", GroupUnit::kNone, "2024/3/15", 4, "2024/3/15"}),
    [](const auto& info) { return std::string(info.param.name); });

// Time cases carry no start month.
struct TimeCase {
  const char* name;
  GroupUnit unit;
  const char* cell;
  const char* value;
};

class GroupTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(GroupTime, GivesTheGroupValue) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(GroupValue(c.unit, CString(c.cell), 4).ToUtf8(), c.value);
}

// The hour is only read from h:mm:ss or hh:mm:ss: "13:00" without seconds and the three-digit hour
// "013:00:00" give an empty value. Morning and afternoon are prefixed 1 and 2, and 12:00:00
// already counts as afternoon.
INSTANTIATE_TEST_SUITE_P(
    Units, GroupTime,
    ::testing::Values(TimeCase{"MorningShortHour", GroupUnit::kAmPm, "9:05:00", "1午前"},
                      TimeCase{"Noon", GroupUnit::kAmPm, "12:00:00", "2午後"},
                      TimeCase{"HourPadded", GroupUnit::kHour, "9:05:00", "09時"},
                      TimeCase{"HourTwoDigits", GroupUnit::kHour, "23:59:59", "23時"},
                      TimeCase{"NoSecondsIsEmpty", GroupUnit::kHour, "13:00", ""},
                      TimeCase{"LongHourIsEmpty", GroupUnit::kHour, "013:00:00", ""},
                      TimeCase{"EmptyCell", GroupUnit::kAmPm, "", ""},
                      TimeCase{"NoUnitKeepsCell", GroupUnit::kNone, "13:00:00", "13:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file stores a unit as a kind and a number; date and time units
// share the numbers 1 and 2, and a number that names no unit groups nothing.
struct StoredCase {
  const char* name;
  int32_t kind;
  int32_t unit;
  GroupUnit expected;
};

class StoredUnit : public ::testing::TestWithParam<StoredCase> {};

// For every unit that is found, StoredGroupUnit must give back the same kind and number. kNone is
// not checked in reverse, since many stored pairs read as it.
TEST_P(StoredUnit, ReadsTheUnitOfItsKind) {
  const StoredCase& c = GetParam();
  EXPECT_EQ(GroupUnitFromStored(c.kind, c.unit), c.expected);
  if (c.expected != GroupUnit::kNone) {
    EXPECT_EQ(StoredGroupUnit(c.expected), (STOREDGROUPUNIT{c.kind, c.unit}));
  }
}

// A number means one unit per kind, so 1 is kFiscalYear for a date but kAmPm for a time. A zero,
// negative or too large number, or a kind other than date or time, reads as kNone.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredUnit,
    ::testing::Values(StoredCase{"DateOneIsFiscalYear", GROUP_KIND_DATE, 1, GroupUnit::kFiscalYear},
                      StoredCase{"TimeOneIsAmPm", GROUP_KIND_TIME, 1, GroupUnit::kAmPm},
                      StoredCase{"DateTwoIsHalfYear", GROUP_KIND_DATE, 2, GroupUnit::kHalfYear},
                      StoredCase{"TimeTwoIsHour", GROUP_KIND_TIME, 2, GroupUnit::kHour},
                      StoredCase{"DateFiveIsWeekday", GROUP_KIND_DATE, 5, GroupUnit::kWeekday},
                      StoredCase{"ZeroIsNone", GROUP_KIND_DATE, 0, GroupUnit::kNone},
                      StoredCase{"DateNineIsNone", GROUP_KIND_DATE, 9, GroupUnit::kNone},
                      StoredCase{"TimeThreeIsNone", GROUP_KIND_TIME, 3, GroupUnit::kNone},
                      StoredCase{"OtherKindIsNone", 2, 1, GroupUnit::kNone},
                      StoredCase{"NegativeIsNone", GROUP_KIND_DATE, -1, GroupUnit::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The unit's wording is added only once: a value that already carries it is kept as it is.
// Full-width digits such as ２ and ４ read as numbers, a quarter of 5 is passed through unchanged,
// and month values get no label.
TEST(PeriodLabel, LabelsEachUnitOnce) {
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kFiscalYear, u"2023").ToUtf8(), "2023年度");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kFiscalYear, u"2023年度").ToUtf8(), "2023年度");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kHalfYear, u"２").ToUtf8(), "下半期");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kHalfYear, u"上半期").ToUtf8(), "上半期");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kQuarter, u"1").ToUtf8(), "第一四半期");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kQuarter, u"４").ToUtf8(), "第四四半期");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kQuarter, u"5").ToUtf8(), "5");
  EXPECT_EQ(FormatPeriodLabel(GroupUnit::kMonth, u"03").ToUtf8(), "03");
}

// The notice flag is reset before and after, so that the one-message-per-run rule does not carry
// over between tests.
TEST(GroupDateNotice, OutOfRangeYearIsCorrectedWithOneMessagePerRun) {
  RecordingUiHooks hooks;
  ResetGroupDateNotice();
  // 1969 becomes 1970; the month stays.
  EXPECT_EQ(GroupValue(GroupUnit::kFiscalYear, u"1969/5/1", 1).ToUtf8(), "1970年度");
  // July counted from January is "06". After this second call the run must still have recorded
  // exactly one message.
  EXPECT_EQ(GroupValue(GroupUnit::kMonth, u"2040/7/1", 1).ToUtf8(), "06");
  ASSERT_EQ(hooks.Messages().size(), 1u);
  EXPECT_EQ(hooks.Messages()[0].ToUtf8(),
            "[1970] 設定できない年が有ります。1970年に変更して表示します。以降この表示はしません");
  ResetGroupDateNotice();
}

// Text that is no date gives an empty value for both units, and the two calls together raise a
// single message.
TEST(GroupDateNotice, TextThatIsNoDateGetsAnEmptyGroupValue) {
  RecordingUiHooks hooks;
  ResetGroupDateNotice();
  EXPECT_EQ(GroupValue(GroupUnit::kMonth, u"未定", 4).ToUtf8(), "");
  EXPECT_EQ(GroupValue(GroupUnit::kFiscalYear, u"未定", 4).ToUtf8(), "");
  EXPECT_EQ(hooks.Messages().size(), 1u);
  ResetGroupDateNotice();
}

}  // namespace
