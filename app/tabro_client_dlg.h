#pragma once
// CTabroClientDlg: the main dialog. It takes one input at a time and drives it
// through the job pipeline; it owns the current input.
//
// Sections are added by the parts of the program that own them (the window, the
// intake, the job pipeline, the send routine, the data-edit steps).

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/outage_retry.h"
#include "app/tabro_client_app.h"
#include "edittools/chain/tool_chain.h"
#include "edittools/pivot/pivot_records.h"
#include "grid/csv_loader.h"
#include "grid/grid_store.h"
#include "macro/macro_setting.h"
#include "jobsheet/command/job_setting.h"
#include "jobsheet/fit/job_fit.h"
#include "jobsheet/sheet/coldata.h"
#include "jobsheet/reuse/reuse_command.h"
#include "platform/cstring.h"
#include "platform/paths.h"

class CCsvPropPage;
class CMainProptyPage;
class CCommandPropPage;

// Load types of LoadCsv.
enum : int {
  LOAD_FILE = 1,      // ordinary load
  LOAD_RESTORE = 2,   // bring back the data as loaded (start again on a loaded input)
};

// Run types of ProcessCsv and StartInput, handed on to FillCsvPage and the
// reusable-job dialogs.
enum : int {
  RUN_NEW_INPUT = 1,  // a new input: its command, its tools, a fresh load
  RUN_AGAIN = 2,      // the current input again ("起動"): restored, tools with their dialogs
};

// Arguments of SendJob.
enum : int {
  SEND_DOCUMENT = 0,  // the test-run flag off: the whole document
  SEND_TEST_RUN = 1,  // a one-page test run
};
enum : int {
  SEND_DATA_GRID = 0,    // the data grid
  SEND_EDIT_GRID = 1,    // the CSV page's grid
  SEND_AS_LOADED = 2,    // the data as loaded
  SEND_REUSE_JOB = 3,    // the data grid with m_Command kept (the reusable job the caller chose)
};
enum : int { SEND_KEEP_CLOSED = 0, SEND_OPEN_AFTER_SAVE = 1 };

// Results of OfferReuseJob (and m_ReuseSaveResult).
enum : int {
  REUSE_OFFER_NOTHING_TO_KEEP = -1,  // no command text and no tools anywhere
  REUSE_OFFER_NONE = 0,              // no difference, no prompt, watch input or declined
  REUSE_OFFER_NEW_JOB = 2,           // register a new job named m_OutputName
  REUSE_OFFER_OVERWRITE = 3,         // overwrite the job the input came from
};

// Flags of ResetJobSettings.
enum : int {
  RESET_JOB_ONLY = 0,       // the record and the column codes
  RESET_JOB_AND_GRIDS = 1,  // also the grids and their counts
};

// How a new input without a stored job goes on (m_NewFileMode, m_ReuseNewFileMode).
enum class NewFileMode : int {
  kNormal = -1,     // the job's own tools, without their dialogs
  kWithTools = -2,  // the tools run with their dialogs
};

// What SelectReuseJob did.
enum class ReusePick : int {
  kCancelled = -1,  // the choice was cancelled
  kNewJob = 0,      // a new job, or the input has no stored job
  kChosen = 1,      // a stored job was loaded
};

// What CheckFileName made of an input's name.
enum class NameCheck : int {
  kRefused = 0,  // the base name is over 200 characters (its message shown)
  kTaken = 1,    // split, with the command group taken out of the name
};

// How ProcessCsv ended.
enum class CsvRun : int {
  kCancelled = -1,   // cancelled while narrowing, or the sheet could not open (its message shown)
  kStopped = 0,      // stopped before the sheet: a load, a tool, or the choice of a job cancelled
  kDone = 1,         // sent without the sheet, or the sheet ended with "実行"
  kSheetClosed = 2,  // the sheet was closed without "実行"
};

// Who answers a run's questions (CTabroClientDlg::WhoAnswers). A question is
// put only to kPerson; the others are told in a refusal that sends nothing.
enum class Answerer : int {
  kPerson,          // a person sees the sheet and the tools' dialogs
  kPersonNotAsked,  // a person is there, but the job goes out without the sheet
  kNobody,          // a watched file, a locked LPEX job, Ctrl at a command-line start
};

