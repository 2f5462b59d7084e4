// CTabroClientDlg::FitStoredJob: the job of this input laid on its file before
// any step, on every road (the fit itself: jobsheet/fit/job_fit.h).
#include <algorithm>
#include <iterator>

#include "app/app_grids.h"
#include "app/steps/tool_steps.h"
#include "app/tabro_client_dlg.h"
#include "edittools/chain/edit_settings_file.h"
#include "jobsheet/fit/job_fit.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

namespace {

constexpr char16_t kHeadingsTakenLogLine[] = u"[%s] 再利用ジョブ「%s」: 見出しの無いジョブに%sの見出しを記録しました。";
constexpr char16_t kThisFile[] = u"このファイル";
constexpr char16_t kAddCsvFile[] = u"追加CSV「%s」";

// The heading rows of the join's additional CSVs: those stored with the join
// are found by them, the others may take them. A CSV that cannot be read now
// is left for the join step to say so.
void ReadAddCsvHeadings(FileToFit& file) {
  const JOINDEF& def = theApp.m_JoinDef;
  const bool joins = std::any_of(std::begin(theApp.m_ToolOrder), std::end(theApp.m_ToolOrder),
                                 [](const TOOLSLOT& slot) { return slot.toolKind == ToolKind::kAddCsv; });
  if (!joins) return;
  CAddcsvJoin reader;
  reader.m_Opening = AddCsvOpeningForInput();
  // Only looked at: a file in "Sub" counts as read when the join reads it.
  reader.m_Opening.opened = nullptr;
  for (int c = 0; c < std::clamp(def.AddCsvCnt, 0, JOIN_MAX_ADDCSV); ++c) {
    const CString path = GetAddCsvPath(c);
    if (path.IsEmpty() || reader.LoadAddCsvPreview(c, path) != 1) continue;
    file.addHeadings[c] = reader.m_AddHeader[c];
    file.addFiles[c] = DisplayNameOf(FileNameOf(path));
  }
}

// Which columns of a job go into the run's record: the placed job moves its
// columns alone; the job as the sheet shows it (JobShownOnFile) also keeps
// only the computed columns whose sources the file names.
enum class ColumnsTaken { kPlaced, kShown };

// The job's columns taken into the run's record; the rest of the record stays
// as the job wrote it.
void TakeJobColumns(JOBSETTING& job, const JOBSETTING& from, ColumnsTaken which) {
  job.m_Select = from.m_Select;
  job.m_FieldNames = from.m_FieldNames;
  std::copy(std::begin(from.m_SortCol), std::end(from.m_SortCol), std::begin(job.m_SortCol));
  if (which != ColumnsTaken::kShown) return;
  job.m_RowSums = from.m_RowSums;
  job.m_TimeSpans = from.m_TimeSpans;
}

// A job stored by the previous version holds columns by position alone.
constexpr char16_t kStoredWithoutHeadingsWhy[] =
    u"再利用ジョブは以前のバージョンで見出しなしで保存されたもので、列を位置だけで持つため、このファイルの列が作成時と同じか確かめられません。";
constexpr char16_t kRunOnceByHandNext[] =
    u"一度「ファイル選択」でこのファイルを選んでジョブを実行し、設定画面で列を確かめて「実行」してください。以後は見出しで列を決めます。";

constexpr char16_t kToolSettingsMissingWhy[] = u"再利用ジョブのデータ加工・集計ツールの設定ファイル「%s」がありません。";
constexpr char16_t kToolSettingsNotReadWhy[] = u"再利用ジョブのデータ加工・集計ツールの設定ファイル「%s」を読めません。";
constexpr char16_t kToolSettingsMissingNext[] =
    u"ジョブを選び直すか、設定画面でデータ加工・集計ツールを設定し直してください。";

}  // namespace

