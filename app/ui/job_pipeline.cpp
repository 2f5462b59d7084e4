// The job pipeline: one input from its command to the sheet or a direct send.
#include <memory>

#include "app/tabro_client_dlg.h"
#include "app/up_calls.h"
#include "app/ui/new_file_dlg.h"
#include "jobsheet/sheet/csv_prop_page.h"
#include "platform/ui_hooks.h"
#include "res/main_dlg.h"

namespace {

constexpr int kLaunchButton = res::IDC_MAIN_LAUNCH;
constexpr int kSelectButton = res::IDC_MAIN_SELECT_FILE;
constexpr int kClipboardButton = res::IDC_MAIN_FROM_CLIPBOARD;
constexpr int kJobRowLimit = 3000;
using res::kDropZoneText;
constexpr char16_t kNoTitleForFilterMessage[] = u"フィールド行が無いのでフィルタはできません。";
constexpr char16_t kToolWaitsMessage[] =
    u"このジョブのデータ加工ツールに「次回設定画面起動」が指定されているため、設定画面なしでは実行できません。処理を中止しました。";
constexpr char16_t kOverRowLimitText[] = u"行数が%dで所定の行数%dを超えています。";
constexpr char16_t kFewerRowsNext[] = u"行数を減らしたファイルで実行し直してください。";
constexpr char16_t kNarrowAskTail[] = u"絞り込みますか？\n「OK」：絞り込み　「キャンセル」：終了";
constexpr char16_t kNarrowedToNothingMessage[] =
    u"絞り込みで明細数が０になりました。もう一度ファイルを選択してください";

// Whether the tools run on the loaded data, and with their dialogs.
struct ToolPlan {
  bool run = false;
  bool withDialogs = false;
};

// A fresh input is named after its file until a reusable job names it.
void StartFreshInput(CTabroClientDlg& dlg) {
  dlg.m_OutputName = dlg.m_BaseName;
  theApp.m_ReuseJobNo = -1;
  dlg.m_JobDidNotFit = 0;
  dlg.m_JobPlaced = false;
  dlg.ShowButton(kLaunchButton, false);
  theApp.ResetToolSettings(TOOL_RESET_ALL);
}

// The user picks one of the input's reusable jobs, or a new job. False when
// the pick was cancelled; chosen: a stored job was picked.
bool PickReuseJob(CTabroClientDlg& dlg, bool& chosen) {
  const ReusePick pick = GetUpCalls().selectReuseJob(dlg);
  if (pick == ReusePick::kCancelled) return false;
  chosen = pick == ReusePick::kChosen;
  if (!chosen) dlg.m_NewFileMode = dlg.m_ReuseNewFileMode;
  return true;
}

// Without reusable jobs a new file asks whether its tools run with their
// dialogs; clipboard input never does.
void AskNewFileMode(CTabroClientDlg& dlg) {
  if (theApp.m_InputKind == INPUT_CLIPBOARD) {
    dlg.m_NewFileMode = NewFileMode::kNormal;
    return;
  }
  CNewFileDlg ask;
  ask.m_FileName = dlg.m_InputPath;
  dlg.m_NewFileMode = ask.DoModal() == IDOK && ask.m_RunTools ? NewFileMode::kWithTools : NewFileMode::kNormal;
}

// The command of a new input: the one its name carries, a reusable job, or the
// default. False when the user cancelled the choice of a reusable job; chosen:
// a stored job was picked.
bool ChooseCommand(CTabroClientDlg& dlg, bool& chosen) {
  if (theApp.m_CommandReUse) {
    if (dlg.m_Command.IsEmpty() && !PickReuseJob(dlg, chosen)) return false;
  } else {
    if (dlg.m_Command.IsEmpty()) AskNewFileMode(dlg);
    theApp.m_LastToolText.Empty();
    dlg.m_OutputName = dlg.m_BaseName;
  }
  if (dlg.m_Command.IsEmpty() && !chosen) dlg.m_Command = theApp.m_DefaultCommand;
  return true;
}

// A fresh input's tools come from its job's stored settings; its command goes
// into the record.
ToolPlan TakeJob(CTabroClientDlg& dlg, bool chosen) {
  ToolPlan tools;
  theApp.ResetToolSettings(TOOL_RESET_ALL);
  if (!theApp.m_LastToolText.IsEmpty()) theApp.LoadEditSettings(dlg.m_BaseName, dlg.m_OutputName);
  tools.run = theApp.m_ToolOrder[0].toolKind != ToolKind::kNone;
  if (dlg.m_NewFileMode == NewFileMode::kWithTools) tools.run = tools.withDialogs = true;
  if (!chosen) dlg.ResetJobSettings(RESET_JOB_AND_GRIDS);
  dlg.ParseCommandText(dlg.m_Command);
  return tools;
}

// How the narrowing of a job of more than 3000 rows ended.
enum class Narrowing {
  kFits,       // the rows fit (or never were too many)
  kReload,     // the user asked to start again from the file
  kNoTitle,    // no title row to filter by
  kCancelled,  // cancelled, or narrowed to nothing
};

// sheetRoad: the data goes on to the sheet; otherwise it is sent at once (a key
// held), and the question names the limit the rows must come within.
Narrowing NarrowLargeJob(CTabroClientDlg& dlg, bool sheetRoad) {
  // Nobody answers the question on a command-line start without the sheet.
  if (theApp.m_InputKind == INPUT_COMMAND_LINE && dlg.RowsOverLimitRefused()) return Narrowing::kCancelled;
  while (theApp.m_DataRows > kJobRowLimit) {
    if (theApp.m_TitleRow < 0) {
      theApp.DoMessageBox(CString(kNoTitleForFilterMessage));
      return Narrowing::kNoTitle;
    }
    const CString ask =
        sheetRoad ? CString::Build(u"行数が %d で所定の行数を超えています。", theApp.m_DataRows) + kNarrowAskTail
                  : CString::Build(kOverRowLimitText, theApp.m_DataRows, kJobRowLimit) + kNarrowAskTail;
    if (theApp.DoMessageBox(ask, MB_OKCANCEL) != IDOK) return Narrowing::kCancelled;
    const int r = dlg.RunFilterStep(STEP_WITH_DIALOG, STEP_ALONE);
    if (r == STEP_CANCELLED) return Narrowing::kCancelled;
    if (r == STEP_SKIPPED) {
      if (theApp.m_DataRows > theApp.m_TitleRow + 1) continue;
      theApp.DoMessageBox(CString(kNarrowedToNothingMessage));
      return Narrowing::kCancelled;
    }
    if (theApp.m_DataRows <= kJobRowLimit) break;
    const CString again = CString::Build(
        u"行数が %d で所定の行数を超えています。　%d行以内に減らために更に絞り込みますか？\n「はい」：更に絞り込み　「いいえ」：再実行",
        theApp.m_DataRows, kJobRowLimit);
    const int a = theApp.DoMessageBox(again, MB_YESNOCANCEL);
    if (a == IDYES) continue;
    if (a == IDNO) return Narrowing::kReload;
    return Narrowing::kCancelled;
  }
  return Narrowing::kFits;
}

// Loads the input, runs the tools and narrows a large job, again from the file
// when the user asks. kDone when the data is ready for the sheet, else how
// ProcessCsv ends. crossTable: the tools left a cross table.
CsvRun LoadForSheet(CTabroClientDlg& dlg, const CString& path, bool rerun, const ToolPlan& tools,
                 CCsvPropPage* csvData, bool& crossTable) {
  for (bool first = true;; first = false) {
    {
      CWaitCursor wait;
      if (dlg.LoadCsv(path, csvData, rerun ? LOAD_RESTORE : LOAD_FILE) != CTabroClientDlg::CsvLoad::kInPlace) {
        return CsvRun::kStopped;
      }
    }
    theApp.m_TitleRow = dlg.AnalyseCsvShape(theApp.m_DataCols, theApp.m_DataRows, theApp.m_RowFilledCount);
    theApp.m_ShapeResult = theApp.m_TitleRow;
    dlg.TakeInputHeadings();
    // Placed once: a reload of the same file for narrowing meets the same columns.
    if (first && !dlg.FitStoredJob()) return CsvRun::kStopped;

    if (tools.run) {
      theApp.m_ToolAbort = 0;
      const ToolChainRun run = rerun ? ToolChainRun::kRestart : ToolChainRun::kReplay;
      if (dlg.RunToolChain(run, tools.withDialogs) == 0) return CsvRun::kStopped;
      // The command meets the columns the chain made before anything is sent.
      if (first && !dlg.FitCommandToChainOutput()) return CsvRun::kStopped;
      crossTable = dlg.m_JobSetting.m_DocKind == DOC_KIND_CROSS && theApp.m_PivotSetting.SumType == PIVOT_CROSS;
    }

    switch (NarrowLargeJob(dlg, true)) {
      case Narrowing::kFits: return CsvRun::kDone;
      case Narrowing::kReload: continue;
      case Narrowing::kNoTitle: return CsvRun::kStopped;
      case Narrowing::kCancelled: return CsvRun::kCancelled;
    }
  }
}

// After "実行" on a file the user picked, dropped or named to be set up, the job
// is offered for reuse, with the tools' settings beside it.
void KeepReuseJob(CTabroClientDlg& dlg, int runType) {
  const int kind = theApp.m_InputKind;
  const bool keepsJob = kind == INPUT_FILE_DIALOG || kind == INPUT_DROPPED ||
                        (kind == INPUT_COMMAND_LINE && theApp.m_RunVariant == RunVariant::kPlain);
  if (!keepsJob || !theApp.m_CommandReUse) return;
  const CString toolText = theApp.FormatToolOrder();
  GetUpCalls().saveReuseJob(dlg, dlg.m_Command, dlg.m_JobSetting.m_OutputFormat, dlg.m_JobSetting.m_CharCode,
                            toolText, runType);
  if (theApp.m_ToolOrder[0].toolKind != ToolKind::kNone && dlg.m_ReuseSaveResult > 0) {
    theApp.SaveEditSettings(dlg.m_BaseName, dlg.m_OutputName, 0);
  }
  theApp.m_LastCommand = dlg.m_Command;
  theApp.m_LastToolText = toolText;
}

// The settings sheet on the prepared data; a watched file, and a stored job
// sent without the sheet (unseen), go out with the page laid out but not shown.
CsvRun RunSheet(CTabroClientDlg& dlg, int runType, CCsvPropPage* csvData, bool crossTable, bool unseen = false) {
  const bool shown = !unseen && theApp.m_InputKind != INPUT_WATCH_FOLDER;
  const int result = GetUpCalls().settingsSheet(dlg, runType, shown, csvData, crossTable);
  if (result == SHEET_STOPPED || result == SHEET_TOO_MANY_COLUMNS) {
    if (result == SHEET_TOO_MANY_COLUMNS) {
      theApp.DoMessageBox(CString::Build(u"CSVデータの列数は%d以内にしてください。", GRID_COLS));
    }
    dlg.ResetDropZone();
    return CsvRun::kCancelled;
  }
  if (!shown) {
    // Sets m_LastSendResult: kSaved only when a document was saved.
    dlg.SendJob(SEND_DOCUMENT, SEND_AS_LOADED, CString(), SEND_OPEN_AFTER_SAVE, TIMESTAMP_NONE);
    return CsvRun::kDone;
  }
  if (result != IDOK) return CsvRun::kSheetClosed;
  // A person saw the run: a job holding columns by position learns the headings now.
  if (dlg.m_LearnAfterSheet) dlg.LearnStoredJobHeadings();
  KeepReuseJob(dlg, runType);
  return CsvRun::kDone;
}

// A slot that keeps its tool's dialog for the next run waits for a person.
bool ToolWaitsForAPerson() {
  for (const TOOLSLOT& slot : theApp.m_ToolOrder) {
    if (slot.toolKind == ToolKind::kNone) break;
    if (slot.openSettingsNextTime) return true;
  }
  return false;
}

}  // namespace