// Results of the settings sheet besides the dialog's own IDOK/IDCANCEL.
enum : int {
  SHEET_STOPPED = -1,           // the CSV page could not be filled
  SHEET_TOO_MANY_COLUMNS = -2,  // the data has more columns than a job sends
  SHEET_NOT_SHOWN = 1,          // asked not to show it (a watched file): ready to send
};

class CTabroClientDlgAutoProxy;
class CTabroClientDlg;

// What the pipeline and the watch thread ask of the main window, which the window
// layer provides; null while no window runs (tests of the pipeline alone).
class CMainDlgView {
 public:
  virtual ~CMainDlgView() = default;
  virtual void ShowButton(int id, bool show) = 0;
  virtual void SetDropZoneText(const CString& text) = 0;
  // Ends the main dialog with result.
  virtual void EndMainDialog(int result) = 0;
  // Runs fn on the user-interface thread and waits for it.
  virtual void RunOnUiThread(const std::function<void()>& fn) = 0;
  // Starts a timer of the window (fires OnTimer).
  virtual void StartTimer(unsigned id, unsigned milliseconds) = 0;
  virtual void KillTimer(unsigned id) = 0;
};


class CTabroClientDlg {
 public:
  CTabroClientDlg();
  ~CTabroClientDlg();
  CTabroClientDlg(const CTabroClientDlg&) = delete;
  CTabroClientDlg& operator=(const CTabroClientDlg&) = delete;

  CMainDlgView* m_View = nullptr;  // the window while it runs

  // ---- Current input ---------------------------------------------------------
  CString m_InputPath;             // the input's path (or the clipboard title)
  CString m_InputFolder;           // folder part of m_InputPath
  CString m_InputExt;              // extension with its dot
  int m_NameGroupIsDollar = 0;     // the name's command group opened with "($"
  NewFileMode m_NewFileMode = NewFileMode::kNormal;
  int m_RunCount = 0;              // runs on the current input without reloading
  CString m_LastFolder;            // folder of the last file chosen, with its separator
  int m_ColumnCodes[GRID_COLS] = {};     // per-column command codes of the job
  std::vector<COLDATA> m_UsedColumns;
  // One input at a time: set while an input of the window or of the watch
  // thread is on its way; the other side waits or refuses meanwhile.
  std::atomic<bool> m_InputBusy{false};

