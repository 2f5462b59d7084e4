// The main dialog's loading of an input: hands theApp's grids to the grid engines.

#include "app/tabro_client_app.h"
#include "app/tabro_client_dlg.h"
#include "grid/csv_loader.h"
#include "grid/csv_shape.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kDecodeErrorMessage[] =
    u"文字コードを正しく読み取れない文字があります。\n内容を確認してから実行してください。";
// A watched file: nobody looks at its data, so the box says which file stayed.
constexpr char16_t kWatchDecodeErrorLead[] = u"文字コードを正しく読み取れない文字があるため、";

}  // namespace

CTabroClientDlg::CsvLoad CTabroClientDlg::LoadCsv(const CString& path, CCsvPropPage* page, int loadType) {
  CTabroClientApp& app = theApp;
  if (loadType == LOAD_RESTORE) {
    app.CopyGridSet(1);
    return CsvLoad::kInPlace;
  }
  CWaitCursor wait;

  if (app.m_InputKind == INPUT_CLIPBOARD && loadType == LOAD_FILE) {
    SHEETSTATE scratchState;
    CCsvPropPage scratch(scratchState);
    CCsvPropPage& target = page != nullptr ? *page : scratch;
    if (target.ReadClipboardText() == CCsvPropPage::CLIP_INSERTED) GetUiHooks().EmptyClipboard();
    return CsvLoad::kInPlace;
  }
  if (app.m_SendRows > 0 && app.m_SendCols > 0) return CsvLoad::kInPlace;

  const int lastSlash = path.ReverseFind(u'/');
  if (lastSlash > 0) app.m_CsvFolder = path.Left(lastSlash);
  // A link in the watch folder is never read, nor a file a writer holds (the
  // file may have waited in a dialog for minutes); one that went is no job.
  const bool watched = IsWatchedInput(app.m_InputKind);
  WatchedInput::Run& run = theApp.m_WatchedInput.Running();
  CsvLoadGuard guard = run.LoadGuard();
  const bool loaded = LoadCsvFile(app, path, watched, watched ? &guard : nullptr);
  if (watched) {
    run.NoteLoad(guard.stop);
    run.NoteRead(app.m_SourceIdentity);
  }
  if (!loaded) {
    // The box waits for nobody; the log keeps what became of the file.
    if (watched && !guard.refused.IsEmpty()) {
      // The message begins with the file's name.
      AppendWatchLog(guard.refused + u" " + kWatchKeptLine);
      // A refused file is neither sent nor deleted: nobody looks at it before it would go.
      ShowUnattendedBox(guard.refused + u"\n" + kWatchKeptLine, MB_OK | MB_ICONWARNING);
    }
    return CsvLoad::kNotLoaded;
  }
  if (!app.m_DecodeErrors) return CsvLoad::kInPlace;
  if (watched) {
    // Kept unsent like any refused file: the log says so each time, and the
    // folder's next file does not wait for somebody at the desk.
    AppendWatchLog(CString::Build(u"[%s] %s%s", DisplayNameOf(path), kWatchDecodeErrorLead, kWatchKeptLine));
    ShowUnattendedBox(CString(kWatchDecodeErrorLead) + kWatchKeptLine + u"\n" + DisplayNameOf(path),
                      MB_OK | MB_ICONEXCLAMATION);
  } else if (m_DecodeWarnedPath != path) {
    // Reloading the same input (to narrow it again) warns no second time.
    m_DecodeWarnedPath = path;
    app.DoMessageBox(CString(kDecodeErrorMessage), MB_OK | MB_ICONEXCLAMATION);
  }
  // Nobody looks at a watched file's data before it goes out: it stays for the user.
  return watched ? CsvLoad::kNotLoaded : CsvLoad::kInPlace;
}

int CTabroClientDlg::AnalyseCsvShape(int cols, int rows, const RowIntTable& filledCounts) const {
  return FindTitleRow(theApp.m_DataGrid, cols, rows, filledCounts);
}

void CTabroClientDlg::TakeInputHeadings() {
  theApp.m_InputHeadings.clear();
  // The tools have not run on this data yet.
  theApp.m_ChainHeadings.clear();
  const int title = AnalyseCsvShape(theApp.m_DataCols, theApp.m_DataRows, theApp.m_RowFilledCount);
  if (title < 0) return;
  for (int c = 0; c < theApp.m_DataCols; ++c) theApp.m_InputHeadings.push_back(theApp.m_DataGrid.GetAt(title, c));
}
