/*
 * Copies the basic page's choices from the shared sheet state into the job record. It also checks
 * a record's label layout against the largest layout the sheet picture shows, and builds the
 * message for a refused one.
 */
#include "jobsheet/sheet/page_values.h"

void ReadMainValues(JOBSETTING& job, int& deleteAfterSend, const SHEETSTATE& state, int listType, int deleteAfter) {
  job.m_OutputFormat = state.m_OutputFormat;
  job.m_CharCode = state.m_CharCode;
  job.m_SubKind = static_cast<uint8_t>(state.m_SubKind);
  const int kind = state.m_ReportKind;
  // The list type is kept only for kinds 0 to 2; for example, a label job stores 0.
  job.m_ListDoc = (kind >= DOC_KIND_NONE && kind <= DOC_KIND_LIST) ? static_cast<uint8_t>(listType) : 0;
  job.m_DocKind = StoredKind(kind);
  deleteAfterSend = deleteAfter;
}

bool LabelLayoutFits(const JOBSETTING& job) {
  if (job.m_LabelUse != 1 && job.m_LabelUse != 2) return true;
  // For example, a layout of 60 across with label use 1 is refused, while the same layout with
  // label use 0 passes.
  return job.m_LabelLayout1 <= kMaxLabelLayout && job.m_LabelLayout2 <= kMaxLabelLayout;
}

CString LabelLayoutRefusal(int across, int down) {
  return CString::Build(u"ラベルの配置(%d×%d)が大きすぎるため、ラベル設定は読み込みません。\n%d×%dまでのラベルを指定してください。",
                        across, down, kMaxLabelLayout, kMaxLabelLayout);
}
