#include "jobsheet/sheet/csv_page_exchange.h"

#include <algorithm>

#include "jobsheet/sheet/column_codes.h"

namespace {

// Header text of displayed column k; empty beyond the displayed columns.
CString NameOf(const CCsvPropPage& page, int k) { return page.GetColumnName(k); }

bool IsDisplayedName(const CCsvPropPage& page, const CString& name) {
  const CString wanted = Trimmed(name);
  if (wanted.IsEmpty()) return false;
  for (int k = 0; k < page.m_ColCount && k < GRID_COLS; ++k) {
    if (NameOf(page, k) == wanted) return true;
  }
  return false;
}

int DisplayedCount(const CCsvPropPage& page) { return std::clamp(page.m_ColCount, 0, GRID_COLS); }

// A definition as the page reads it: its columns' header names, sources in
// column order.
HORIZONSUM ReadByName(const CCsvPropPage& page, const HORIZONTAL& def, bool withMinutes) {
  HORIZONSUM item;
  const int n = DisplayedCount(page);
  int next = 0;
  for (int k = 0; k < n; ++k) {
    if (def.flags[k] == HZ_INPUT) item.m_Columns[next++] = NameOf(page, k);
    if (def.flags[k] == HZ_RESULT) item.m_Result = NameOf(page, k);
  }
  item.m_Minutes = withMinutes ? def.minutes : 0;
  return item;
}

// What goes into the record for one definition. One the page set up goes as
// the page reads it; one taken from a job goes as the job wrote it while the
// page reads it as when it was taken. Once changed on the page (a column
// renamed, moved or deleted) its placed names follow the page, and a name the
// page never placed stays: a definition never turns silently into one over
// other columns.
HORIZONSUM DefinitionToWrite(const CCsvPropPage& page, const HORIZONTAL& def, bool withMinutes) {
  HORIZONSUM now = ReadByName(page, def, withMinutes);
  if (!def.taken) return now;
  const TakenDefinition& taken = *def.taken;
  if (now == taken.read) return taken.item;
  HORIZONSUM merged;
  merged.m_Minutes = now.m_Minutes;
  merged.m_Result = now.m_Result.IsEmpty() ? taken.item.m_Result : now.m_Result;
  int next = 0;
  int k = 0;
  for (size_t i = 0; i < taken.sourcePlaced.size() && next < kJobNameSlots; ++i) {
    if (!taken.sourcePlaced[i]) {
      merged.m_Columns[next++] = taken.item.m_Columns[i];
    } else if (k < kJobNameSlots && !now.m_Columns[k].IsEmpty()) {
      merged.m_Columns[next++] = now.m_Columns[k++];
    }
  }
  while (next < kJobNameSlots && k < kJobNameSlots && !now.m_Columns[k].IsEmpty())
    merged.m_Columns[next++] = now.m_Columns[k++];
  return merged;
}

std::vector<HORIZONSUM> DefinitionsToWrite(const CCsvPropPage& page, const std::vector<HORIZONTAL>& defs,
                                           bool withMinutes) {
  std::vector<HORIZONSUM> out;
  for (const HORIZONTAL& def : defs) out.push_back(DefinitionToWrite(page, def, withMinutes));
  return out;
}

// The first displayed column bearing the trimmed name; -1 none.
int ColumnNamed(const CCsvPropPage& page, const CString& name) {
  const CString wanted = Trimmed(name);
  if (wanted.IsEmpty()) return -1;
  for (int k = 0; k < DisplayedCount(page); ++k) {
    if (NameOf(page, k) == wanted) return k;
  }
  return -1;
}

}  // namespace

