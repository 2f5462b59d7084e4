/*
 * Loads an input file, replays a stored data-edit tool chain on it with no dialogs, and writes the
 * data grid out as CSV. LoadInputForReplay sets the grid's counts, title row and column types in
 * theApp. ReplayToolChain then resets the tool settings, reads them from a settings file, fits the
 * stored job and runs the chain on that shared state. WriteDataGridAsCsv writes each row as UTF-8
 * text with cells quoted where needed, passed on in pieces.
 */
#include "app/steps/tool_replay.h"

#include "app/steps/tool_steps.h"
#include "platform/codepage.h"

bool LoadInputForReplay(CTabroClientDlg& dlg, const CString& path) {
  CTabroClientApp& app = theApp;
  app.m_InputKind = INPUT_DROPPED;
  dlg.SettleWhoAnswers();
  // Any load result other than kInPlace counts as a failure, and nothing after it runs.
  if (dlg.LoadCsv(path, nullptr, LOAD_FILE) != CTabroClientDlg::CsvLoad::kInPlace) return false;
  app.m_TitleRow = dlg.AnalyseCsvShape(app.m_DataCols, app.m_DataRows, app.m_RowFilledCount);
  app.DetectColumnTypes(0);
  return true;
}

int ReplayToolChain(CTabroClientDlg& dlg, const CString& settingsPath, CString& error) {
  CTabroClientApp& app = theApp;
  app.ResetToolSettings(TOOL_RESET_ALL);
  if (!ReadEditSettingsFile(settingsPath, app.EditRecords())) {
    error = u"the settings file could not be read";
    return -1;
  }
  for (const TOOLSLOT& slot : app.m_ToolOrder) {
    // The order ends at the first empty slot, so slots after it are never checked.
    if (slot.toolKind == ToolKind::kNone) break;
    if (!FindToolStep(slot.toolKind)) {
      error.Format(u"tool kind %d cannot be replayed", StoredToolKind(slot.toolKind));
      return -1;
    }
  }
  // Nobody answers a dialog here.
  const WithoutSheetScope unseen(dlg);
  dlg.TakeInputHeadings();
  // A job that does not fit leaves ran at 0, and a chain result other than 1 is a failure.
  const int ran = dlg.FitStoredJob() ? dlg.RunToolChain(ToolChainRun::kSilent, false) : 0;
  if (ran != 1) {
    error = u"the tool chain stopped";
    return -1;
  }
  return 0;
}

namespace {

bool NeedsQuotes(std::u16string_view text) {
  for (const char16_t ch : text) {
    if (ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n') return true;
  }
  return false;
}

void AppendCell(std::string& out, std::u16string_view text) {
  if (!NeedsQuotes(text)) {
    AppendUtf8(out, text);
    return;
  }
  out += '"';
  for (size_t start = 0;;) {
    const size_t quote = text.find(u'"', start);
    // Each piece runs up to and including a quote, and the next line adds a second one: a"b
    // becomes "a""b".
    AppendUtf8(out, text.substr(start, quote == std::u16string_view::npos ? quote : quote + 1 - start));
    if (quote == std::u16string_view::npos) break;
    out += '"';
    start = quote + 1;
  }
  out += '"';
}

}  // namespace

void WriteDataGridAsCsv(const std::function<void(std::string_view)>& write) {
  constexpr size_t kPiece = size_t{64} << 10;
  const CTabroClientApp& app = theApp;
  std::string out;
  out.reserve(kPiece + kPiece / 4);
  for (int r = 0; r < app.m_DataRows; ++r) {
    const CTextGrid::ConstRow row = app.m_DataGrid[r];
    // After a sort the rows no longer lie in memory order: the texts of a row a
    // few rows on are asked for while this one is written.
    const CTextGrid::ConstRow ahead = app.m_DataGrid[r + 4];
    for (int c = 0; c < ahead.Width() && c < app.m_DataCols; ++c) __builtin_prefetch(ahead[c].GetString());
    __builtin_prefetch(&app.m_DataGrid[r + 8][0]);
    for (int c = 0; c < app.m_DataCols; ++c) {
      if (c > 0) out += ',';
      AppendCell(out, row[c].View());
    }
    out += '\n';
    // Output reaches write in pieces of at least 64 KiB, with the remainder sent last.
    if (out.size() >= kPiece) {
      write(out);
      out.clear();
    }
  }
  if (!out.empty()) write(out);
}

std::string DataGridAsCsv() {
  std::string all;
  WriteDataGridAsCsv([&all](std::string_view piece) { all += piece; });
  return all;
}
