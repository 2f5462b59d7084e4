// The join step: hands the application's data grid and join definition to the join
// engine.

#include <algorithm>
#include <filesystem>

#include "app/app_grids.h"
#include "app/steps/join_replay.h"
#include "app/tabro_client_dlg.h"
#include "app/up_calls.h"
#include "edittools/join/addcsv_join.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kNoTitleRow[] = u"CSVにフィールド名の行がありません。";
constexpr char16_t kAddCsvMissing[] = u"追加CSVが存在しません。処理を中止します。\n[%s]";
constexpr char16_t kSubNotAFolder[] =
    u"監視フォルダのSubがリンクまたはフォルダ以外のため、追加CSVを読み込めません。処理を中止します。\n[%s]";
constexpr char16_t kAddCsvNotAFile[] =
    u"追加CSVがリンクまたは通常のファイル以外のため、読み込めません。処理を中止します。\n[%s]";

constexpr char16_t kAddCsvToSubNext[] = u"追加CSVを監視フォルダのSubに通常のファイルとして置いてください。";

// The message for an additional CSV that cannot be used; empty when it can.
// From the watch folder, "Sub" and the file in it are taken only as they are,
// never through a link: the files there are deleted after the job.
CString AddCsvRefusal(const CString& path) {
  if (path.IsEmpty()) return CString::Build(kAddCsvMissing, path);
  if (IsWatchedInput(theApp.m_InputKind)) {
    switch (CheckWatchSubFile(theApp.m_WatchFolder, FileNameOf(path))) {
      case WatchSubFile::kUsable: return CString();
      case WatchSubFile::kMissing: return CString::Build(kAddCsvMissing, path);
      case WatchSubFile::kSubNotAFolder: return CString::Build(kSubNotAFolder, FolderOf(path));
      case WatchSubFile::kNotARegularFile: return CString::Build(kAddCsvNotAFile, path);
    }
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(ToFsPath(path), ec) ? CString() : CString::Build(kAddCsvMissing, path);
}

// The message for the first additional CSV that is not there; empty when all are.
// emptyIsMissing: a path that was never set counts as missing too.
CString AddCsvFilesRefusal(bool emptyIsMissing) {
  const int count = std::clamp(theApp.m_JoinDef.AddCsvCnt, 0, JOIN_MAX_ADDCSV);
  for (int i = 0; i < count; ++i) {
    const CString path = GetAddCsvPath(i);
    if (path.IsEmpty() && !emptyIsMissing) continue;
    const CString refusal = AddCsvRefusal(path);
    if (!refusal.IsEmpty()) return refusal;
  }
  return CString();
}

// False, with the message and the abort flag, when an additional CSV is not there.
bool AddCsvFilesExist(bool emptyIsMissing) {
  const CString refusal = AddCsvFilesRefusal(emptyIsMissing);
  if (refusal.IsEmpty()) return true;
  theApp.DoMessageBox(refusal);
  theApp.m_ToolAbort = 1;
  return false;
}

// The join editor's outcome as a step result.
int AddCsvWithEditor(int inChain) {
  CTabroClientApp& app = theApp;
  if (!AddCsvFilesExist(true)) return STEP_CANCELLED;
  const int updateFg = app.m_JoinDef.AddCsvUpdateFg;
  AddCsvDialogIo io;
  io.inChain = inChain;
  io.csvPath = app.m_CsvPath;
  io.csvTitle = StemOf(app.m_CsvPath);
  if (GetUpCalls().addCsv(io) != IDOK) return STEP_CANCELLED;
  if (io.removedAll) {
    // Nothing left to join: the data go on unchanged, and the running job forgets
    // its stored tool settings.
    CopyDataGridToStepGrid(app.m_DataGrid, app.m_StepGrid, app.m_DataRows, app.m_DataCols);
    if (app.m_ReuseJobNo > 0 && app.m_ReuseJobNo <= static_cast<int>(app.m_ReuseCommands.size())) {
      app.m_ReuseCommands[static_cast<size_t>(app.m_ReuseJobNo - 1)].toolLines.clear();
    }
    app.m_CurrentReuse.toolLines.clear();
    return STEP_RAN;
  }
  if (io.skipped) return STEP_SKIPPED;
  app.m_JoinDef.AddCsvUpdateFg = updateFg;
  return STEP_RAN;
}

// Whether a writer held one of the additional CSVs when the join came to read it.
bool AddCsvHeld(const CAddcsvJoin& join) {
  const int count = std::clamp(join.m_Def.AddCsvCnt, 0, JOIN_MAX_ADDCSV);
  return std::any_of(join.m_AddLoadState, join.m_AddLoadState + count,
                     [](int state) { return state == JOIN_LOAD_HELD; });
}

}  // namespace

void PrepareJoinReplay(CAddcsvJoin& join) {
  CTabroClientApp& app = theApp;
  const JOINDEF& def = app.m_JoinDef;
  join.SetGrids(app.m_DataGrid, app.m_StepGrid, app.m_DataRows, app.m_DataCols, app.m_TitleRow);
  join.m_Opening = AddCsvOpeningForInput();
  const CString paths[JOIN_MAX_ADDCSV] = {GetAddCsvPath(0), GetAddCsvPath(1)};
  join.RestoreJoinSettings(def, paths, app.m_JoinAddNames);
  join.ClassifyColumns(0);
  join.LoadMainColumnNames();
  for (int i = 0; i < std::clamp(def.AddCsvCnt, 0, JOIN_MAX_ADDCSV); ++i) {
    join.LoadAddCsvPreview(i, paths[i]);
  }
}

int RunAddCsv() {
  CAddcsvJoin join;
  PrepareJoinReplay(join);
  CWaitCursor wait;
  return join.JoinByKeys();
}

int CTabroClientDlg::RunAddCsvStep(int show, int inChain) {
  CTabroClientApp& app = theApp;
  if (app.m_TitleRow == -1) {
    app.DoMessageBox(CString(kNoTitleRow));
    return STEP_CANCELLED;
  }
  if (app.m_InputKind == INPUT_WATCH_FOLDER) {
    // Told as every refusal of a watched job is: the job, and the file kept.
    const CString refusal = AddCsvFilesRefusal(false);
    if (!refusal.IsEmpty()) {
      RefuseWithoutAPerson(refusal, CString(kAddCsvToSubNext));
      app.m_ToolAbort = 1;
      return STEP_CANCELLED;
    }
  }
  if (!AddCsvFilesExist(false)) return STEP_CANCELLED;
  if (show) return AddCsvWithEditor(inChain);

  // Replay from the stored definition.
  const JOINDEF& def = app.m_JoinDef;
  CAddcsvJoin join;
  PrepareJoinReplay(join);
  int joined = 0;
  if (!AddCsvHeld(join)) {
    CWaitCursor wait;
    joined = def.SerealFg ? join.AppendSerial() : join.JoinByKeys();
  }
  if (AddCsvHeld(join)) {
    // A writer still holds an additional CSV in "Sub": nothing of it is joined,
    // and the watched input goes back to the folder untouched, as one held at
    // its load, to be taken again once the writer is done.
    theApp.m_WatchedInput.Running().NoteSubHeld();
    app.m_ToolAbort = 1;
    return STEP_CANCELLED;
  }
  join.SaveColumnNames(app.m_JoinMainNames, app.m_JoinAddNames, app.m_JoinKinds);
  // A join that failed or added nothing has said why and left the data as it was.
  return joined == 1 ? STEP_RAN : STEP_CANCELLED;
}