void ReadCsvPageInto(JOBSETTING& job, const CCsvPropPage& page, int editCols, int editModeEntered, int& sendRows,
                     int& sendCols) {
  const int n = DisplayedCount(page);
  job.m_CsvHederTyp = static_cast<uint8_t>(page.m_State.m_DataHeader);
  sendCols = page.m_ColCount;
  sendRows = page.m_RowCount;

  if (editModeEntered == 0) {
    if (page.m_SortCols[0] > 0) {
      job.m_SortCount = 3;
      for (int i = 0; i < 3; ++i) {
        job.m_SortCol[i] = page.m_SortCols[i];
        job.m_SortType[i] = page.m_SortTypes[i];
        job.m_SortDesc[i] = page.m_SortDesc[i];
      }
    } else {
      job.m_SortCount = 0;
      for (int i = 0; i < 3; ++i) job.m_SortCol[i] = job.m_SortType[i] = job.m_SortDesc[i] = 0;
    }
    job.m_InpSelecMacro = page.m_Condition;
    bool identity = n == page.m_ColCount;
    for (int i = 0; i < n && identity; ++i) identity = page.m_ColumnMap[i] == i + 1;
    job.m_Select.Empty();
    // The identity order needs no list; the edit-grid width is what "all columns" means.
    if (page.m_ColumnsChanged != 0 && !(identity && n == editCols)) {
      bool firstItem = true;
      for (int i = 0; i < n; ++i) {
        if (page.m_ColumnMap[i] == 0) continue;
        job.m_Select += CString::Build(firstItem ? u"%d" : u",%d", page.m_ColumnMap[i]);
        firstItem = false;
      }
    }
    job.m_FieldNames.clear();
    for (int i = 0; i < n; ++i) {
      if (page.m_HeaderEdited[i] == 1) job.m_FieldNames.push_back(FIELDNAME{i, page.m_HeaderNames[i]});
    }
    for (const FIELDNAME& f : page.m_UnshownFieldNames) {
      if (f.m_Column >= n) job.m_FieldNames.push_back(f);
    }
  }

  // Entries and items the page cannot show are kept after the ones it writes.
  std::vector<CString> keptEntries[NAMELIST_COUNT];
  for (int list = 0; list < NAMELIST_COUNT; ++list) {
    for (int i = 0; i < kJobNameSlots && !NameListEntry(job, list, i).IsEmpty(); ++i) {
      if (!IsDisplayedName(page, NameListEntry(job, list, i))) keptEntries[list].push_back(NameListEntry(job, list, i));
    }
  }
  std::vector<BARCOD_STAMPEAI> oldItems = std::move(job.m_ColumnItems);
  job.m_ColumnItems.clear();
  for (int i = 0; i < kJobNameSlots; ++i) {
    job.m_Sum[i].Empty();
    for (int j = 0; j < 2; ++j) {
      job.m_Counts[i][j].Empty();
      job.m_Ave[i][j].Empty();
    }
  }

  int next[NAMELIST_COUNT] = {};
  for (int c = 1; c <= 11; ++c) {
    const COLUMNCODEINFO* info = FindColumnCode(c);
    for (int k = 0; k < n; ++k) {
      if (page.m_State.m_ColumnCodes[k] != c) continue;
      const CString name = NameOf(page, k);
      if (info->nameList >= 0) {
        NameListEntry(job, info->nameList, next[info->nameList]++) =
            name.IsEmpty() ? CString::Build(u"%d", k + 1) : name;
        continue;
      }
      BARCOD_STAMPEAI item;
      item.m_Kind = static_cast<uint8_t>(info->itemKind);
      item.m_Code = info->itemCode != nullptr ? CString(info->itemCode) : page.m_ColorRuleText;
      item.m_ColumnNo = k + 1;
      item.m_ColumnName = name;
      for (const BARCOD_STAMPEAI& old : oldItems) {
        if (old.m_Kind == kItemBarcode && item.m_Kind == kItemBarcode && ColumnCodeOfItem(old) == c &&
            Trimmed(old.m_ColumnName) == name) {
          item.m_NotTrim = old.m_NotTrim;
        }
      }
      job.m_ColumnItems.push_back(std::move(item));
    }
  }
  for (int list = 0; list < NAMELIST_COUNT; ++list) {
    for (const CString& entry : keptEntries[list]) {
      bool present = false;
      for (int i = 0; i < next[list]; ++i) present = present || NameListEntry(job, list, i) == entry;
      if (!present && next[list] < kJobNameSlots) NameListEntry(job, list, next[list]++) = entry;
    }
  }
  for (const BARCOD_STAMPEAI& old : oldItems) {
    if (ColumnCodeOfItem(old) == CODE_NONE || !IsDisplayedName(page, old.m_ColumnName)) {
      job.m_ColumnItems.push_back(old);
    }
  }

  job.m_RowSums = DefinitionsToWrite(page, page.m_RowTotals, false);
  job.m_TimeSpans = DefinitionsToWrite(page, page.m_TimeSpans, true);
  job.m_Grp = page.m_GroupCol > 0 ? NameOf(page, page.m_GroupCol - 1) : CString();
  job.m_Subject = page.m_State.m_SubjectCol > 0 ? NameOf(page, page.m_State.m_SubjectCol - 1) : CString();
  job.m_Break = page.m_State.m_PageBreak == 1 ? 1 : 0;
}