  // ---- Intake (the window's handlers) ----------------------------------------
  // The settings files, print counts, reusable jobs; then the command-line
  // file's timer or the watch thread.
  void OnInitDialog();
  void OnTimer(unsigned id);
  void OnDropFiles(const std::vector<CString>& paths);
  void OnSelectFile();
  int SelectInputFile(CString& path);
  void OnFromClipboard();
  void OnLaunch();
  void ResetDropZone();
  // Shift or Ctrl at an intake: the send without the sheet. Returns true when a
  // key was held and the input was sent.
  bool SendWithHeldKey(bool commandLine);
  // The chosen reusable job sent without the sheet. A job of commands alone
  // sends the input file's data under its command as stored; a job with tools
  // runs its chain as the sheet's road does and sends what that road sends, or
  // is refused when a tool of it keeps its dialog for the next run. False when
  // nothing was sent (its message shown).
  bool SendChosenJob();
  // The tools' part of SendChosenJob: the chain replayed on the input file,
  // the page laid out unseen, and the data sent as the sheet's road sends it.
  CsvRun SendToolJobWithoutSheet();
  // Who answers this run's questions, as its start settled it; a person not
  // asked while a WithoutSheetScope stands.
  Answerer WhoAnswers() const { return m_Answerer; }
  // Settles who answers the run now starting, once its input kind, key and
  // reusable job are known: nobody on the roads where nobody sees the sheet or
  // a tool's dialog (a watched file, a locked job named with CMD(LPEX), Ctrl at
  // a command-line start); otherwise a person. Every road calls it before the
  // job meets its file.
  void SettleWhoAnswers();
  // A stored job that does not fit its file on such a road: the caller sends
  // nothing. why says what does not fit (the columns, the limit), next what
  // the user does about it. A watched file gets a "Log.txt" line naming the
  // file and the job and a box that holds nothing up, both saying that the
  // file stays in the folder; a command-line start ends with a message box.
  void RefuseWithoutAPerson(const CString& why, const CString& next);
  // The same where a person is there and the run goes on: a box naming the
  // file and the job, why and what to do next (kCheckColumnsInSheet, ...).
  void TellJobDoesNotFit(const CString& why, const CString& next);
  // An OK box of a watched file's run, where nobody is there to answer: told
  // by a "Log.txt" line naming the file and a box that holds nothing up, so
  // the folder's next file is taken while it stands. False (nothing told)
  // off that road; theApp.DoMessageBox asks here first.
  bool TellWithoutAPerson(const CString& text, unsigned type);
  // The box of such a road: not shown while the previous one still stands
  // (its "Log.txt" line tells), so that a folder of refused files does not
  // stack a box for each.
  void ShowUnattendedBox(const CString& text, unsigned type);
  CString m_UnattendedBox;  // the text of the last box ShowUnattendedBox showed
  // True when the loaded data has more rows than a job may send and nobody is
  // there to narrow them: the job was refused (RefuseWithoutAPerson).
  bool RowsOverLimitRefused();
  // The input read for a send without the sheet and laid out as the CSV page
  // would show it. More rows than a job takes are narrowed by the user as on
  // the sheet's road, or refused where nobody is there. False when nothing is
  // to be sent (its message shown).
  bool LoadForDirectSend();

  // ---- Job pipeline -----------------------------------------------------------
  // Splits the path and takes the command group out of the file name.
  NameCheck CheckFileName(const CString& path);
  // Clears the per-input state before a new input.
  void ResetInputState();
  // Leads one input to the sheet or a direct send.
  CsvRun ProcessCsv(const CString& path, int runType);
  // Runs ProcessCsv on m_InputPath and puts the window back in order.
  void StartInput(int runType);
  // The command text into the record.
  void ParseCommandText(const CString& text);
  void ShowButton(int id, bool show);
  void SetDropZoneText(const CString& text);
  void EndMainDialog(int result);

  // ---- Watch-folder thread ------------------------------------------------------
  std::thread m_hWatchThread;
  std::atomic<bool> m_WatchRun{true};  // while the loop may run
  std::atomic<int> m_WatchEnded{0};  // the loop has ended; no second thread
  // Where the watch loop stands; the numbers are those of the original states.
  enum class WatchState : int { kIdle = 0, kBusy = 1, kFinished = 2, kSleeping = 100 };
  std::atomic<WatchState> m_WatchState{WatchState::kIdle};
  CString m_WatchPending;            // file found by the last scan
  // Starts the thread: 0 started, -1 watching off, ended before, or not started.
  int StartWatchThread();
  // Stops the thread and waits for it.
  void StopWatchThread();
  // Sets m_WatchPending to the file of the folder a scan may take
  // (theApp.m_WatchedInput); returns 0.
  int ScanWatchFolder();
  // A notice of the watch said once: a "Log.txt" line and a box that holds nothing up.
  void TellWatchNotice(const CString& text);
  // Deletes the watched file the last job took (theApp.m_WatchedInput's run)
  // with the additional CSVs the job read: kDeleted, or kDeleteFailed when it
  // could not be deleted. The window's own input is never touched.
  WatchRunEnd DeleteProcessedWatchFiles();
  // Adds a line to the watch folder's "Log.txt" (none without a watch folder).
  void AppendWatchLog(const CString& line);
  // At start: what a killed watched run left to do (its run note), with a
  // "Log.txt" line for a note that is ignored or an input that stays.
  void SettleInterruptedWatchRun();
  // Guards the watch folder's text, read by the thread and rewritten by the settings.
  std::mutex m_WatchFolderLock;
  CString WatchFolder();
  void SetWatchFolder(const CString& expanded);
  // One file of the watch folder through the pipeline; what its end left of it.
  WatchRunEnd ProcessWatchFile(const CString& name);
  // A watched file the service did not take, waiting for its next try with
  // the folder's other files behind it.
  OutageRetry m_OutageRetry;
  // How a watched run's send failed, where nobody may be at the desk: a
  // "Log.txt" line naming the file, what happened and what becomes of the
  // file, and a box that holds nothing up for the failure's message. A file
  // the service did not take waits in m_OutageRetry for its next try.
  void TellWatchedSendEnd(const CString& name, WatchRunEnd end);
  std::atomic<bool> m_WatchedRunGoing{false};  // within ProcessWatchFile's run
  SendEnd m_LastSendResult = SendEnd::kNotSent;  // how the last SendJob ended

