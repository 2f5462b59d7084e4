// A step of the tool chain on the settings the job fit placed on its columns.

#include <algorithm>

#include "app/steps/tool_steps.h"
#include "app/tabro_client_dlg.h"
#include "edittools/chain/tool_chain.h"
#include "edittools/chain/tool_kinds.h"
#include "macro/macro_columns.h"
#include "platform/paths.h"
#include "platform/ui_hooks.h"

std::vector<CString> TitleRowNames(int columns) {
  std::vector<CString> names;
  for (int c = 0; c < columns; ++c) names.push_back(theApp.m_DataGrid.GetAt(theApp.m_TitleRow, c));
  return names;
}

JobTools CurrentJobTools() {
  const CTabroClientApp& app = theApp;
  JobTools tools;
  tools.order = app.m_ToolOrder;
  tools.sort = app.m_SortSetting;
  tools.filter = app.m_FilterConds;
  tools.pivot = app.m_PivotSetting;
  tools.macro = app.m_MacroSetting;
  tools.join = app.m_JoinDef;
  return tools;
}

namespace {

using Names = std::vector<CString>;

// The step on the settings the job fit placed (placed); settings is the
// application's record of the kind. unfit: the fit could not place them all,
// and the person (told by the fit) sets the tool up again on this file.
template <typename Settings>
int RunOnPlacedSettings(CTabroClientDlg& dlg, ToolKind kind, Settings& settings, const Settings& placed, bool unfit,
                        int show, int inChain) {
  const RunToolStepFn step = FindToolStep(kind);
  if (unfit) {
    settings = placed;
    theApp.m_ToolSettingsLost = 1;
    const int result = (dlg.*step)(STEP_WITH_DIALOG, STEP_IN_CHAIN);
    settings.headings = TitleRowNames(theApp.m_DataCols);
    return result;
  }
  if (show == STEP_WITH_DIALOG) {
    // The dialog shows the columns where they stand now and stores them so.
    const Names now = TitleRowNames(theApp.m_DataCols);
    settings = placed;
    const int result = (dlg.*step)(show, inChain);
    if (theApp.m_TitleRow >= 0) settings.headings = now;
    return result;
  }
  // A replay leaves the settings as stored: the job is not changed by it.
  Settings stored = std::move(settings);
  settings = placed;
  const Names now = theApp.m_TitleRow >= 0 ? TitleRowNames(theApp.m_DataCols) : Names();
  const int result = (dlg.*step)(show, inChain);
  settings = std::move(stored);
  if (settings.headings.empty()) settings.headings = now;
  return result;
}

}  // namespace

int CTabroClientDlg::RunToolStepOnItsColumns(ToolKind kind, int show, int inChain) {
  const RunToolStepFn step = FindToolStep(kind);
  if (!step) return STEP_CANCELLED;
  CTabroClientApp& app = theApp;
  // Steps run outside a job's run (the sheet's own) take the settings as they are.
  if (!m_JobPlaced || app.m_TitleRow < 0) return (this->*step)(show, inChain);
  JobTools placed = m_PlacedJob.tools;
  const auto& unfitTools = m_PlacedJob.unfitTools;
  bool unfit = std::find(unfitTools.begin(), unfitTools.end(), kind) != unfitTools.end();
  const auto& atStep = m_PlacedJob.placedAtStep;
  if (std::find(atStep.begin(), atStep.end(), kind) != atStep.end()) {
    // Its columns are those the tools before it made, here now.
    placed = CurrentJobTools();
    // A join's additional CSVs were placed by the fit: only its links into the data are left.
    if (kind == ToolKind::kAddCsv) placed.join = m_PlacedJob.tools.join;
    const Names now = TitleRowNames(app.m_DataCols);
    const Names fields = kind == ToolKind::kMacro ? MacroFieldNames(app.m_DataGrid, app.m_TitleRow, app.m_DataCols,
                                                                    m_CrossColumnGroups, m_PivotGroupCount)
                                                  : now;
    const CString why = PlaceToolAtItsStep(placed, kind, now, fields);
    if (!why.IsEmpty()) {
      if (WhoAnswers() != Answerer::kPerson) {
        // Missing from what an earlier tool made of the data, not from the file.
        const bool made = ColumnsMadeBefore(app.m_ToolOrder, kind) != ToolKind::kNone;
        RefuseWithoutAPerson(why, CString(made ? kChainOutputChangedNext : kRefitJobNext));
        app.m_ToolAbort = 1;
        return STEP_CANCELLED;
      }
      TellJobDoesNotFit(why, CString(kCheckToolColumns));
      unfit = true;
    }
  }
  switch (kind) {
    case ToolKind::kSort: return RunOnPlacedSettings(*this, kind, app.m_SortSetting, placed.sort, unfit, show, inChain);
    case ToolKind::kFilter:
      return RunOnPlacedSettings(*this, kind, app.m_FilterConds, placed.filter, unfit, show, inChain);
    case ToolKind::kPivot:
      return RunOnPlacedSettings(*this, kind, app.m_PivotSetting, placed.pivot, unfit, show, inChain);
    case ToolKind::kMacro:
      return RunOnPlacedSettings(*this, kind, app.m_MacroSetting, placed.macro, unfit, show, inChain);
    case ToolKind::kAddCsv:
      return RunOnPlacedSettings(*this, kind, app.m_JoinDef, placed.join, unfit, show, inChain);
    case ToolKind::kNone:
      break;
  }
  return (this->*step)(show, inChain);
}
