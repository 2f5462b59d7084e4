// The basic and detailed pages and the four tabs inside the sheet: what each
// shows and allows for a job, and what leaving them stores.
#include "sheet_fixture.h"

#include <type_traits>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "jobsheet/command/job_setting_dump.h"
#include "jobsheet/sheet/detail_fields.h"
#include "jobsheet/sheet/page_values.h"
#include "jobsheet/sheet/ui/tab_dlg1.h"
#include "jobsheet/sheet/ui/tab_dlg2.h"
#include "jobsheet/sheet/ui/tab_dlg3.h"
#include "jobsheet/sheet/ui/tab_dlg4.h"
#include "res/command_prop_page.h"
#include "res/main_propty_page.h"
#include "res/tab_dlgs.h"
#include "support/screenshot.h"

namespace {

// True only for BST_CHECKED, so a button in the indeterminate state counts as unchecked here.
bool Checked(CWnd& dlg, int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }

// ---- Basic page -------------------------------------------------------------------

TEST_F(SheetTest, AJobWithAnExcelListTypeOpensOnExcel) {
  // The ListDoc value in the command selects the list-type combo entry, and the test expects index
  // 2 for it, both on screen and in the stored setting.
  Job(u"TypeTX;ListDoc=TypeA");
  Run(0, [&](CEditPropSheet& s) {
    CMainProptyPage& p = *s.m_MainPage;
    EXPECT_TRUE(Checked(p, res::IDC_MAIN_EXCEL));
    EXPECT_TRUE(Checked(p, res::IDC_MAIN_FORMAT));
    EXPECT_EQ(p.m_ListTypeCombo.GetCurSel(), 2);
    EXPECT_TRUE(ui::IsEnabled(p, res::IDC_MAIN_LISTTYPE));
    // Cancel still writes the page back: the Excel format and ListDoc index 2 checked below come
    // from the page, not from the parsed command.
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_OutputFormat, OutputFormat::kExcel);
  EXPECT_EQ(dlg.m_JobSetting.m_ListDoc, 2);
}

// Walks the basic page with Tab as a user does: each control the focus
// reaches looks different while it has it. A read-only box showed nothing.
TEST_F(SheetTest, EveryControlTabReachesShowsTheFocus) {
  Job(u"TypeTX");
  Run(0, [&](CEditPropSheet& s) {
    CMainProptyPage& p = *s.m_MainPage;
    // Pressing space on the paper radio puts the focus inside the basic page before any Tab is
    // sent, so the walk starts from a known control.
    ASSERT_TRUE(ui::PressKey(p, res::IDC_MAIN_PAPER, VK_SPACE));
    QWidget* page = p.m_hWnd;
    // Sends one Tab press to the window that holds the current focus, then processes events so
    // that the focus has moved before the next read of focusWidget.
    auto tab = [] {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget()->window()->windowHandle(), &press);
      ui::ProcessEvents();
    };
    tab();   // from here on the focus came by Tab
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    std::vector<QWidget*> seen;
    // Tab until the focus is back inside the page; seen serves here only as a counter, capped at
    // 30 so a page that never regains focus ends the loop.
    while (!page->isAncestorOf(QApplication::focusWidget()) && seen.size() < 30) {
      seen.push_back(nullptr);
      tab();
    }
    seen.clear();
    first = QApplication::focusWidget();
    // Walks the Tab cycle of the page: it stops when the focus leaves the page, comes back to the
    // first control, or after 30 controls.
    for (QWidget* w = first; w && page->isAncestorOf(w) && seen.size() < 30;) {
      seen.push_back(w);
      // Renders onto a white-filled image, so the two renderings of one widget differ only where
      // the widget itself paints differently.
      auto draw = [](QWidget* widget) {
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        widget->render(&image);
        return image;
      };
      const QImage focused = draw(w);
      tab();
      // The focus must really have moved on; otherwise the comparison below would compare the same
      // focused state twice.
      ASSERT_NE(QApplication::focusWidget(), w);
      // The picture of w taken while it had the focus must differ from the picture after the focus
      // left it; the class name and position identify the failing control.
      EXPECT_NE(draw(w), focused) << w->metaObject()->className() << " " << seen.size();
      w = QApplication::focusWidget();
      if (w == first) break;
    }
    // A cycle of fewer than five controls means the walk ended early, for example because the
    // focus left the page.
    EXPECT_GE(seen.size(), 5u);
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, CsvOutputOffersTheCharacterCodeAndWithoutTheTickStoresNone) {
  Job(u"TypeTX");
  Run(0, [&](CEditPropSheet& s) {
    CMainProptyPage& p = *s.m_MainPage;
    // The character-code tick is offered only after CSV is chosen, and the code combo only after
    // the tick.
    EXPECT_FALSE(ui::IsEnabled(p, res::IDC_MAIN_CHARCODE_CHECK));
    ui::Click(p, res::IDC_MAIN_CSV);
    EXPECT_TRUE(ui::IsEnabled(p, res::IDC_MAIN_CHARCODE_CHECK));
    EXPECT_FALSE(ui::IsEnabled(p, res::IDC_MAIN_CHARCODE));
    EXPECT_FALSE(ui::IsEnabled(p, res::IDC_MAIN_LISTTYPE));
    // The job setting is not written while the page is still open, so it still holds kNone here.
    EXPECT_EQ(dlg.m_JobSetting.m_CharCode, OutputCharCode::kNone);
    KeepPicture(s, "main_page_472_csv");
    ui::Click(p, res::IDC_MAIN_CHARCODE_CHECK);
    EXPECT_TRUE(ui::IsEnabled(p, res::IDC_MAIN_CHARCODE));
    // Index 1 of the code combo is what reaches the job setting as kSjis once the sheet is
    // cancelled.
    ui::Choose(p, res::IDC_MAIN_CHARCODE, 1);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_OutputFormat, OutputFormat::kCsv);
  EXPECT_EQ(dlg.m_JobSetting.m_CharCode, OutputCharCode::kSjis);
}

TEST_F(SheetTest, CsvIsNotOfferedForAnEditedFileButIsForClipboardInput) {
  Job(u"TypeTX");
  // Edit mode alone, with the fixture's default input kind, is enough to disable the CSV radio.
  state.m_EditMode = true;
  Run(0, [&](CEditPropSheet& s) {
    EXPECT_FALSE(ui::IsEnabled(*s.m_MainPage, res::IDC_MAIN_CSV));
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, ClipboardInputHidesTheDeleteBoxAndAnEditedGridStillOffersCsv) {
  Job(u"TypeTX");
  // Clipboard input combined with edit mode is the case where CSV stays enabled, unlike the
  // previous test.
  theApp.m_InputKind = INPUT_CLIPBOARD;
  state.m_EditMode = true;
  Run(0, [&](CEditPropSheet& s) {
    // Selects the basic page through the sheet's own tab control before its controls are checked.
    ui::ClickTab(s, AFX_IDC_TAB_CONTROL, 0);
    CMainProptyPage& p = *s.m_MainPage;
    EXPECT_FALSE(ui::IsShown(p, res::IDC_MAIN_DELETE_AFTER));
    EXPECT_TRUE(ui::IsEnabled(p, res::IDC_MAIN_CSV));
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, TheToolReviewShowsOnlyForAJobWithTools) {
  Job(u"TypeTX");
  Run(0, [&](CEditPropSheet& s) {
    EXPECT_FALSE(ui::IsShown(*s.m_MainPage, res::IDC_MAIN_TOOLS));
    EXPECT_FALSE(ui::IsShown(*s.m_MainPage, res::IDC_MAIN_TOOLS_BOX));
    EXPECT_TRUE(ui::IsShown(*s.m_MainPage, res::IDC_MAIN_DELETE_AFTER));
    // One click on the delete-after box is stored on cancel as m_DeleteAfterSend 1.
    ui::Click(*s.m_MainPage, res::IDC_MAIN_DELETE_AFTER);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_DeleteAfterSend, 1);
}

TEST_F(SheetTest, TheToolReviewIsOfferedWithTools) {
  Job(u"TypeTX");
  // A single entry of the tool order with a kind set is enough for the job to count as having
  // tools.
  theApp.m_ToolOrder[0].toolKind = ToolKind::kSort;
  Run(0, [&](CEditPropSheet& s) {
    EXPECT_TRUE(ui::IsShown(*s.m_MainPage, res::IDC_MAIN_TOOLS));
    ui::Click(s, IDCANCEL);
  });
}

// One row of the kind table: the command to parse, an optional kind that overrides it, and whether
// choosing PDF enables the paper and format radios.
struct KindCase {
  const char* name;
  const char16_t* command;
  int forcedKind;       // -1: the command's own
  bool pdfEnables;      // clicking PDF enables the creation radios
};

class BasicPageKind : public SheetTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BasicPageKind, AKindOfTheDetailedPageLeavesBothCreationRadiosUnchosen) {
  const KindCase& c = GetParam();
  Job(c.command);
  // Applied after Job so that it overrides the kind the command gave; -1 keeps the parsed kind.
  if (c.forcedKind >= 0) dlg.m_JobSetting.m_DocKind = c.forcedKind;
  Run(0, [&](CEditPropSheet& s) {
    CMainProptyPage& p = *s.m_MainPage;
    EXPECT_FALSE(Checked(p, res::IDC_MAIN_PAPER));
    EXPECT_FALSE(Checked(p, res::IDC_MAIN_FORMAT));
    EXPECT_FALSE(ui::IsEnabled(p, res::IDC_MAIN_PAPER));
    KeepPicture(s, "main_page_472_other_kind");
    ui::Click(p, res::IDC_MAIN_PDF);
    // Both creation radios are expected to follow the same rule, enabled for list and single-form
    // kinds and still disabled for the cross table.
    EXPECT_EQ(ui::IsEnabled(p, res::IDC_MAIN_PAPER), c.pdfEnables);
    EXPECT_EQ(ui::IsEnabled(p, res::IDC_MAIN_FORMAT), c.pdfEnables);
    ui::Click(s, IDCANCEL);
  });
}

// The row name becomes the test name suffix, so each row must carry a distinct name usable in a
// test name.
INSTANTIATE_TEST_SUITE_P(Table, BasicPageKind,
                         ::testing::Values(KindCase{"List", u"TypeL", -1, true},
                                           KindCase{"SingleForm", u"TypeC", -1, true},
                                           KindCase{"CrossTable", u"TypeCross", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Detailed page ------------------------------------------------------------------

TEST_F(SheetTest, CsvOutputShowsOnlyTheSpecialTabWithTheTypeRadiosDisabled) {
  // The sum column makes the graph controls possible in principle; CSV output is set before Run so
  // the page opens already in that state.
  Job(u"TypeTX;Sum=金額");
  dlg.m_JobSetting.m_OutputFormat = OutputFormat::kCsv;
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    // With CSV output the detailed page carries a single tab, so the loops below exercise the
    // first tab dialog only.
    ASSERT_EQ(p.m_Tab.GetItemCount(), 1);
    EXPECT_EQ(p.m_Tab.GetItemText(0), CString(u"特殊設定"));
    for (int id : {res::IDC_CMD_AUTO, res::IDC_CMD_TABLE_A3, res::IDC_CMD_TABLE, res::IDC_CMD_LIST,
                   res::IDC_CMD_LABEL, res::IDC_CMD_SINGLE}) {
      EXPECT_FALSE(ui::IsEnabled(p, id)) << id;
    }
    CTabDlg1& t1 = *p.m_TabDlg1;
    for (int id : {res::IDC_TAB1_NUMBERING, res::IDC_TAB1_GRAYBAND, res::IDC_TAB1_GRAPH, res::IDC_TAB1_GRAPH_AUTO,
                   res::IDC_TAB1_GRAPH_TYPE}) {
      EXPECT_FALSE(ui::IsEnabled(t1, id)) << id;
    }
    // Hiding details and the date format stay usable for CSV while numbering, the gray band and
    // the graph controls do not.
    EXPECT_TRUE(ui::IsEnabled(t1, res::IDC_TAB1_HIDEDETAIL));
    EXPECT_TRUE(ui::IsEnabled(t1, res::IDC_TAB1_DATEFORMAT));
    KeepPicture(s, "command_page_473_csv");
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, AHeaderTypeJobCannotChooseLabelsOrSingleForms) {
  Job(u"TypeTX;CsvHederTyp");
  Run(2, [&](CEditPropSheet& s) {
    // The header type flag in the command removes the label and single-form radios but leaves the
    // list radio.
    EXPECT_FALSE(ui::IsEnabled(*s.m_CommandPage, res::IDC_CMD_LABEL));
    EXPECT_FALSE(ui::IsEnabled(*s.m_CommandPage, res::IDC_CMD_SINGLE));
    EXPECT_TRUE(ui::IsEnabled(*s.m_CommandPage, res::IDC_CMD_LIST));
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, ACrossTableChoosesNoTypeAndHidesPortrait) {
  Job(u"TypeCross");
  // Set after Job so the cross-table kind wins over whatever the command parsed.
  dlg.m_JobSetting.m_DocKind = DOC_KIND_TOOL_CROSS;
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    // -1 means no type radio is selected; the loop checks each of the three radios is unchecked
    // and disabled.
    EXPECT_EQ(p.m_TypeRadio, -1);
    for (int id : {res::IDC_CMD_AUTO, res::IDC_CMD_TABLE, res::IDC_CMD_SINGLE}) {
      EXPECT_FALSE(Checked(p, id)) << id;
      EXPECT_FALSE(ui::IsEnabled(p, id)) << id;
    }
    EXPECT_FALSE(ui::IsShown(p, res::IDC_CMD_PORTRAIT));
    EXPECT_EQ(p.m_Tab.GetItemText(0), CString(u"特殊設定"));
    KeepPicture(s, "command_page_473_cross");
    ui::Click(s, IDCANCEL);
  });
  // The kind is read back from the page on cancel, and the expected stored value is 5.
  EXPECT_EQ(dlg.m_JobSetting.m_DocKind, 5);
}

TEST_F(SheetTest, AKindWithoutARadioBecomesASingleForm) {
  Job(u"TypeT+");
  Run(2, [&](CEditPropSheet& s) {
    EXPECT_TRUE(Checked(*s.m_CommandPage, res::IDC_CMD_SINGLE));
    ui::Click(s, IDCANCEL);
  });
  // The stored kind 4 is the same value the single-form radio gives in the next test.
  EXPECT_EQ(dlg.m_JobSetting.m_DocKind, 4);
}

TEST_F(SheetTest, TheUpperPictureFollowsTheTypeAndTheLowerOneTheTab) {
  Job(u"TypeTX");
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    // The upper picture changes with the type radio; choosing the A3 table also sets report kind 1
    // and sub kind 0 in the page state.
    EXPECT_EQ(p.UpperBitmap(), 224u);
    ui::Click(p, res::IDC_CMD_TABLE_A3);
    EXPECT_EQ(p.UpperBitmap(), 230u);
    EXPECT_EQ(p.m_State.m_ReportKind, 1);
    EXPECT_EQ(p.m_State.m_SubKind, 0);
    ui::Click(p, res::IDC_CMD_LABEL);
    std::vector<UINT> lower;
    // The label type gives three inner tabs, and each selected tab sets its own lower picture.
    for (int tab = 0; tab < 3; ++tab) {
      ui::ClickTab(p, res::IDC_CMD_TAB, tab);
      lower.push_back(p.LowerBitmap());
    }
    EXPECT_EQ(lower, (std::vector<UINT>{233, 231, 232}));
    EXPECT_TRUE(ui::IsShown(*p.m_TabDlg3, res::IDC_TAB3_READ_PASSWORD));
    // After the loop the third tab is selected, so its dialog is visible and the fourth tab dialog
    // is hidden.
    EXPECT_FALSE(p.m_TabDlg4->IsWindowVisible());
    EXPECT_TRUE(p.m_TabDlg3->IsWindowVisible());
    ui::Click(p, res::IDC_CMD_SINGLE);
    // The single form has two tabs, and its second tab shows the same lower picture as the label
    // type's third.
    ASSERT_EQ(p.m_Tab.GetItemCount(), 2);
    ui::ClickTab(p, res::IDC_CMD_TAB, 1);
    EXPECT_EQ(p.LowerBitmap(), 232u);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_DocKind, 4);
}

// ---- Tabs -----------------------------------------------------------------------------

// Every field of the table of detailed fields goes record -> tabs -> record.
// The values come from the table itself, each one no other field holds, and
// whole records are compared: a field the table gains is set, carried and
// compared with the others, and one dropped or swapped on either way shows.
TEST_F(SheetTest, EveryDetailedFieldTravelsThroughTheTabsAndBack) {
  // The record is built by hand and the pages are driven directly, without running the sheet.
  JOBSETTING job;
  job.m_DocKind = DOC_KIND_TABULATION;
  job.m_SubKind = TAB_SUBKIND_TYPETX;
  job.m_Orientation = 11;
  // n gives each field a distinct value: strings get "値" followed by n, other fields n cast to
  // their own type.
  int n = 0;
  ForEachDetailField([&](auto row) {
    auto& field = job.*row.record;
    using Field = std::decay_t<decltype(field)>;
    ++n;
    if constexpr (std::is_same_v<Field, CString>) {
      field = CString::Build(u"値%d", n);
    } else {
      field = static_cast<Field>(n);
    }
  });
  // The two fields that decide whether others travel: labels in use, the date shown.
  job.m_LabelUse = 2;
  job.m_HideBits = 1;
  dlg.m_JobSetting = job;
  // The sheet state mirrors the record's kind and sub kind, since the first tab dialog is built
  // from that state.
  state.m_ReportKind = job.m_DocKind;
  state.m_SubKind = job.m_SubKind;
  command_.m_TabDlg1 = std::make_unique<CTabDlg1>(state);
  command_.m_TabDlg2 = std::make_unique<CTabDlg2>();
  command_.m_TabDlg3 = std::make_unique<CTabDlg3>();
  command_.m_TabDlg4 = std::make_unique<CTabDlg4>();
  // FillCommandPage copies the record into the page, and PushToTabs moves it on into the four tab
  // dialogs.
  dlg.FillCommandPage(&command_);
  command_.PushToTabs();
  // Each tab, or the sheet's state, holds the record's field under its own name.
  const DETAILTABS tabs = command_.DetailTabs();
  int row = 0;
  ForEachDetailField([&](auto r) {
    const auto& field = job.*r.record;
    // Each row's tab value is cast to the record field's type and compared, with the row index
    // printed on failure.
    EXPECT_TRUE(static_cast<std::decay_t<decltype(field)>>(TabField(tabs, r)) == field) << "row " << row;
    ++row;
  });
  dlg.m_JobSetting.Reset();  // what comes back must come from the tabs
  dlg.ReadCommandPage(&command_);
  // The text dumps are compared first so that a failure shows which field differs; the record
  // comparison then catches anything the dump leaves out.
  EXPECT_EQ(DumpJobSetting(dlg.m_JobSetting), DumpJobSetting(job));
  EXPECT_TRUE(dlg.m_JobSetting == job);
}

TEST_F(SheetTest, HeaderTabDateAndPageFlags) {
  Job(u"TypeT");
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    ui::ClickTab(p, res::IDC_CMD_TAB, 1);
    CTabDlg2& t = *p.m_TabDlg2;
    // The date box stays disabled until a specified date is chosen.
    EXPECT_FALSE(ui::IsEnabled(t, res::IDC_TAB2_DATE));
    ui::Click(t, res::IDC_TAB2_HIDEPAGE);
    ui::Click(t, res::IDC_TAB2_DATE_HIDDEN);
    // Hiding the page and hiding the date give 3; unticking the page leaves 2, so the page flag is
    // worth 1 and the hidden date 2.
    EXPECT_EQ(t.m_HideBits, 3);
    ui::Click(t, res::IDC_TAB2_HIDEPAGE);
    EXPECT_EQ(t.m_HideBits, 2);
    // Choosing a specified date enables the picker and clears the hidden-date bit, which is why 0
    // is stored at the end.
    ui::Click(t, res::IDC_TAB2_DATE_SPECIFIED);
    EXPECT_TRUE(ui::IsEnabled(t, res::IDC_TAB2_DATE));
    SYSTEMTIME day;
    day.wYear = 2024;
    day.wMonth = 3;
    day.wDay = 5;
    t.m_DatePicker.SetTimeAsUser(day);
    KeepPicture(s, "tab_dlg2_135");
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_HideBits, 0);
  // The picked day is stored with a zero-padded month and day, 3 and 5 becoming 03 and 05.
  EXPECT_EQ(dlg.m_JobSetting.m_Date, CString(u"2024年03月05日"));
}

TEST_F(SheetTest, AStoredDateSetsThePickerAndATooLongTitleIsRefused) {
  Job(u"TypeT;Date=2023年12月31日;Tytl=月報");
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    CTabDlg2& t = *p.m_TabDlg2;
    EXPECT_TRUE(Checked(t, res::IDC_TAB2_DATE_SPECIFIED));
    SYSTEMTIME shown;
    // The stored date text is parsed into the picker and turned back into the same text.
    t.m_DatePicker.GetTime(&shown);
    EXPECT_EQ(DateTextOf(shown), CString(u"2023年12月31日"));
    EXPECT_TRUE(Checked(t, res::IDC_TAB2_TITLE_SPECIFIED));
    EXPECT_EQ(ui::TextOf(t, res::IDC_TAB2_TITLE), CString(u"月報"));
    ui::ClickTab(p, res::IDC_CMD_TAB, 1);
    // 33 characters, one over the 32 the refusal box allows.
    ui::Type(t, res::IDC_TAB2_TITLE, CString(u'長', 33));
    modal.QueueBox(IDOK, u"タイトル名は32文字以内に設定してください。");
    ui::FocusThenLeave(t, res::IDC_TAB2_TITLE);
    // The refused title is emptied instead of being kept.
    EXPECT_TRUE(t.m_Title.IsEmpty());
    ui::Type(t, res::IDC_TAB2_TITLE, u"週報");
    ui::FocusThenLeave(t, res::IDC_TAB2_TITLE);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_Tytl, CString(u"週報"));
}

// Regression: a refused title was taken in anyway when the page was left.
TEST_F(SheetTest, ARefusedTitleIsNeverTakenIn) {
  Job(u"TypeT;Tytl=月報");
  const CString tooLong(u'長', 33);
  const CString refusal = u"タイトル名は32文字以内に設定してください。";
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    CTabDlg2& t = *p.m_TabDlg2;
    ui::ClickTab(p, res::IDC_CMD_TAB, 1);
    ui::Click(t, res::IDC_TAB2_TITLE_SPECIFIED);
    ui::Type(t, res::IDC_TAB2_TITLE, tooLong);
    modal.QueueBox(IDOK, refusal);   // the page is left
    // Leaving the page is refused while the over-long title stands, and the queued box answers the
    // refusal.
    EXPECT_FALSE(ui::ClickTab(s, AFX_IDC_TAB_CONTROL, 0));   // the page stays
    ui::Click(s, IDCANCEL);   // the title is given up with the page, without a second box
  });
  EXPECT_NE(dlg.m_JobSetting.m_Tytl, tooLong);
  // No failure is recorded by the modal driver, so the single queued box was enough.
  EXPECT_EQ(modal.Failures(), 0);
}

// The boxes masked with the style's dot, not with "*".
TEST_F(SheetTest, PasswordsAreMaskedWithStars) {
  Job(u"TypeT;OwnerPasswd=edit");
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    ui::ClickTab(p, res::IDC_CMD_TAB, 2);
    CTabDlg3& t = *p.m_TabDlg3;
    // The mask character is checked directly and then by its look: the masked box must paint
    // exactly like the same box showing four stars unmasked.
    EXPECT_EQ(t.m_EditPasswordEdit.GetPasswordChar(), u'*');
    const ui::Picture masked = ui::Render(t.m_EditPasswordEdit);
    // The same box showing four stars in clear looks the same.
    ui::Click(t, res::IDC_TAB3_SHOW);
    // Four stars, one for each character of the stored owner password.
    t.m_EditPasswordEdit.SetWindowText(u"****");
    const ui::Picture stars = ui::Render(t.m_EditPasswordEdit);
    // The two renderings must have the same size before they are compared pixel by pixel.
    ASSERT_EQ(masked.Width(), stars.Width());
    ASSERT_EQ(masked.Height(), stars.Height());
    int differ = 0;
    for (int y = 0; y < masked.Height(); ++y)
      for (int x = 0; x < masked.Width(); ++x) differ += masked.Pixel(x, y) != stars.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    // The text and the mask are restored before the page is left, so the stored owner password is
    // unchanged.
    t.m_EditPasswordEdit.SetWindowText(u"edit");
    ui::Click(t, res::IDC_TAB3_SHOW);
    KeepPicture(s, "tab_dlg3_471_masked");
    ui::ClickTab(s, AFX_IDC_TAB_CONTROL, 0);
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, ExcelOutputTakesTheReadPasswordAway) {
  Job(u"TypeT;UserPasswd=read;OwnerPasswd=edit");
  dlg.m_JobSetting.m_OutputFormat = OutputFormat::kExcel;
  Run(2, [&](CEditPropSheet& s) {
    CCommandPropPage& p = *s.m_CommandPage;
    ui::ClickTab(p, res::IDC_CMD_TAB, 2);
    CTabDlg3& t = *p.m_TabDlg3;
    // With Excel output the read password is disabled, and on cancel it is stored empty.
    EXPECT_FALSE(ui::IsEnabled(t, res::IDC_TAB3_READ_PASSWORD));
    EXPECT_EQ(ui::TextOf(t, res::IDC_TAB3_EDIT_PASSWORD), CString(u"edit"));
    // The edit password box accepts at most 32 characters.
    EXPECT_EQ(t.m_EditPasswordEdit.GetLimitText(), 32u);
    EXPECT_NE(t.m_EditPasswordEdit.GetPasswordChar(), u'\0');
    ui::Click(t, res::IDC_TAB3_SHOW);
    // The show box removes the mask by setting the password character to zero.
    EXPECT_EQ(t.m_EditPasswordEdit.GetPasswordChar(), u'\0');
    // Type reports false because the box refuses the space, so the stored password is "newpw".
    EXPECT_FALSE(ui::Type(t, res::IDC_TAB3_EDIT_PASSWORD, u"new pw"));
    KeepPicture(s, "tab_dlg3_471_excel");
    ui::ClickTab(s, AFX_IDC_TAB_CONTROL, 0);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_TRUE(dlg.m_JobSetting.m_UserPasswd.IsEmpty());
  EXPECT_EQ(dlg.m_JobSetting.m_OwnerPasswd, CString(u"newpw"));
}

TEST_F(SheetTest, TheGraphNeedsASumColumnOnATableX) {
  Job(u"TypeTX;Sum=金額");
  Run(2, [&](CEditPropSheet& s) {
    CTabDlg1& t = *s.m_CommandPage->m_TabDlg1;
    EXPECT_TRUE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH));
    // The graph-auto choice opens only once the graph box is ticked, and the graph type only once
    // the total choice is made.
    EXPECT_FALSE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH_AUTO));
    ui::Click(t, res::IDC_TAB1_GRAPH);
    EXPECT_TRUE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH_AUTO));
    EXPECT_FALSE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH_TYPE));
    ui::Click(t, res::IDC_TAB1_GRAPH_TOTAL);
    EXPECT_TRUE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH_TYPE));
    ui::Choose(t, res::IDC_TAB1_GRAPH_TYPE, 3);
    KeepPicture(s, "tab_dlg1_133_graph");
    // Switching to the list type disables the graph choices; switching back to the table restores
    // them before cancelling.
    ui::Click(*s.m_CommandPage, res::IDC_CMD_LIST);   // no graph for a list
    EXPECT_FALSE(ui::IsEnabled(t, res::IDC_TAB1_GRAPH_AUTO));
    ui::Click(*s.m_CommandPage, res::IDC_CMD_TABLE);
    ui::Click(s, IDCANCEL);
  });
  // The graph value and its column come from the total choice and type index 3, kept through the
  // detour via the list type.
  EXPECT_EQ(dlg.m_JobSetting.m_Graph, 2);
  EXPECT_EQ(dlg.m_JobSetting.m_GraphColumn, CString(u"Pai"));
}

