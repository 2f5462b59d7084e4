#pragma once
// The step routine of each tool kind: one table, read by the chain driver and
// the replay command.

#include <iterator>
#include <vector>

#include "app/tabro_client_dlg.h"
#include "edittools/chain/tool_order_records.h"
#include "jobsheet/fit/job_fit.h"

using RunToolStepFn = int (CTabroClientDlg::*)(int show, int inChain);

struct ToolStepEntry {
  ToolKind kind;
  RunToolStepFn step;
};

inline constexpr ToolStepEntry kToolSteps[] = {
    {ToolKind::kPivot, &CTabroClientDlg::RunPivotStep},
    {ToolKind::kAddCsv, &CTabroClientDlg::RunAddCsvStep},
    {ToolKind::kFilter, &CTabroClientDlg::RunFilterStep},
    {ToolKind::kSort, &CTabroClientDlg::RunSortStep},
    {ToolKind::kMacro, &CTabroClientDlg::RunMacroStep},
};
static_assert(std::size(kToolSteps) == TOOL_KIND_COUNT);

// The step of a kind; null for a kind without one.
RunToolStepFn FindToolStep(ToolKind kind);

// The headings of the data as it stands now: the title row's first columns.
std::vector<CString> TitleRowNames(int columns);

// The run's tools and their settings as the application holds them now.
JobTools CurrentJobTools();