namespace {

// Without its tools' settings the job would send another document: refused
// where no person is asked (true), told to a person otherwise.
bool RefusedWithoutToolSettings(CTabroClientDlg& dlg, Answerer who) {
  const CTabroClientApp& app = theApp;
  const bool missing = !app.m_EditSettingsMissing.IsEmpty();
  if (!missing && app.m_EditSettingsNotRead.IsEmpty()) return false;
  const CString why =
      missing ? CString::Build(kToolSettingsMissingWhy, DisplayNameOf(FileNameOf(app.m_EditSettingsMissing)))
              : CString::Build(kToolSettingsNotReadWhy, DisplayNameOf(FileNameOf(app.m_EditSettingsNotRead)));
  if (who != Answerer::kPerson) {
    dlg.RefuseWithoutAPerson(why, CString(kToolSettingsMissingNext));
    return true;
  }
  theApp.DoMessageBox(why + u"\n" + kToolSettingsMissingNext, MB_OK | MB_ICONEXCLAMATION);
  // The default answer of the save keeps the stored job.
  dlg.m_JobDidNotFit = 1;
  return false;
}

// Everything of this run's job that names a column.
JobToFit JobOfThisRun(const CTabroClientDlg& dlg, bool storedJob) {
  JobToFit in;
  in.job = dlg.m_JobSetting;
  in.command = dlg.m_Command;
  in.stored = storedJob;
  if (storedJob) in.made = theApp.m_CurrentReuse.headings;
  in.tools = CurrentJobTools();
  return in;
}

// A run whose tools are the job placed on this file (a tool's dialog left as
// it opened) is the job as it was: no change to keep.
void TakeSnapshotOfPlacedTools(const JobFit& fit, bool storedJob) {
  JobTools placed = fit.tools;
  const EditSettingsRecords records{placed.order, placed.pivot, placed.join, placed.filter, placed.sort, placed.macro};
  theApp.TakePlacedSettingsSnapshot(storedJob && fit.result != JobFit::Result::kDoesNotFit ? &records : nullptr);
}

// A job that does not fit: refused where no person is asked (false); else
// told, and the record keeps what the sheet can show.
bool AnswerDoesNotFit(CTabroClientDlg& dlg, const JobToFit& in, Answerer who) {
  CTabroClientApp& app = theApp;
  const JobFit& fit = dlg.m_PlacedJob;
  // Never sent over other columns without a word.
  if (who != Answerer::kPerson) {
    dlg.RefuseWithoutAPerson(fit.why, CString(kRefitJobNext));
    return false;
  }
  // The chain says it has no heading row to work on, and ends the run.
  if (fit.chainRefuses) return true;
  if (!fit.unfitTools.empty()) {
    // The tool's dialog opens on what still fits.
    dlg.TellJobDoesNotFit(fit.why, CString(kCheckToolColumns));
  } else if (in.stored) {
    // The sheet shows the columns.
    dlg.TellJobDoesNotFit(fit.why, CString(kCheckColumnsInSheet));
  } else {
    // A command in the file's name is no stored job to name.
    app.DoMessageBox(fit.why + kCheckColumnsInSheet);
  }
  if (in.stored && !fit.commandFits && !app.m_InputHeadings.empty()) {
    // Never a column of the file under a heading the job gave another one;
    // a command in the file's name was written for this file.
    TakeJobColumns(dlg.m_JobSetting, JobShownOnFile(dlg.m_JobSetting, fit.job, in.made, app.m_InputHeadings),
                   ColumnsTaken::kShown);
  }
  // Whatever the road, never more columns than the grid holds.
  TakeJobColumns(dlg.m_JobSetting, JobWithinGridColumns(dlg.m_JobSetting, app.m_DataCols), ColumnsTaken::kShown);
  dlg.m_JobDidNotFit = in.stored ? 1 : 0;
  return true;
}

// The same job on the moved columns: the stored command, placed alike, is
// what this run is compared with and what a send as stored sends.
void TakePlacedCommand(CTabroClientDlg& dlg, const JobToFit& in) {
  CTabroClientApp& app = theApp;
  const JobFit& fit = dlg.m_PlacedJob;
  for (CString* command : {&app.m_LastCommand, &dlg.m_Command}) {
    if (*command == app.m_CurrentReuse.command || *command == in.command) *command = fit.command;
  }
  TakeJobColumns(dlg.m_JobSetting, fit.job, ColumnsTaken::kPlaced);
}

}  // namespace

bool CTabroClientDlg::FitStoredJob() {
  m_JobPlaced = false;
  m_LearnAfterSheet = false;
  CTabroClientApp& app = theApp;
  // A pasted table is no file a job was made on.
  if (app.m_InputKind == INPUT_CLIPBOARD) return true;
  const Answerer who = WhoAnswers();
  const bool storedJob = app.m_ReuseJobNo >= 1 && !app.m_CurrentReuse.jobName.IsEmpty();
  if (storedJob && RefusedWithoutToolSettings(*this, who)) return false;

  const JobToFit in = JobOfThisRun(*this, storedJob);
  FileToFit file{app.m_InputHeadings, app.m_DataCols};
  if (storedJob) ReadAddCsvHeadings(file);
  m_PlacedJob = FitJobToFile(in, file);
  m_JobPlaced = true;
  TakeSnapshotOfPlacedTools(m_PlacedJob, storedJob);
  // Headings a job stored without them learns: now, or after a person saw the sheet.
  const bool learnsFromAPerson = storedJob && !m_PlacedJob.adopted.empty() && m_PlacedJob.adoptedByPerson;
  if (learnsFromAPerson && who != Answerer::kPerson) {
    // Its columns by position could be any of this file's: only a person can tell.
    RefuseWithoutAPerson(CString(kStoredWithoutHeadingsWhy), CString(kRunOnceByHandNext));
    return false;
  }
  m_LearnAfterSheet = learnsFromAPerson;
  std::copy(std::begin(file.addFiles), std::end(file.addFiles), std::begin(m_LearnedAddFiles));
  if (storedJob && !m_LearnAfterSheet) LearnStoredJobHeadings();

  switch (m_PlacedJob.result) {
    case JobFit::Result::kAsStored: return true;
    case JobFit::Result::kDoesNotFit: return AnswerDoesNotFit(*this, in, who);
    case JobFit::Result::kFitted:
      // Columns moved: a save of the run keeps the stored job by default.
      m_JobDidNotFit = storedJob ? 1 : 0;
      TakePlacedCommand(*this, in);
      return true;
  }
  return true;
}