bool CTabroClientDlg::RowsOverLimitRefused() {
  if (theApp.m_DataRows <= kJobRowLimit || WhoAnswers() != Answerer::kNobody) return false;
  RefuseWithoutAPerson(CString::Build(kOverRowLimitText, theApp.m_DataRows, kJobRowLimit), CString(kFewerRowsNext));
  return true;
}

bool CTabroClientDlg::LoadForDirectSend() {
  SHEETSTATE scratchState;
  auto scratch = std::make_unique<CCsvPropPage>(scratchState);
  for (;;) {
    if (LoadCsv(m_InputPath, scratch.get(), LOAD_FILE) != CsvLoad::kInPlace) return false;
    TakeInputHeadings();
    if (theApp.m_DataRows <= kJobRowLimit) break;
    // The filter needs the title row; the page is then laid out as for a file
    // that held the narrowed rows alone.
    const int titleRow = theApp.m_TitleRow;
    theApp.m_TitleRow = AnalyseCsvShape(theApp.m_DataCols, theApp.m_DataRows, theApp.m_RowFilledCount);
    const Narrowing narrowed = NarrowLargeJob(*this, false);
    theApp.m_TitleRow = titleRow;
    if (narrowed == Narrowing::kFits) break;
    if (narrowed != Narrowing::kReload) return false;
  }
  if (!FitStoredJob()) return false;
  return FillCsvPage(m_InputPath, scratch.get(), RUN_NEW_INPUT) == 1;
}

