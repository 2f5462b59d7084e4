#pragma once
// The detailed page's fields: one table of (record member, page member, rule).
// The fill into the tabs, the read back into the record and the round-trip
// test all walk it, and the build counts it: every field a tab declares among
// its record fields (TAB1FIELDS to TAB4FIELDS) must stand in it exactly once.
// The tab dialogs derive from these structs, so the fields are theirs; the
// numbering, which the CSV page reads too, is the sheet's (SHEETSTATE) and
// stands in the table once as well.

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "jobsheet/command/job_setting.h"
#include "jobsheet/sheet/sheet_state.h"
#include "platform/cstring.h"

// The record fields the tab "特殊設定" (CTabDlg1) holds; its numbering box
// shows SHEETSTATE::m_Numbering.
struct TAB1FIELDS {
  uint8_t m_Grayband = 0;
  uint8_t m_HideDetail = 0;
  uint8_t m_Graph = 0;        // 0 none, 1 Graph, 2 GraphSum, 3 GraphGrp
  CString m_GraphType;        // "", "Bar", "Lin", "Pai", "Prt"
  int m_DateFormat = 0;
};

// The record fields the tab "ヘッダー部編集" (CTabDlg2) holds.
struct TAB2FIELDS {
  uint8_t m_HideFieldName = 0;
  uint8_t m_HideTitleName = 0;
  CString m_Title;
  uint8_t m_HideBits = 0;     // bit value 1 HidePage, 2 HideDate
  CString m_Date;             // "%04d年%02d月%02d日"
  uint8_t m_HideErr = 0;
};

// The record fields the tab "セキュリティ" (CTabDlg3) holds.
struct TAB3FIELDS {
  CString m_UserPasswd;
  CString m_OwnerPasswd;
};

// The record fields the tab "ラベル設定" (CTabDlg4) holds.
struct TAB4FIELDS {
  uint8_t m_LabelUse = 0;
  int16_t m_LabelLayout1 = 0;
  int16_t m_LabelLayout2 = 0;
  int16_t m_LabelSheetKind = 0;   // 1 "ヒサゴ", 2 "エーワン"
  int m_StartLabel = 0;
};

// How a field travels. Into the tabs every field is taken as the record has it,
// except the label fields, which are taken only for a label use 1 or 2 that the
// page accepted; back into the record the rules of the page apply.
enum class DetailRule {
  kPlain,
  kLabelUse,     // kept by the tab when the record's label layout was refused
  kLabel,        // both ways only with a label use 1 or 2
  kListKinds,    // into the record for kinds 0 to 2; other kinds keep the record's
  kHideDetail,   // into the record for kinds 0 and 1, else 0
  kDateText,     // into the record while the date is not hidden, else empty
};

template <auto RecordMember, auto TabMember, DetailRule Rule = DetailRule::kPlain>
struct DETAILFIELD {
  static constexpr auto record = RecordMember;
  static constexpr auto tab = TabMember;
  static constexpr DetailRule rule = Rule;
};

using DETAILFIELDS = std::tuple<
    DETAILFIELD<&JOBSETTING::m_LabelUse, &TAB4FIELDS::m_LabelUse, DetailRule::kLabelUse>,
    DETAILFIELD<&JOBSETTING::m_LabelLayout1, &TAB4FIELDS::m_LabelLayout1, DetailRule::kLabel>,
    DETAILFIELD<&JOBSETTING::m_LabelLayout2, &TAB4FIELDS::m_LabelLayout2, DetailRule::kLabel>,
    DETAILFIELD<&JOBSETTING::m_LabelSheetKind, &TAB4FIELDS::m_LabelSheetKind, DetailRule::kLabel>,
    DETAILFIELD<&JOBSETTING::m_StartLabel, &TAB4FIELDS::m_StartLabel, DetailRule::kLabel>,
    DETAILFIELD<&JOBSETTING::m_Numbering, &SHEETSTATE::m_Numbering, DetailRule::kListKinds>,
    DETAILFIELD<&JOBSETTING::m_Grayband, &TAB1FIELDS::m_Grayband, DetailRule::kListKinds>,
    DETAILFIELD<&JOBSETTING::m_HideDetail, &TAB1FIELDS::m_HideDetail, DetailRule::kHideDetail>,
    DETAILFIELD<&JOBSETTING::m_Graph, &TAB1FIELDS::m_Graph>,
    DETAILFIELD<&JOBSETTING::m_GraphColumn, &TAB1FIELDS::m_GraphType>,
    DETAILFIELD<&JOBSETTING::m_DateFormat, &TAB1FIELDS::m_DateFormat>,
    DETAILFIELD<&JOBSETTING::m_HideFieldName, &TAB2FIELDS::m_HideFieldName>,
    DETAILFIELD<&JOBSETTING::m_HideTitleName, &TAB2FIELDS::m_HideTitleName>,
    DETAILFIELD<&JOBSETTING::m_Tytl, &TAB2FIELDS::m_Title>,
    DETAILFIELD<&JOBSETTING::m_HideBits, &TAB2FIELDS::m_HideBits>,
    DETAILFIELD<&JOBSETTING::m_Date, &TAB2FIELDS::m_Date, DetailRule::kDateText>,
    DETAILFIELD<&JOBSETTING::m_HideErr, &TAB2FIELDS::m_HideErr>,
    DETAILFIELD<&JOBSETTING::m_UserPasswd, &TAB3FIELDS::m_UserPasswd>,
    DETAILFIELD<&JOBSETTING::m_OwnerPasswd, &TAB3FIELDS::m_OwnerPasswd>>;