  // ---- Automation --------------------------------------------------------------
  // The proxy of an attached automation client, null when none; while it is set,
  // closing only hides the window.
  CTabroClientDlgAutoProxy* m_pAutoProxy = nullptr;

  // ---- Closing -------------------------------------------------------------------
  int m_WatchNoticeDue = 1;        // the closing notice about watching is still due
  // Whether the dialog may close now: not while an automation client holds it
  // (the window only hides then); with watching on, says once that watching ends.
  bool CanExit();

  // ---- Loading an input -----------------------------------------------------
  // Brings one input into theApp.m_DataGrid: reads the CSV or TSV file at path
  // (TSV when its own extension is ".tsv" or ".TSV") line by line, fills the counts
  // and per-row tables and saves the backup set. A clipboard input
  // (m_InputKind INPUT_CLIPBOARD) is read by page's clipboard reader instead (the
  // clipboard is emptied once its rows were taken). LOAD_RESTORE restores the
  // backup set. When the job already has a send region nothing is read.
  // Returns kInPlace when the data is in place, kNotLoaded when the file cannot be opened, has
  // more than 30002 lines (the first 30002 stay loaded), or is refused: a line with
  // more than 256 fields, a field longer than 10000 characters, a line longer than
  // the stream allows or a failed read refuses the whole file with a message naming
  // the file and the line, and nothing stays loaded. Messages go through the UI hooks.
  // A file with bytes its code cannot read is warned of once per input; a watched
  // one is then not loaded, so it is neither sent nor deleted.
  enum class CsvLoad { kInPlace, kNotLoaded };
  CsvLoad LoadCsv(const CString& path, CCsvPropPage* page, int loadType);
  // The input whose unreadable bytes were warned of (emptied for each input).
  CString m_DecodeWarnedPath;

  // The row that holds the field names of the freshly loaded data grid, judged from
  // its first 101 rows: the row above the block of numeric cells the numeric columns
  // share; -1 when the data has no field-name row. filledCounts is the loader's
  // table of non-empty cells per row.
  int AnalyseCsvShape(int cols, int rows, const RowIntTable& filledCounts) const;
  // Sets theApp.m_InputHeadings from the data grid just loaded (and empties
  // m_ChainHeadings: the tools have not run on it).
  void TakeInputHeadings();

  // ---- Job settings and the settings sheet -----------------------------------
  JOBSETTING m_JobSetting;         // the job of the current input
  int m_DeleteAfterSend = 0;       // delete the input file after a successful send

