/*
 * Moves the detailed page's fields between the job record and the tabs by walking the field table
 * once per call. LoadDetailedFields copies the record into the tabs and skips label rows as the
 * record's label use and layout demand. StoreDetailedFields writes each tab value back under its
 * row's rule, given the page's report kind.
 */
#include "jobsheet/sheet/detail_fields.h"

#include "jobsheet/sheet/page_values.h"

void LoadDetailedFields(const JOBSETTING& job, const DETAILTABS& tabs) {
  const bool labels = job.m_LabelUse == 1 || job.m_LabelUse == 2;
  // A refused layout keeps out even the label use row, so the tab's use stays paired with the
  // layout values the tab already had.
  const bool refused = !LabelLayoutFits(job);
  ForEachDetailField([&](auto row) {
    if (row.rule == DetailRule::kLabelUse && refused) return;
    if (row.rule == DetailRule::kLabel && (!labels || refused)) return;
    auto& tab = TabField(tabs, row);
    // Each row converts the record's value to the tab member's type; the store below converts it
    // back.
    tab = static_cast<std::decay_t<decltype(tab)>>(job.*row.record);
  });
}

void StoreDetailedFields(JOBSETTING& job, const DETAILTABS& tabs, int pageKind) {
  const bool labels = tabs.t4.m_LabelUse == 1 || tabs.t4.m_LabelUse == 2;
  // With the HideDate bit (value 2) set, m_HideBits is 2 or 3, so only 0 and 1 let the date text
  // through.
  const bool dateShown = tabs.t2.m_HideBits == 0 || tabs.t2.m_HideBits == 1;
  ForEachDetailField([&](auto row) {
    auto& record = job.*row.record;
    using Record = std::decay_t<decltype(record)>;
    const Record value = static_cast<Record>(TabField(tabs, row));
    switch (row.rule) {
      case DetailRule::kPlain:
      case DetailRule::kLabelUse: record = value; break;
      case DetailRule::kLabel:
        if (labels) record = value;
        break;
      case DetailRule::kListKinds:
        if (pageKind >= DOC_KIND_NONE && pageKind <= DOC_KIND_LIST) record = value;
        break;
      case DetailRule::kHideDetail:
        // For example, a list page stores 0 in m_HideDetail whatever the tab holds.
        record = (pageKind == DOC_KIND_NONE || pageKind == DOC_KIND_TABULATION) ? value : Record{};
        break;
      case DetailRule::kDateText: record = dateShown ? value : Record{}; break;
    }
  });
}
