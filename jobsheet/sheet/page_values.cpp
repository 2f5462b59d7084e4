#include "jobsheet/sheet/page_values.h"

#include <type_traits>

namespace {
// The tools' cross table is a cross table in the record.
int StoredKind(int pageKind) { return pageKind == DOC_KIND_TOOL_CROSS ? DOC_KIND_CROSS : pageKind; }
}  // namespace

void ReadMainValues(JOBSETTING& job, int& deleteAfterSend, const MAINPAGEVALUES& v) {
  job.m_OutputFormat = v.outputFormat;
  job.m_CharCode = v.charCode;
  job.m_SubKind = static_cast<uint8_t>(v.subKind);
  job.m_ListDoc = (v.docKind >= DOC_KIND_NONE && v.docKind <= DOC_KIND_LIST) ? static_cast<uint8_t>(v.listType) : 0;
  job.m_DocKind = StoredKind(v.docKind);
  deleteAfterSend = v.deleteAfter;
}

bool FillCommandValues(const JOBSETTING& job, COMMANDPAGEVALUES& v) {
  const auto toPage = [](const auto& record, auto& page) { page = static_cast<std::decay_t<decltype(page)>>(record); };
  v.docKind = job.m_DocKind;
  v.subKind = static_cast<int8_t>(job.m_SubKind);
  v.csvHederTyp = job.m_CsvHederTyp;
  v.charCode = job.m_CharCode;
  const uint8_t labelUse = v.labelUse;
  ExchangePlainCommandFields(job, v, toPage);
  bool taken = true;
  if (job.m_LabelUse == 1 || job.m_LabelUse == 2) {
    if (job.m_LabelLayout1 > kMaxLabelLayout || job.m_LabelLayout2 > kMaxLabelLayout) {
      // The page keeps its own label values, use included.
      v.labelUse = labelUse;
      taken = false;
    } else {
      ExchangeLabelFields(job, v, toPage);
    }
  }
  ExchangeKindFields(job, v, toPage);
  v.hideDetail = job.m_HideDetail;
  v.date = job.m_Date;
  return taken;
}

void ReadCommandValues(JOBSETTING& job, const COMMANDPAGEVALUES& v) {
  const auto toRecord = [](auto& record, const auto& page) {
    record = static_cast<std::decay_t<decltype(record)>>(page);
  };
  const int kind = v.docKind;
  job.m_SubKind = static_cast<uint8_t>(v.subKind);
  job.m_DocKind = StoredKind(kind);
  ExchangePlainCommandFields(job, v, toRecord);
  if (v.labelUse == 1 || v.labelUse == 2) ExchangeLabelFields(job, v, toRecord);
  if (kind >= 0 && kind <= 2) ExchangeKindFields(job, v, toRecord);
  job.m_HideDetail = (kind == 0 || kind == 1) ? v.hideDetail : 0;
  job.m_Date = (v.hideBits == 0 || v.hideBits == 1) ? v.date : CString();
}

CString LabelLayoutRefusal(int across, int down) {
  return CString::Build(u"ラベルの配置(%d×%d)が大きすぎるため、ラベル設定は読み込みません。\n%d×%dまでのラベルを指定してください。",
                        across, down, kMaxLabelLayout, kMaxLabelLayout);
}
