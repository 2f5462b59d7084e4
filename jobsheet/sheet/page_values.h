#pragma once
// How the basic page's values reach the job record, and the label layouts the
// detailed page takes. The detailed page's fields travel by the table in
// detail_fields.h.

#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/sheet_state.h"
#include "platform/cstring.h"

// The record's kind of a kind as the pages hold it: the tools' cross table is a
// cross table in the record.
constexpr int StoredKind(int pageKind) { return pageKind == DOC_KIND_TOOL_CROSS ? DOC_KIND_CROSS : pageKind; }

// Basic page into record: output format, character code, sub-kind, list type
// (kinds 0 to 2 only, else 0), kind (DOC_KIND_TOOL_CROSS stored as DOC_KIND_CROSS)
// and the delete-after flag ("処理後CSVファイルを削除").
void ReadMainValues(JOBSETTING& job, int& deleteAfterSend, const SHEETSTATE& state, int listType, int deleteAfter);

// Largest label layout the sheet picture can show: a layout read from a command
// with more labels across or down is refused.
inline constexpr int kMaxLabelLayout = 50;

// Whether the detailed page takes the record's label values: always for a job
// without labels, else when neither layout number exceeds kMaxLabelLayout.
bool LabelLayoutFits(const JOBSETTING& job);

// The message for a label layout the page refuses.
CString LabelLayoutRefusal(int across, int down);