  // Record and loaded data into the CSV page before the sheet opens. mode: 1 new
  // input, 2 run again (both alike). 0 when clipboard input was not taken over
  // (the page showed why), else 1.
  int FillCsvPage(CString path, CCsvPropPage* page, int mode);
  // The job of this input laid on the file just loaded, before any step
  // (FitJobToFile): the record, the command and the tools' placed settings go
  // to m_PlacedJob, and the record and command take the placed ones. A job
  // stored without headings that takes the file's stores them. What does not
  // fit is said; false when nobody is there: the job was refused.
  bool FitStoredJob();
  // After the tool chain ran: the command of a stored job whose tools make
  // their own columns judged on those (CommandOnChainOutput). Where it does not
  // fit the record shows the chain's output; false when nobody is there: the
  // job was refused.
  bool FitCommandToChainOutput();
  // The job placed on this input's file (m_JobPlaced: for this run).
  JobFit m_PlacedJob;
  bool m_JobPlaced = false;
  // Stores the headings the placed job learned (m_PlacedJob.adopted and
  // addAdopted): its line's headings field alone and, for a join, its settings
  // file; where nobody is there not while the list holds a line that does not
  // read as written (it learns them again next time).
  void LearnStoredJobHeadings();
  // A job that holds columns by position alone learns its headings only once
  // a person confirmed the run's sheet (RunSheet calls LearnStoredJobHeadings).
  bool m_LearnAfterSheet = false;
  // The additional CSVs' names the learned headings are logged under.
  CString m_LearnedAddFiles[JOIN_MAX_ADDCSV];
  // The chosen job did not run as stored on the input (it did not fit, or its
  // columns moved; the user was told): a save of the run offers a new job
  // first, so that the default answer keeps the stored one.
  int m_JobDidNotFit = 0;
  // The detailed page shows this record: its tabs load from it (a label layout
  // the page refuses is said here).
  void FillCommandPage(CCommandPropPage* page);
  // A page into the record; each overwrites only the fields its page owns.
  void ReadMainPage(CMainProptyPage* page);
  void ReadCsvPage(CCsvPropPage* page);
  void ReadCommandPage(CCommandPropPage* page);
  // The command text written from the record.
  CString BuildCommandText();

  // ---- Reusable jobs -----------------------------------------------------------
  std::vector<REUSECOMMAND_SAMECSVFILE> m_SameCsvJobs;  // stored jobs of m_BaseName
  int m_ReuseJobIndex = -1;    // the entry of m_SameCsvJobs chosen; -1 none
  NewFileMode m_ReuseNewFileMode = NewFileMode::kNormal;  // how a new job goes on
  int m_ReuseNewOnly = 0;      // the save dialog offers only a new job
  int m_ReuseSaveResult = 0;   // result of the last save offer
  // Rebuilds m_SameCsvJobs from theApp's job list for m_BaseName.
  void CollectSameCsvJobs();
  // Lets the user choose a stored job of the input (or a new one) and loads a chosen job.
  ReusePick SelectReuseJob();
  // Offers to keep the run as a job: one of the REUSE_OFFER_ results.
  int OfferReuseJob(int runType);
  // Offers, then registers or overwrites and saves and reloads the job list.
  void SaveReuseJob(const CString& command, OutputFormat outputFormat, OutputCharCode charCode, const CString& toolText,
                    int runType);
  // 1 when an entry of m_SameCsvJobs has this name (exact), else 0.
  int IsJobNameTaken(const CString& name) const;
  // Appends a new job of m_BaseName; returns 1.
  int AddReuseCommand(const CString& command, OutputFormat outputFormat, OutputCharCode charCode, const CString& jobName);
  // "再利用ジョブ編集": reloads the job list and opens the editor.
  void OnEditReuseJobs();

