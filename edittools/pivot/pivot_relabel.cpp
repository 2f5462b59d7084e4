// Aggregation engine: the final pass over the finished table.
#include "edittools/pivot/pivot_engine.h"
#include "edittools/pivot/pivot_groups.h"

namespace {

bool HasKei(const CString& cell) { return cell.Find(u"計") >= 0; }

// The cross table's headings may have been widened to full-width digits before
// they are labelled; the labels read them as plain digits.
CString PlainDigits(CString cell) {
  for (int i = 0; i < cell.GetLength(); ++i) {
    const char16_t c = cell[i];
    if (c >= u'\uFF10' && c <= u'\uFF19') cell.SetAt(i, static_cast<char16_t>(u'0' + (c - u'\uFF10')));
  }
  return cell;
}

CString FiscalMonthLabel(const CString& cell, int nendMonth) {
  int month = DecimalPrefix(PlainDigits(cell)) + nendMonth;
  if (month > 12) month -= 12;
  return CString::Build(u"%d月", month);
}

// The unit whose labels a group item's cells get: the kind comes from the
// column's type (2 date, 3 time) the item was chosen with.
GroupUnit LabelUnit(const GRPCLM& item) {
  return GroupUnitFromStored(GroupKindOfColumnType(item.columnType), item.groupUnit);
}

// The display form of one group value; `header` selects the rules of the cross
// table's header rows, which leave the cells of other units alone.
CString LabelCell(CString cell, GroupUnit unit, int nendMonth, bool header) {
  switch (unit) {
    case GroupUnit::kAmPm:
      cell.Replace(u"1午前", u"午前");
      cell.Replace(u"2午後", u"午後");
      break;
    case GroupUnit::kFiscalYear:
    case GroupUnit::kHalfYear:
    case GroupUnit::kQuarter:
      if (!HasKei(cell)) cell = FormatPeriodLabel(unit, PlainDigits(cell));
      break;
    case GroupUnit::kMonth:
      if (!HasKei(cell)) cell = FiscalMonthLabel(cell, nendMonth);
      break;
    case GroupUnit::kWeekday:
      if (cell.Mid(2, 2) == u"曜日") cell.Delete(0);
      break;
    case GroupUnit::kNone:
    case GroupUnit::kHour:
      if (header) {
        if (unit == GroupUnit::kNone) {
          cell.Replace(u"00以前", u"以前");
          cell.Replace(u"00以前小計", u"以前小計");
        }
        return cell;
      }
      if (cell != u"小計" && (cell.Find(u"*計*") >= 0 || cell.Find(u"*合計*") >= 0)) cell.Remove(u'*');
      break;
  }
  if (!header) {
    cell.Replace(u"00以前", u"以前");
    cell.Replace(u"00以前小計", u"以前小計");
  }
  return cell;
}

}  // namespace

void CPivotEngine::RelabelPivotGroups() {
  const int rowItems = run_.rowItemCount;
  const int colItems = run_.colItemCount;
  std::vector<GroupUnit> rowUnits(rowItems, GroupUnit::kNone);
  std::vector<GroupUnit> headerUnits(colItems, GroupUnit::kNone);
  for (const GRPCLM& item : run_.groupItems) {
    const GroupUnit unit = LabelUnit(item);
    if (item.orientation == 1) {
      const int col = rowItems - item.level;
      if (col >= 0 && col < rowItems) rowUnits[col] = unit;
    } else if (item.orientation == 2) {
      const int h = colItems - item.level + 3;
      if (h >= 0 && h < colItems) headerUnits[h] = unit;
    }
  }
  // Removes every occurrence of the first tag the label holds: 4, 3, 2, then 1.
  auto dropTag = [&](CString& cell) {
    if (!HasKei(cell)) return;
    for (int n = 4; n >= 1; --n) {
      if (cell.Find(Tag(n)) >= 0) {
        cell.Replace(Tag(n), CString());
        return;
      }
    }
  };
  for (int r = g_.titleRow + 1; r < g_.dataRows; ++r) {
    for (int c = 0; c < rowItems; ++c) {
      const CString& old = g_.data.GetAt(r, c);
      if (old.IsEmpty()) continue;  // an empty cell never gets a period label
      CString cell = LabelCell(old, rowUnits[c], run_.nendMonth, false);
      dropTag(cell);
      if (cell != old) g_.data.SetAt(r, c, std::move(cell));
    }
  }
  if (colItems == 0) return;
  const int firstHeader = firstTitleRow_ + (run_.sumCount == 1 ? 1 : 0);
  for (int h = firstHeader; h <= g_.titleRow; ++h) {
    const int index = h - firstHeader;
    const GroupUnit unit = index < colItems ? headerUnits[index] : GroupUnit::kNone;
    for (int c = rowItems; c < g_.dataCols; ++c) {
      const CString& old = g_.data.GetAt(h, c);
      if (old.IsEmpty()) continue;
      CString cell = LabelCell(old, unit, run_.nendMonth, true);
      dropTag(cell);
      if (cell != old) g_.data.SetAt(h, c, std::move(cell));
    }
  }
}
