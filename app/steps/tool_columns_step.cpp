// A step of the tool chain laid on the columns its settings were made on.

#include "app/steps/tool_steps.h"
#include "app/tabro_client_dlg.h"
#include "edittools/chain/tool_chain.h"
#include "edittools/chain/tool_column_fit.h"
#include "edittools/chain/tool_kinds.h"
#include "macro/macro_columns.h"
#include "platform/ui_hooks.h"

namespace {

using Names = std::vector<CString>;

// Why the tool's columns cannot be laid on this file: the why of a job refused
// where nobody sees the tool's dialog, or, where a person does, said with the
// job's name before the dialog opens.
constexpr char16_t kColumnsDoNotFitWhy[] =
    u"%sが使う列を見出しで決められません（見出しが無いか、同じ見出しが複数あります）：%s";
// Settings stored before the headings were, on a file of another width.
constexpr char16_t kWidthChangedWhy[] = u"%sが使う列を決められません（列の数が作成時と違います）：%s";
constexpr char16_t kColumnsDoNotFit[] = u"このファイルでは、ジョブ「%s」の%s\n設定画面で列を確かめてください。";

Names TitleRow(int columns) {
  Names names;
  for (int c = 0; c < columns; ++c) names.push_back(theApp.m_DataGrid.GetAt(theApp.m_TitleRow, c));
  return names;
}

// Nobody answers a tool's dialog where nobody is there (NobodyThere), nor on a
// send without the sheet, where a person may be there but is not asked.
bool NobodyAnswersTheTools(const CTabroClientDlg& dlg) { return dlg.m_SendingWithoutSheet || dlg.NobodyThere(); }

void SayColumnsDoNotFit(CTabroClientDlg& dlg, ToolKind kind, const Names& unfit, bool byWidth) {
  const ToolKindInfo* info = FindToolKind(kind);
  const CString tool(info ? info->tooltip : u"");
  const CString why = CString::Build(byWidth ? kWidthChangedWhy : kColumnsDoNotFitWhy, tool, QuotedColumnNames(unfit));
  if (NobodyAnswersTheTools(dlg)) {
    dlg.RefuseWithoutAPerson(why);
    return;
  }
  theApp.DoMessageBox(CString::Build(kColumnsDoNotFit, dlg.m_OutputName, why), MB_OK | MB_ICONEXCLAMATION);
}

// The step on its settings laid on the input's columns; settings is the
// application's record of the kind, fit lays a copy of it on the input.
template <typename Settings, typename Fit>
int RunOnFittedSettings(CTabroClientDlg& dlg, ToolKind kind, Settings& settings, const Names& now, Fit fit,
                        int show, int inChain) {
  const RunToolStepFn step = FindToolStep(kind);
  Settings fitted = settings;
  const Names unfit = fit(fitted);
  if (!unfit.empty()) {
    // Only the aggregation's column count is checked without headings.
    SayColumnsDoNotFit(dlg, kind, unfit, kind == ToolKind::kPivot && settings.headings.empty());
    if (NobodyAnswersTheTools(dlg)) {
      theApp.m_ToolAbort = 1;
      return STEP_CANCELLED;
    }
    // The person sets the tool up again on this file, from what still fits.
    settings = fitted;
    theApp.m_ToolSettingsLost = 1;
    const int result = (dlg.*step)(STEP_WITH_DIALOG, STEP_IN_CHAIN);
    settings.headings = now;
    return result;
  }
  if (show == STEP_WITH_DIALOG) {
    // The dialog shows the columns where they stand now and stores them so.
    settings = fitted;
    const int result = (dlg.*step)(show, inChain);
    settings.headings = now;
    return result;
  }
  // A replay leaves the settings as stored: the job is not changed by it.
  Settings stored = std::move(settings);
  settings = std::move(fitted);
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
  if (app.m_TitleRow < 0) return (this->*step)(show, inChain);
  const Names now = TitleRow(app.m_DataCols);
  switch (kind) {
    case ToolKind::kSort:
      return RunOnFittedSettings(*this, kind, app.m_SortSetting, now,
                                 [&now](SORTKEYS& s) { return FitSortKeys(s, now); }, show, inChain);
    case ToolKind::kFilter:
      return RunOnFittedSettings(*this, kind, app.m_FilterConds, now,
                                 [&now](FILTERSETTING& s) { return FitFilterConditions(s, now); }, show, inChain);
    case ToolKind::kPivot:
      return RunOnFittedSettings(*this, kind, app.m_PivotSetting, now,
                                 [&now](PIVOTSETTING& s) { return FitPivotColumns(s, now); }, show, inChain);
    case ToolKind::kMacro: {
      const Names fields =
          MacroFieldNames(app.m_DataGrid, app.m_TitleRow, app.m_DataCols, m_CrossColumnGroups, m_PivotGroupCount);
      return RunOnFittedSettings(*this, kind, app.m_MacroSetting, now,
                                 [&](MACROSETTING& s) { return FitMacroLayout(s, now, fields); }, show, inChain);
    }
    case ToolKind::kAddCsv:
      return RunOnFittedSettings(*this, kind, app.m_JoinDef, now,
                                 [&now](JOINDEF& s) { return FitJoinLinks(s, now); }, show, inChain);
    case ToolKind::kNone:
      break;
  }
  return (this->*step)(show, inChain);
}
