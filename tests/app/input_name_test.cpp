// The name of an input: its command group, its base name, and the length limit.
#include <gtest/gtest.h>

#include "app/tabro_client_dlg.h"
#include "platform/ui_hooks.h"

namespace {

// One case: a path, the command group expected from its parentheses, the base name left over, and
// whether the group opened with $ rather than #.
struct NameCase {
  const char* name;
  const char16_t* path;
  const char16_t* command;
  const char16_t* baseName;
  int dollar;
};

// The rows show that a group runs to the last ')' before the extension. A group never closed gives
// an empty command, and its text stays in the base name.
const NameCase kNameCases[] = {
    {"hash group", u"/in/Sales(#TypeL;Sort1).csv", u"TypeL;Sort1", u"Sales", 0},
    {"group up to the last parenthesis", u"/in/Report(#TypeS=Label(2x5);Sort2).csv", u"TypeS=Label(2x5);Sort2",
     u"Report", 0},
    {"dollar group", u"/in/A($TypeL).csv", u"TypeL", u"A", 1},
    {"no group", u"/in/売上.tsv", u"", u"売上", 0},
    {"group opened but never closed keeps the command", u"/in/B(#TypeL.csv", u"", u"B(#TypeL", 0},
    {"closing before the group gives an empty command", u"/in/x)y(#.csv", u"", u"x)y(#", 0},
};

TEST(CheckFileName, SplitsTheCommandGroupFromTheBaseName) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.name);
    CTabroClientDlg dlg;
    // Every row is accepted. The folder is always /in, since the name parts come only from the
    // file name.
    EXPECT_EQ(dlg.CheckFileName(CString(c.path)), NameCheck::kTaken);
    EXPECT_EQ(dlg.m_Command, CString(c.command));
    EXPECT_EQ(dlg.m_BaseName, CString(c.baseName));
    EXPECT_EQ(dlg.m_NameGroupIsDollar, c.dollar);
    EXPECT_EQ(dlg.m_InputFolder, CString(u"/in"));
  }
}

TEST(CheckFileName, RefusesABaseNameOverTwoHundredCharacters) {
  RecordingUiHooks hooks;
  CTabroClientDlg dlg;
  // The limit counts characters of the base name only, not the folder or extension. Here there are
  // exactly 200 'あ', so the name passes.
  const CString ok = CString(u"/in/") + CString(std::u16string(200, u'あ').c_str()) + u".csv";
  EXPECT_EQ(dlg.CheckFileName(ok), NameCheck::kTaken);
  EXPECT_TRUE(hooks.Messages().empty());
  // One character more is refused with exactly one message stating the limit.
  const CString tooLong = CString(u"/in/") + CString(std::u16string(201, u'あ').c_str()) + u".csv";
  EXPECT_EQ(dlg.CheckFileName(tooLong), NameCheck::kRefused);
  ASSERT_EQ(hooks.Messages().size(), 1u);
  EXPECT_EQ(hooks.Messages()[0], CString(u"ファイル名は200文字以内にしてください。"));
}

TEST(ResetInputState, ForgetsTheInputAndItsJoin) {
  CTabroClientDlg dlg;
  dlg.CheckFileName(CString(u"/in/Sales(#TypeL).csv"));
  theApp.m_DataGrid.SetAt(0, 0, u"x");
  theApp.m_JoinDef.AddCsvCnt = 1;
  theApp.m_JoinDef.AddCsvPath[0] = u"/in/Sub/a.csv";
  theApp.m_TitleRow = 0;
  // The reset clears the name parts, the data grid and the join list, and sets the title row back
  // to -1, meaning none.
  dlg.ResetInputState();
  EXPECT_TRUE(dlg.m_Command.IsEmpty());
  EXPECT_TRUE(dlg.m_BaseName.IsEmpty());
  EXPECT_TRUE(theApp.m_DataGrid.GetAt(0, 0).IsEmpty());
  EXPECT_EQ(theApp.m_JoinDef.AddCsvCnt, 0);
  EXPECT_TRUE(theApp.m_JoinDef.AddCsvPath[0].IsEmpty());
  EXPECT_EQ(theApp.m_TitleRow, -1);
}

}  // namespace
