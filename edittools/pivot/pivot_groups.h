#pragma once
// Date and time group values of the aggregation, and their display labels.
//
// While grouping, a date or time cell is rewritten into a group value that sorts
// in calendar order as plain text ("1日曜日", "2午後", "00" for the first month of
// the fiscal year); after the summary table is built, the final pass turns those
// values into display labels (see CPivotEngine::RelabelPivotGroups).

#include <cstdint>

#include "grid/grid_set.h"
#include "platform/cstring.h"

// How the values of a date or time group item are grouped. A switch over
// GroupUnit names every unit and has no default, so the compiler
// (-Werror=switch) shows each place a new unit must be handled.
enum class GroupUnit : int32_t {
  kNone,        // the values as they are
  kFiscalYear,  // dates
  kHalfYear,
  kQuarter,
  kMonth,
  kWeekday,
  kAmPm,        // times
  kHour,
};

// A unit as the settings file stores it: GRPCLM::groupKind and groupUnit. Date
// and time units share the unit numbers.
inline constexpr int32_t GROUP_KIND_DATE = 0;
inline constexpr int32_t GROUP_KIND_TIME = 1;
struct STOREDGROUPUNIT {
  int32_t kind;
  int32_t unit;  // 0: no grouping
  constexpr bool operator==(const STOREDGROUPUNIT&) const = default;
};
constexpr STOREDGROUPUNIT StoredGroupUnit(GroupUnit unit) {
  switch (unit) {
    case GroupUnit::kNone: return {GROUP_KIND_DATE, 0};
    case GroupUnit::kFiscalYear: return {GROUP_KIND_DATE, 1};
    case GroupUnit::kHalfYear: return {GROUP_KIND_DATE, 2};
    case GroupUnit::kQuarter: return {GROUP_KIND_DATE, 3};
    case GroupUnit::kMonth: return {GROUP_KIND_DATE, 4};
    case GroupUnit::kWeekday: return {GROUP_KIND_DATE, 5};
    case GroupUnit::kAmPm: return {GROUP_KIND_TIME, 1};
    case GroupUnit::kHour: return {GROUP_KIND_TIME, 2};
  }
  return {GROUP_KIND_DATE, 0};
}
// The stored kind of the units a column of this type (GRPCLM::columnType) is
// labelled with; -1, which names no unit, for types other than date and time.
constexpr int32_t GroupKindOfColumnType(int32_t columnType) {
  return columnType == COLTYPE_DATE ? GROUP_KIND_DATE : columnType == COLTYPE_TIME ? GROUP_KIND_TIME : -1;
}
// Units are numbered without a gap below this one.
inline constexpr int32_t GROUP_UNIT_END = 64;
// The unit stored as kind and unit number; kNone for unit 0 and for numbers
// that name no unit of that kind (a hand-edited file), which group nothing.
constexpr GroupUnit GroupUnitFromStored(int32_t kind, int32_t unit) {
  for (int32_t n = 1; n < GROUP_UNIT_END && unit > 0; ++n) {
    if (StoredGroupUnit(static_cast<GroupUnit>(n)) == STOREDGROUPUNIT{kind, unit}) return static_cast<GroupUnit>(n);
  }
  return GroupUnit::kNone;
}
// Each unit reads back from what it stores, and no two store the same.
constexpr bool GroupUnitsRoundTrip() {
  for (int32_t n = 0; n < GROUP_UNIT_END; ++n) {
    const STOREDGROUPUNIT stored = StoredGroupUnit(static_cast<GroupUnit>(n));
    if (n > 0 && stored.unit == 0) return true;  // past the last unit
    if (GroupUnitFromStored(stored.kind, stored.unit) != static_cast<GroupUnit>(n)) return false;
  }
  return false;
}
static_assert(GroupUnitsRoundTrip());

// Group value of a cell: for dates with the fiscal year starting in month
// firstMonth "%d年度", "上半期"/"下半期", quarter "1".."4", fiscal month
// "00".."11" or the weekday "1日曜日".."7土曜日" (an empty text for a cell that
// gives no month); for times written H:MM:SS or HH:MM:SS "1午前"/"2午後" or
// "%02d時" (an empty text for other forms). An empty cell gives an empty text;
// kNone gives the cell unchanged.
CString GroupValue(GroupUnit unit, const CString& cell, int firstMonth);

// Lets the next bad year or month show its message again (tests start afresh).
void ResetGroupDateNotice();

// True when ApplyDateTimeGroups leaves the cell non-empty under a group item of
// that unit: an empty cell, a date that gives no month and a time not written
// H:MM:SS have no group value. Shows no message.
bool HasGroupValue(GroupUnit unit, const CString& cell, int firstMonth);

// Display label of a fiscal year, half or quarter group value; anything else
// comes back unchanged. A value already labelled keeps its one "年度".
CString FormatPeriodLabel(GroupUnit unit, const CString& value);

// The decimal prefix of a text: leading blanks, a sign and digits; 0 without digits.
int DecimalPrefix(const CString& text);