TEST_F(SheetTest, NumberingIsNotOfferedWithASubjectColumn) {
  Job(u"TypeTX;Subject=品名");
  Run(2, [&](CEditPropSheet& s) {
    // A subject column in the command disables numbering; without a sum column, hiding details is
    // disabled as well.
    EXPECT_FALSE(ui::IsEnabled(*s.m_CommandPage->m_TabDlg1, res::IDC_TAB1_NUMBERING));
    EXPECT_FALSE(ui::IsEnabled(*s.m_CommandPage->m_TabDlg1, res::IDC_TAB1_HIDEDETAIL));   // no sum column
    ui::Click(s, IDCANCEL);
  });
}

TEST_F(SheetTest, LabelSheetAndStartLabelThroughTheStartDialog) {
  Job(u"TypeS=Label,H(3x8)S20");
  Run(2, [&](CEditPropSheet& s) {
    CTabDlg4& t = *s.m_CommandPage->m_TabDlg4;
    // The product radio is checked and sheet entry 3 is selected for the label command.
    EXPECT_TRUE(Checked(t, res::IDC_TAB4_PRODUCT));
    EXPECT_EQ(t.m_SheetCombo.GetCurSel(), 3);
    ui::Choose(t, res::IDC_TAB4_SHEET, 4);   // エーワン：2×4: 20 is beyond its 8 labels
    EXPECT_EQ(t.m_LabelLayout1, 2);
    EXPECT_EQ(t.m_LabelLayout2, 4);
    EXPECT_EQ(t.m_LabelSheetKind, 2);
    // The start label drops to 1 because the new layout has 2 times 4, that is 8, labels.
    EXPECT_EQ(t.m_StartLabel, 1);
    KeepPicture(s, "tab_dlg4_136");
    // Handles the dialog the start button opens: it clicks the centre of m_Labels[5], the sixth
    // label, then confirms.
    modal.Queue(229, [](CDialog& d) {
      auto& skip = static_cast<CSeelSkipDlg&>(d);
      EXPECT_EQ(ui::TextOf(d, 1104), CString(u"エーワン"));
      const SEELDATA& six = skip.m_Labels[5];
      ui::ClickAt(d, CPoint((six.m_Left + six.m_Right) / 2, (six.m_Top + six.m_Bottom) / 2));
      ui::Click(d, IDOK);
    });
    ui::Click(t, res::IDC_TAB4_START);
    // The sixth label, index 5, becomes start label 6, counted from 1.
    EXPECT_EQ(t.m_StartLabel, 6);
    ui::Click(s, IDCANCEL);
  });
  EXPECT_EQ(dlg.m_JobSetting.m_LabelUse, 1);
  EXPECT_EQ(dlg.m_JobSetting.m_LabelSheetKind, 2);
  EXPECT_EQ(dlg.m_JobSetting.m_StartLabel, 6);
}

TEST_F(SheetTest, ALabelLayoutBeyondFiftyIsRefusedWhenThePageIsFilled) {
  // Queued before Job because the refusal appears while the page is being filled as the sheet
  // opens.
  modal.QueueBox(IDOK, LabelLayoutRefusal(60, 2));
  Job(u"TypeS=Label,H(60x2)S3");
  Run(2, [&](CEditPropSheet& s) {
    EXPECT_TRUE(Checked(*s.m_CommandPage->m_TabDlg4, res::IDC_TAB4_SEAL));
    ui::Click(s, IDCANCEL);
  });
  // The refused 60-label layout leaves the job stored with label use 0.
  EXPECT_EQ(dlg.m_JobSetting.m_LabelUse, 0);
}

}  // namespace