  // ---- Sending a job -----------------------------------------------------------
  // Turns the job into the web client's request and sends it; deletes the input
  // file afterwards when asked (never for a test run). The document job's result,
  // 0 on success. test: SEND_DOCUMENT or SEND_TEST_RUN; dataSource: SEND_DATA_GRID,
  // SEND_EDIT_GRID, SEND_AS_LOADED or SEND_REUSE_JOB; openAfterSave:
  // SEND_OPEN_AFTER_SAVE or SEND_KEEP_CLOSED; timestampMode: TIMESTAMP_*.
  unsigned SendJob(int test, int dataSource, const CString& outputFolder, int openAfterSave, int timestampMode);
  // Clears the record; flag RESET_JOB_AND_GRIDS also empties the grids and their counts.
  void ResetJobSettings(int flag);
  CString m_Command;               // the command text of the last send
  CString m_BaseName;              // base name of the input, the document's default name
  CString m_OutputName;            // the reusable job's output name, when one was chosen
  // ---- Data-edit steps ------------------------------------------------------
  // Step routines of the tool chain on theApp.m_DataGrid: show 1 opens the tool's
  // dialog (inChain 1: preset from the stored settings and offer "スキップ"),
  // show 0 runs the tool from its stored settings. Results STEP_* (the filter's
  // STEP_SKIPPED: also narrowed further).
  int RunFilterStep(int show, int inChain);
  int RunSortStep(int show, int inChain);
  // The sort with its dialog: -1 no title row or cancelled, 1 "スキップ", 0 sorted
  // (or OK with no key).
  int SortWithDialog(int inChain);
  // Runs theApp.m_ToolOrder over the loaded data (see RunToolChain in
  // edittools/chain/tool_chain.h). Returns 1 when the input goes on, 0 when it
  // is abandoned. theApp.m_ChainHeadings take the result's headings when a
  // tool made its own columns.
  int RunToolChain(ToolChainRun run, bool setUp);
  // One step of the chain on the columns its settings were made on, found by
  // their headings. Where one cannot be placed: with a person there, a message
  // naming the columns and the tool's dialog; without one (a watched file, a job
  // sent without the sheet) the columns are named, the chain aborted and
  // STEP_CANCELLED returned, so that nothing is sent.
  int RunToolStepOnItsColumns(ToolKind kind, int show, int inChain);
  // Join with additional CSVs (tool kind 2). show 1 opens the join editor, 0 joins
  // from theApp.m_JoinDef; inChain 1 lets the editor start from the stored
  // definition and offer "スキップ". Returns 0 ran, 1 skipped, -1 cancelled or failed
  // (the data grid unchanged); a missing additional CSV also sets theApp.m_ToolAbort.
  int RunAddCsvStep(int show, int inChain);

  // ---- Data-edit step: aggregation -------------------------------------------
  PIVOTRUN m_PivotRun;             // state of the last aggregation run
  // The aggregation step of the tool chain: with show 1 through the aggregation
  // dialog (inChain presets it and offers "スキップ"), with show 0 from
  // theApp.m_PivotSetting. -1 cancelled or failed (the data unchanged), 1 skipped,
  // 0 the data grid holds the summary or cross table.
  int RunPivotStep(int show, int inChain);
  // What the macro-column step reads of the aggregation of this run: the column
  // items of a cross table (header rows above the title row, 0 none) and the
  // group items. The chain clears both before it runs.
  int m_CrossColumnGroups = 0;
  int m_PivotGroupCount = 0;

  // ---- Data-edit step: macro columns -------------------------------------------
  std::vector<MACROCOL> m_MacroColumns;      // the layout of the last run
  int m_MacroColumnCount = 0;
  std::vector<CString> m_MacroFieldNames;    // field names of the input columns
  // The macro-column step: with show 1 through the macro-column dialog
  // (inChain: start from the stored layout and offer "スキップ"), with show 0
  // from theApp.m_MacroSetting. 0 ran, 1 skipped, -1 cancelled or failed (a macro
  // error is shown once and the data grid stays as it was).
  int RunMacroStep(int show, int inChain);
  // m_MacroFieldNames from the data grid's title row (and a cross table's header rows).
  void PrepareMacroColumns();
  // The layout's output into the data grid; false (message shown, data unchanged)
  // on a macro error or too many columns.
  bool EvaluateMacroColumns();

 private:
  friend class WithoutSheetScope;
  Answerer m_Answerer = Answerer::kPerson;  // see WhoAnswers
};

// While it stands, the run's job goes out without the sheet: a person who
// would answer is not asked. Who answered before is back when it ends, on
// every return; nobody stays nobody.
class WithoutSheetScope {
 public:
  explicit WithoutSheetScope(CTabroClientDlg& dlg);
  ~WithoutSheetScope();
  WithoutSheetScope(const WithoutSheetScope&) = delete;
  WithoutSheetScope& operator=(const WithoutSheetScope&) = delete;

 private:
  CTabroClientDlg& m_dlg;
  Answerer m_before;
};