CsvRun CTabroClientDlg::SendToolJobWithoutSheet() {
  // Nobody answers a tool's dialog on this road, and the raw rows must never
  // go out under a command made for the tools' result.
  if (ToolWaitsForAPerson()) {
    theApp.DoMessageBox(CString(kToolWaitsMessage));
    return CsvRun::kStopped;
  }
  SHEETSTATE state;   // the run's one, which the page's data refers to
  auto csvData = std::make_unique<CCsvPropPage>(state);
  bool crossTable = false;
  const ToolPlan tools{true, false};
  CsvRun prepared = CsvRun::kStopped;
  {
    const WithoutSheetScope unseen(*this);
    prepared = LoadForSheet(*this, m_InputPath, false, tools, csvData.get(), crossTable);
  }
  if (prepared != CsvRun::kDone) return prepared;
  return RunSheet(*this, RUN_NEW_INPUT, csvData.get(), crossTable, true);
}

CsvRun CTabroClientDlg::ProcessCsv(const CString& path, int runType) {
  const bool rerun = runType == RUN_AGAIN;
  theApp.m_CurrentReuse.Clear();
  if (!rerun) StartFreshInput(*this);
  if (!rerun) theApp.m_ToolSettingsLost = 0;
  m_PivotRun = PIVOTRUN{};

  bool chosen = false;
  if (runType == RUN_NEW_INPUT && !ChooseCommand(*this, chosen)) return CsvRun::kStopped;
  const ToolPlan tools = rerun ? ToolPlan{true, true} : TakeJob(*this, chosen);
  SettleWhoAnswers();

  // A locked job named on the command line goes out without the sheet: a job
  // of commands alone with the file's data, one with tools with their result.
  if (theApp.m_InputKind == INPUT_COMMAND_LINE && theApp.m_LpexRoad && chosen &&
      theApp.m_CurrentReuse.locked == 1) {
    return SendChosenJob() ? CsvRun::kDone : CsvRun::kStopped;
  }

  // The sheet's state and the CSV page's data over it live for one run; the
  // clipboard's rows land in the page's data.
  SHEETSTATE state;
  auto csvData = std::make_unique<CCsvPropPage>(state);
  bool crossTable = false;
  const CsvRun prepared = LoadForSheet(*this, path, rerun, tools, csvData.get(), crossTable);
  if (prepared != CsvRun::kDone) return prepared;
  return RunSheet(*this, runType, csvData.get(), crossTable);
}

void CTabroClientDlg::StartInput(int runType) {
  if (m_InputPath.IsEmpty()) return;
  m_InputBusy = true;
  const CsvRun r = ProcessCsv(m_InputPath, runType);
  const bool commandLine = theApp.m_InputKind == INPUT_COMMAND_LINE;
  // The input is gone only when its document was saved and the file deleted.
  if (r == CsvRun::kDone && m_DeleteAfterSend && m_InputPath.IsEmpty()) {
    ResetJobSettings(RESET_JOB_AND_GRIDS);
    ResetInputState();
    ShowButton(kSelectButton, true);
    ShowButton(kClipboardButton, true);
    ShowButton(kLaunchButton, false);
    SetDropZoneText(CString(kDropZoneText));
    if (commandLine) EndMainDialog(1);
    theApp.m_InputKind = INPUT_NONE;
    m_DeleteAfterSend = 0;
    ++m_RunCount;
  } else if (r == CsvRun::kDone) {
    ShowButton(kLaunchButton, true);
  } else if (runType != RUN_AGAIN) {
    ResetDropZone();
    ShowButton(kLaunchButton, false);
  }
  if (commandLine) EndMainDialog(1);
  m_InputBusy = false;
}
