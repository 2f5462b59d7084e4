// CTabroClientDlg::FillCsvPage: the record and the loaded data into the CSV page
// before the sheet opens.
#include <algorithm>
#include <vector>

#include "app/csv_page_grids.h"
#include "app/tabro_client_dlg.h"
#include "jobsheet/command/command_parser.h"
#include "jobsheet/sheet/computed_column_fit.h"
#include "jobsheet/sheet/csv_page_exchange.h"
#include "jobsheet/sheet/heading_fit.h"
#include "platform/ui_hooks.h"

bool CTabroClientDlg::FitColumnOrder() {
  const REUSECOMMAND& stored = theApp.m_CurrentReuse;
  const bool storedJob = theApp.m_ReuseJobNo >= 1 && !stored.jobName.IsEmpty();
  // A job of commands alone names the input's own columns; a chain's tools
  // fit theirs.
  const bool commandsAlone = theApp.m_ToolOrder[0].toolKind == ToolKind::kNone;
  bool byHeading = false;
  if (commandsAlone && !theApp.m_InputHeadings.empty()) {
    const std::vector<CString> none;
    const HeadingFit fit =
        FitJobToHeadings(m_JobSetting, m_Command, storedJob ? stored.headings : none, theApp.m_InputHeadings);
    switch (fit.result) {
      case HeadingFit::Result::kDoesNotFit:
        // Never sent over other columns without a word: the sheet shows them.
        if (NobodyThere()) {
          RefuseWithoutAPerson(fit.why);
          return false;
        }
        theApp.DoMessageBox(fit.why + kCheckColumnsInSheet);
        m_JobDidNotFit = storedJob ? 1 : 0;
        return true;
      case HeadingFit::Result::kFitted:
        // The same job on the moved columns: the stored command, fitted alike,
        // is what this run is compared with and what a send as stored sends.
        for (CString* command : {&theApp.m_LastCommand, &m_Command}) {
          if (*command == stored.command) *command = fit.command;
        }
        m_JobSetting.m_Select = fit.job.m_Select;
        m_JobSetting.m_FieldNames = fit.job.m_FieldNames;
        std::copy(std::begin(fit.job.m_SortCol), std::end(fit.job.m_SortCol), std::begin(m_JobSetting.m_SortCol));
        return true;
      case HeadingFit::Result::kAsStored: break;
    }
    byHeading = storedJob && !stored.headings.empty();
  }
  // The job knew its columns: nothing was left to guess.
  if (byHeading) return true;
  std::vector<FIELDNAME> names;
  // A command in the file's name was written for that very file: a field name
  // on one of its columns stays there.
  if (storedJob && FitComputedFieldNames(m_JobSetting, theApp.m_DataCols, names)) {
    // As with a column order below: the stored command, fitted alike, is what
    // this run is compared with and what a send as stored sends.
    for (CString* command : {&theApp.m_LastCommand, &m_Command}) {
      JOBSETTING stored;
      ::ParseCommandText(stored, *command);
      if (stored.m_FieldNames == m_JobSetting.m_FieldNames) *command = WithFieldNames(*command, names);
    }
    m_JobSetting.m_FieldNames = names;
    return true;
  }
  CString select;
  switch (FitComputedColumns(m_JobSetting, theApp.m_DataCols, select)) {
    case ColumnOrderFit::kAsStored: return true;
    case ColumnOrderFit::kColumnsMissing:
      // Never a guess over other columns: the sheet shows the columns to the
      // user; without it nothing is sent.
      if (NobodyThere()) {
        RefuseWithoutAPerson(CString(kColumnOrderMissingText));
        return false;
      }
      theApp.DoMessageBox(CString(kColumnOrderMissingText) + kCheckColumnsInSheet);
      m_JobDidNotFit = storedJob ? 1 : 0;
      return true;
    case ColumnOrderFit::kShifted: break;
  }
  // The job is the same on data with more columns: its stored command, fitted
  // alike, is what this run is compared with before it is offered for saving,
  // and what a send of the command as stored sends.
  for (CString* command : {&theApp.m_LastCommand, &m_Command}) {
    JOBSETTING stored;
    ::ParseCommandText(stored, *command);
    if (stored.m_Select == m_JobSetting.m_Select) *command = WithColumnOrder(*command, select);
  }
  m_JobSetting.m_Select = select;
  return true;
}

// Both run types fill the page alike; the parameter keeps the member's signature.
int CTabroClientDlg::FillCsvPage(CString path, CCsvPropPage* page, int mode) {
  CsvGrids grids = AppCsvGrids();
  if (theApp.m_InputKind == INPUT_CLIPBOARD) {
    const int read = page->ReadClipboardText();
    if (read > 0) return 0;
    if (read == 0) GetUiHooks().EmptyClipboard();
  } else {
    if (!FitColumnOrder()) return 0;
    page->ParseColumnOrder(m_JobSetting.m_Select, theApp.m_EditCols);
    if (theApp.m_SendCols == 0 && theApp.m_SendRows == 0) page->CopySourceToGrid(grids);
    if (theApp.m_JoinDef.AddCsvCnt > 0) {
      // The joined grid is put into the page's column order in place; a chosen
      // order keeps a computed column's result beyond the joined columns.
      const int shown =
          page->m_ColumnsChanged ? std::max(theApp.m_EditCols, page->MappedColumnCount()) : theApp.m_EditCols;
      for (int r = 0; r < theApp.m_EditRows; ++r) {
        CString row[GRID_COLS];
        for (int j = 0; j < GRID_COLS; ++j) row[j] = theApp.m_EditGrid.GetAt(r, j);
        for (int j = 0; j < shown && j < GRID_COLS; ++j) {
          if (page->m_ColumnsChanged == 0) page->m_ColumnMap[j] = j + 1;
          const int source = page->m_ColumnMap[j];
          if (source >= 1 && source <= GRID_COLS) theApp.m_EditGrid.SetAt(r, j, row[source - 1]);
        }
      }
      page->m_ColCount = shown;
      page->m_ColumnsChanged = 1;
    }
    page->LoadColumnNames();
    page->ApplyJobSettings(grids, path, theApp.m_EditModeEntered, m_JobSetting);
  }
  MatchJobToCsvPage(m_JobSetting, *page, theApp.m_EditCols);
  return 1;
}