bool CTabroClientDlg::FitCommandToChainOutput() {
  CTabroClientApp& app = theApp;
  const bool storedJob = app.m_ReuseJobNo >= 1 && !app.m_CurrentReuse.jobName.IsEmpty();
  if (!m_JobPlaced || !storedJob || m_PlacedJob.commandAfter == ToolKind::kNone || app.m_TitleRow < 0) return true;
  const std::vector<CString> out = TitleRowNames(app.m_DataCols);
  const std::vector<CString>& made = app.m_CurrentReuse.chainHeadings;
  const CString why = CommandOnChainOutput(m_JobSetting, m_PlacedJob.commandAfter, made, out);
  if (why.IsEmpty()) return true;
  // Never sent over the columns of another month's result without a word.
  // The file's headings are not at fault: the data made other columns.
  if (WhoAnswers() != Answerer::kPerson) {
    RefuseWithoutAPerson(why, CString(kChainOutputChangedNext));
    return false;
  }
  // One box a run: a person told the tools did not fit is not told again.
  if (m_PlacedJob.result != JobFit::Result::kDoesNotFit) TellJobDoesNotFit(why, CString(kChainOutputChangedNext));
  // The sheet shows the chain's output under its own headings, a range judged
  // as above.
  TakeJobColumns(m_JobSetting, JobShownOnFile(m_JobSetting, m_JobSetting, made.empty() ? out : made, out),
                 ColumnsTaken::kShown);
  m_JobDidNotFit = 1;
  return true;
}

void CTabroClientDlg::LearnStoredJobHeadings() {
  m_LearnAfterSheet = false;
  CTabroClientApp& app = theApp;
  if (!m_JobPlaced || app.m_ReuseJobNo < 1 || app.m_ReuseJobNo > static_cast<int>(app.m_ReuseCommands.size())) return;
  const JobFit& fit = m_PlacedJob;
  REUSECOMMAND& job = app.m_ReuseCommands[static_cast<size_t>(app.m_ReuseJobNo - 1)];
  const REUSECOMMAND before = job;
  const bool otherChanges = app.ReuseCommandsChanged();
  // The job's headings from now on; nothing else of it changes.
  CString taken;
  if (!fit.adopted.empty()) {
    job.headings = fit.adopted;
    app.m_CurrentReuse.headings = fit.adopted;
    taken = kThisFile;
  }
  for (int c = 0; c < JOIN_MAX_ADDCSV; ++c) {
    const std::vector<CString>& headings = fit.addAdopted[c];
    // Only the join's heading lines are added to its stored settings.
    if (headings.empty() || !InsertAddHeadingLines(job.toolLines, c, headings)) continue;
    job.toolLinesChanged = 1;
    app.m_CurrentReuse.toolLines = job.toolLines;
    app.m_JoinDef.addHeadings[c] = headings;
    if (!taken.IsEmpty()) taken += u"と";
    taken += CString::Build(kAddCsvFile, m_LearnedAddFiles[c]);
  }
  if (taken.IsEmpty() || app.m_CommandReUse == 0) return;
  // Where nobody is there a line read otherwise than written leaves the list as it is.
  if (!app.SaveReuseJobHeadings(app.m_ReuseJobNo - 1, WhoAnswers() != Answerer::kPerson, otherChanges)) {
    // Learned again next time; this run still meets the file with them.
    job.headings = before.headings;
    job.toolLines = before.toolLines;
    job.toolLinesChanged = before.toolLinesChanged;
    return;
  }
  // The line goes to the watch folder's log, where the watched runs are told.
  if (!WatchFolder().IsEmpty()) {
    AppendWatchLog(CString::Build(kHeadingsTakenLogLine, DisplayNameOf(m_InputPath), app.m_CurrentReuse.jobName, taken));
  }
}