void MatchJobToCsvPage(const JOBSETTING& job, CCsvPropPage& page, int editCols) {
  const int cols = std::clamp(editCols, 0, GRID_COLS);
  int cursor[NAMELIST_COUNT] = {};
  std::vector<bool> used[NAMELIST_COUNT];
  for (auto& u : used) u.assign(kJobNameSlots, false);
  const CString grp = Trimmed(job.m_Grp);
  const CString subject = Trimmed(job.m_Subject);

  for (int c = 0; c < GRID_COLS; ++c) {
    if (c < cols) {
      bool known = false;
      for (const COLDATA& d : page.m_OmittedColumns) known = known || d.m_SourceColumn == c + 1;
      // Any shown column counts, also one after a computed column beyond the data.
      for (int j = 0; j < DisplayedCount(page) && !known; ++j) known = page.m_ColumnMap[j] == c + 1;
      if (!known) {
        COLDATA d;
        d.m_SourceColumn = c + 1;
        page.m_OmittedColumns.push_back(d);
      }
    }
    const CString name = NameOf(page, c);
    if (name.IsEmpty()) continue;
    for (int list = 0; list < NAMELIST_COUNT; ++list) {
      if (cursor[list] < kJobNameSlots && Trimmed(NameListEntry(job, list, cursor[list])) == name) {
        page.m_State.m_ColumnCodes[c] = kNameListCodes[list];
        used[list][cursor[list]++] = true;
      }
    }
    for (const BARCOD_STAMPEAI& item : job.m_ColumnItems) {
      if (Trimmed(item.m_ColumnName) != name) continue;
      const int code = ColumnCodeOfItem(item);
      if (code != CODE_NONE) page.m_State.m_ColumnCodes[c] = code;
    }
    if (!grp.IsEmpty() && grp == name) page.m_GroupCol = c + 1;
    if (!subject.IsEmpty() && subject == name) page.m_State.m_SubjectCol = c + 1;
  }

  // Entries the walk passed over (a list in another order than the columns, or
  // one held up by a name no column has) go to the first column of that name that has no code.
  for (int list = 0; list < NAMELIST_COUNT; ++list) {
    for (int i = 0; i < kJobNameSlots && !NameListEntry(job, list, i).IsEmpty(); ++i) {
      if (used[list][i]) continue;
      const CString name = Trimmed(NameListEntry(job, list, i));
      for (int c = 0; c < GRID_COLS; ++c) {
        if (NameOf(page, c) == name && page.m_State.m_ColumnCodes[c] == CODE_NONE) {
          page.m_State.m_ColumnCodes[c] = kNameListCodes[list];
          break;
        }
      }
    }
  }

  page.m_RowTotals = TakeDefinitions(page, job.m_RowSums, true);
  page.m_TimeSpans = TakeDefinitions(page, job.m_TimeSpans, false);
}

std::vector<HORIZONTAL> TakeDefinitions(const CCsvPropPage& page, const std::vector<HORIZONSUM>& items,
                                        bool rowTotals) {
  std::vector<HORIZONTAL> out;
  for (const HORIZONSUM& item : items) {
    HORIZONTAL def;
    auto taken = std::make_shared<TakenDefinition>();
    std::vector<int> listed;
    for (int i = 0; i < kJobNameSlots && !item.m_Columns[i].IsEmpty(); ++i) {
      const int c = ColumnNamed(page, item.m_Columns[i]);
      listed.push_back(c);
      taken->sourcePlaced.push_back(c >= 0);
      if (c >= 0) def.flags[c] = HZ_INPUT;
    }
    // A parsed row total names only its first and last column.
    if (rowTotals && listed.size() >= 2 && listed[0] >= 0 && listed[1] >= 0) {
      for (int c = std::min(listed[0], listed[1]); c <= std::max(listed[0], listed[1]); ++c) def.flags[c] = HZ_INPUT;
    }
    const int result = ColumnNamed(page, item.m_Result);
    if (result >= 0) def.flags[result] = HZ_RESULT;
    def.minutes = rowTotals ? 0 : item.m_Minutes;
    taken->item = item;
    taken->read = ReadByName(page, def, !rowTotals);
    def.taken = std::move(taken);
    out.push_back(std::move(def));
  }
  return out;
}