// Calls f(DETAILFIELD{}) for every row, in table order.
template <class F>
constexpr void ForEachDetailField(F&& f) {
  std::apply([&](auto... row) { (f(row), ...); }, DETAILFIELDS{});
}

// The class a member pointer points into.
template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using type = C;
};

// The four tabs' record fields and the sheet's state, as the table names them.
struct DETAILTABS {
  TAB1FIELDS& t1;
  TAB2FIELDS& t2;
  TAB3FIELDS& t3;
  TAB4FIELDS& t4;
  SHEETSTATE& state;
  TAB1FIELDS& Of(TAB1FIELDS*) const { return t1; }
  TAB2FIELDS& Of(TAB2FIELDS*) const { return t2; }
  TAB3FIELDS& Of(TAB3FIELDS*) const { return t3; }
  TAB4FIELDS& Of(TAB4FIELDS*) const { return t4; }
  SHEETSTATE& Of(SHEETSTATE*) const { return state; }
};

// The page member of a row, on the tabs and state given.
template <class Row>
auto& TabField(const DETAILTABS& tabs, Row) {
  using Tab = typename MemberOf<std::remove_const_t<decltype(Row::tab)>>::type;
  return tabs.Of(static_cast<Tab*>(nullptr)).*Row::tab;
}

namespace detail_field_checks {

// The number of fields of an aggregate without arrays or bases: the most
// initialisers a brace list of it takes.
struct AnyValue {
  template <class T>
  constexpr operator T() const;  // never defined: only asked in unevaluated braces
};
template <class T, class... A>
constexpr size_t FieldCount() {
  if constexpr (requires { T{A{}..., AnyValue{}}; }) {
    return FieldCount<T, A..., AnyValue>();
  } else {
    return sizeof...(A);
  }
}

template <class Tab>
constexpr size_t RowsOfTab() {
  size_t rows = 0;
  ForEachDetailField([&](auto row) {
    if constexpr (std::is_same_v<typename MemberOf<std::remove_const_t<decltype(row.tab)>>::type, Tab>) ++rows;
  });
  return rows;
}

// No record member and no tab member stands in two rows.
constexpr bool EachFieldOnce() {
  bool once = true;
  ForEachDetailField([&](auto a) {
    size_t sameRecord = 0, sameTab = 0;
    ForEachDetailField([&](auto b) {
      if constexpr (std::is_same_v<decltype(a.record), decltype(b.record)>) sameRecord += a.record == b.record;
      if constexpr (std::is_same_v<decltype(a.tab), decltype(b.tab)>) sameTab += a.tab == b.tab;
    });
    once = once && sameRecord == 1 && sameTab == 1;
  });
  return once;
}

// Every record field a tab declares stands in the table.
constexpr bool EachTabFieldInTheTable() {
  return FieldCount<TAB1FIELDS>() == RowsOfTab<TAB1FIELDS>() && FieldCount<TAB2FIELDS>() == RowsOfTab<TAB2FIELDS>() &&
         FieldCount<TAB3FIELDS>() == RowsOfTab<TAB3FIELDS>() && FieldCount<TAB4FIELDS>() == RowsOfTab<TAB4FIELDS>();
}

static_assert(EachFieldOnce());
static_assert(EachTabFieldInTheTable());

}  // namespace detail_field_checks

// The record into the tabs. The label layout, sheet family and start label are
// taken only for a label use 1 or 2; a layout the page refuses
// (LabelLayoutFits) leaves every label value as the tabs had it, use included.
void LoadDetailedFields(const JOBSETTING& job, const DETAILTABS& tabs);
// The tabs into the record, by the page's rules for its report kind (as the
// pages hold it): numbering and grey band for kinds 0 to 2, hide detail for 0
// and 1, the date text only while the date is not hidden, the label values only
// with a label use 1 or 2.
void StoreDetailedFields(JOBSETTING& job, const DETAILTABS& tabs, int pageKind);
