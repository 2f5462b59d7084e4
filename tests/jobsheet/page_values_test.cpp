// The basic and detailed pages' values and the job record.
#include <gtest/gtest.h>

#include "jobsheet/command/command_parser.h"
#include "jobsheet/command/command_writer.h"
#include "jobsheet/sheet/detail_fields.h"
#include "jobsheet/sheet/page_values.h"

namespace {

struct MainCase {
  const char* name;
  OutputFormat format;
  OutputCharCode code;
  int subKind, listType, kind, deleteAfter;
  int docKind, listDoc;
};

constexpr OutputCharCode kNone = OutputCharCode::kNone, kSjis = OutputCharCode::kSjis;

class ReadMain : public ::testing::TestWithParam<MainCase> {};

// ReadMainValues copies the format, character code and sub-kind from the state as they are, and
// hands the delete-after value back through its out parameter. Only docKind and listDoc depend on
// the row's kind and list type.
TEST_P(ReadMain, KindSixIsStoredAsCrossTableAndTheListTypeOnlyForKindsUpToTwo) {
  const MainCase& c = GetParam();
  SHEETSTATE state;
  state.m_OutputFormat = c.format;
  state.m_CharCode = c.code;
  state.m_SubKind = c.subKind;
  state.m_ReportKind = c.kind;
  JOBSETTING job;
  // -1 differs from every row's value, so each row proves that ReadMainValues wrote it.
  int deleteAfter = -1;
  ReadMainValues(job, deleteAfter, state, c.listType, c.deleteAfter);
  EXPECT_EQ(job.m_DocKind, c.docKind);
  EXPECT_EQ(job.m_ListDoc, c.listDoc);
  EXPECT_EQ(job.m_OutputFormat, c.format);
  EXPECT_EQ(job.m_CharCode, c.code);
  EXPECT_EQ(job.m_SubKind, c.subKind);
  EXPECT_EQ(deleteAfter, c.deleteAfter);
}

// In the TypeTX row, kind 1 and list type 3 are kept as docKind 1 and listDoc 3. In the
// LabelsDropListType row, kind 3 stores docKind 3 but listDoc 0, so the list type 2 is dropped. A
// kind of DOC_KIND_TOOL_CROSS is stored as DOC_KIND_CROSS, also with listDoc 0. Each row's name
// field becomes the gtest parameter name.
INSTANTIATE_TEST_SUITE_P(Table, ReadMain,
                         ::testing::Values(MainCase{"TypeTX", OutputFormat::kExcel, kNone, 2, 3, 1, 1, 1, 3},
                                           MainCase{"Csv", OutputFormat::kCsv, kSjis, 0, 0, 0, 0, 0, 0},
                                           MainCase{"LabelsDropListType", OutputFormat::kExcel, kNone, 0, 2, 3, 0, 3, 0},
                                           MainCase{"CrossTable", OutputFormat::kExcel, kNone, 0, 2, DOC_KIND_TOOL_CROSS, 0,
                                                    DOC_KIND_CROSS, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four tabs' record fields and the sheet's state without their windows.
struct Tabs {
  TAB1FIELDS t1;
  TAB2FIELDS t2;
  TAB3FIELDS t3;
  TAB4FIELDS t4;
  SHEETSTATE state;
  // The tests read tabs.t1 to t4 back after LoadDetailedFields(…, Ref()), so what is loaded
  // through the returned DETAILTABS lands in these members.
  DETAILTABS Ref() { return DETAILTABS{t1, t2, t3, t4, state}; }
};

// For kind 3, numbering, grey band and hide-detail stay as the record had them, and hide bits 2
// leave the date empty. With hide bits 1, the date text is stored for DOC_KIND_TOOL_CROSS. Kind 1
// then takes numbering 1 from the state and hide-detail 1 from tab 1.
TEST(CommandValues, KindRulesOfTheDetailedPage) {
  Tabs tabs;
  tabs.state.m_Numbering = 1;
  tabs.t1.m_Grayband = 1;
  tabs.t1.m_HideDetail = 1;
  tabs.t2.m_HideBits = 2;
  tabs.t2.m_Date = u"2024年01月02日";
  JOBSETTING job;
  // It starts at 0 while the state holds 1, so a copy made for kind 3 would show.
  job.m_Numbering = 0;
  StoreDetailedFields(job, tabs.Ref(), 3);
  EXPECT_EQ(job.m_Numbering, 0);      // labels keep numbering and grey band as they were
  EXPECT_EQ(job.m_Grayband, 0);
  EXPECT_EQ(job.m_HideDetail, 0);     // only kinds 0 and 1 hide details
  EXPECT_TRUE(job.m_Date.IsEmpty());  // a hidden date carries no text
  tabs.t2.m_HideBits = 1;
  StoreDetailedFields(job, tabs.Ref(), DOC_KIND_TOOL_CROSS);
  EXPECT_EQ(job.m_Date, CString(u"2024年01月02日"));
  StoreDetailedFields(job, tabs.Ref(), 1);
  EXPECT_EQ(job.m_Numbering, 1);
  EXPECT_EQ(job.m_HideDetail, 1);
}

// When the record has no label use, loading leaves the tab's layout at 2. When the tab has no
// label use, storing keeps the record's layout 9 rather than the tab's 3.
TEST(CommandValues, LabelValuesTravelOnlyWithALabelUse) {
  JOBSETTING job;
  job.m_LabelUse = 0;
  job.m_LabelLayout1 = 9;
  Tabs tabs;
  tabs.t4.m_LabelLayout1 = 2;
  LoadDetailedFields(job, tabs.Ref());
  EXPECT_EQ(tabs.t4.m_LabelLayout1, 2);
  tabs.t4.m_LabelUse = 0;
  tabs.t4.m_LabelLayout1 = 3;
  StoreDetailedFields(job, tabs.Ref(), 0);
  EXPECT_EQ(job.m_LabelLayout1, 9);
}

// H(60x2) goes past fifty, so LabelLayoutFits refuses it and loading sets label use and layout to
// 0. H(50x50) stands at the limit and loads layout 50 and start label 3.
TEST(CommandValues, ALayoutBeyondFiftyIsRefused) {
  JOBSETTING job;
  ParseCommandText(job, u"TypeS=Label,H(60x2)S3");
  EXPECT_FALSE(LabelLayoutFits(job));
  Tabs tabs;
  LoadDetailedFields(job, tabs.Ref());
  EXPECT_EQ(tabs.t4.m_LabelUse, 0);
  EXPECT_EQ(tabs.t4.m_LabelLayout1, 0);
  JOBSETTING ok;
  ParseCommandText(ok, u"TypeS=Label,H(50x50)S3");
  EXPECT_TRUE(LabelLayoutFits(ok));
  // The same tabs are reused after the refused load, so 50 shows that this load overwrote the
  // zeros.
  LoadDetailedFields(ok, tabs.Ref());
  EXPECT_EQ(tabs.t4.m_LabelLayout1, 50);
  EXPECT_EQ(tabs.t4.m_StartLabel, 3);
}

// What the detailed page shows is what it writes back: a record through the tabs
// and back gives the same command text.
class CommandRoundTrip : public ::testing::TestWithParam<const char16_t*> {};

TEST_P(CommandRoundTrip, FillThenReadWritesTheSameText) {
  JOBSETTING job;
  ParseCommandText(job, GetParam());
  ASSERT_TRUE(LabelLayoutFits(job));
  Tabs tabs;
  LoadDetailedFields(job, tabs.Ref());
  // Kind, sub-kind and orientation are copied straight from the parsed record, so the comparison
  // tests only what passes through the tabs.
  JOBSETTING back;  // empty: every detailed value must come from the tabs
  back.m_DocKind = job.m_DocKind;
  back.m_SubKind = job.m_SubKind;
  back.m_Orientation = job.m_Orientation;
  StoreDetailedFields(back, tabs.Ref(), job.m_DocKind);
  // Both sides use the same extra arguments, so only differences between the two records can
  // change the text.
  EXPECT_EQ(BuildCommandText(back, 0, 5), BuildCommandText(job, 0, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandRoundTrip,
    ::testing::Values(u"TypeS=Label,H(2x4)S3;Portrait;HideFieldName", u"TypeS=Adress,A(3x8)S20;HideErr",
                      u"TypeTX;Numbering;Grayband;HideDetail;GraphSum=Bar;DateFormat=3",
                      u"TypeT;Tytl=月次売上;HidePage;Date=2024年01月02日;UserPasswd=ab;OwnerPasswd=cd",
                      u"TypeL;HideTitleName;HidePage;HideDate", u"TypeC;Landscape"));

}  // namespace
