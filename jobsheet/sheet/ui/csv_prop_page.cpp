// The CSV edit page's window: creation, activation, the grid list and its
// colours, captions and command buttons.

#include <algorithm>

#include "app/tabro_client_app.h"
#include "app/csv_page_grids.h"
#include "app/tabro_client_dlg.h"
#include "jobsheet/sheet/csv_page_messages.h"
#include "jobsheet/sheet/ui/csv_button_images.h"
#include "jobsheet/sheet/ui/edit_prop_sheet.h"
#include "jobsheet/sheet/ui/csv_prop_page_wnd.h"
#include "res/csv_prop_page.h"

namespace {

// The command buttons in member order, with their tooltips.
struct CommandButton {
  int id;
  const char16_t* tooltip;
};
// The order of this table is the order of m_Buttons. DoDataExchange binds m_Buttons[i] to
// kCommandButtons[i].id, and SetupButtons gives that button kCommandButtons[i].tooltip. Both loops
// run over m_Buttons.size(), so m_Buttons must not be longer than this table.
constexpr CommandButton kCommandButtons[] = {
    {res::IDC_CSV_DATAHEADER, u"データヘッダーにある件数や日付の部分を帳票ヘッダーで表示"},
    {res::IDC_CSV_EDITMODE, u"データの変更、削除を行います。"},
    {res::IDC_CSV_FILTER, u"フィルタ[絞り込み]"},
    {res::IDC_CSV_SORT, u"ソート[並び替え]"},
    {res::IDC_CSV_COLUMNS, u"使用するデータ列を選択、並び替えを行います。"},
    {res::IDC_CSV_CLIPBOARD, u"クリップボート読込"},
    {res::IDC_CSV_SUM, u"列の合計"},
    {res::IDC_CSV_COUNT, u"列の件数"},
    {res::IDC_CSV_ROWTOTAL, u"行の合計"},
    {res::IDC_CSV_COLOR, u"色替"},
    {res::IDC_CSV_GROUP, u"先頭列から指定した列までをグループ化します。"},
    {res::IDC_CSV_PAGEBREAK, u"先頭列のデータが変わったタイミングでページを切り替えます。"},
    {res::IDC_CSV_CODE39, u"バーコード[Code39]"},
    {res::IDC_CSV_QR, u"バーコード[QRコード]"},
    {res::IDC_CSV_SEAL, u"認印"},
    {res::IDC_CSV_APPROVAL, u"承認印"},
    {res::IDC_CSV_LETTERS, u"列番号表記切り替え"},
    {res::IDC_CSV_SUBJECT, u"科目ごとの集計を行うことができます。※合計の設定も必要"},
    {res::IDC_CSV_TIMESPAN, u"時間差"},
    {res::IDC_CSV_AVERAGE, u"平均"},
};
// The table is held at 20 entries; adding or removing a button means changing this count as well.
static_assert(std::size(kCommandButtons) == 20);

// The row-number list always has this many items; SyncRowNumbers scrolls their numbers instead of
// adding items.
constexpr int kRowListRows = 20;
constexpr COLORREF kSeparatorColour = RGB(204, 204, 204);

}  // namespace

// Both lists get a pointer back to this window for their custom drawing and message handling.
CCsvPropPageWnd::CCsvPropPageWnd(CCsvPropPage& page) : CCsvSheetPage(res::IDD_CSV_PROP_PAGE), m_Page(page) {
  m_GridList.m_pPage = this;
  m_RowList.m_pPage = this;
}

CCsvPropPageWnd::~CCsvPropPageWnd() = default;

BEGIN_MESSAGE_MAP(CCsvPropPageWnd, CCsvSheetPage)
ON_NOTIFY(NM_CLICK, res::IDC_CSV_GRID, &CCsvPropPageWnd::OnGridClick)
ON_NOTIFY(NM_DBLCLK, res::IDC_CSV_GRID, &CCsvPropPageWnd::OnGridDblClick)
ON_NOTIFY(NM_CLICK, res::IDC_CSV_ROWLIST, &CCsvPropPageWnd::OnRowListClick)
ON_NOTIFY(LVN_COLUMNCLICK, res::IDC_CSV_GRID, &CCsvPropPageWnd::OnGridColumnClick)
ON_NOTIFY(HDN_BEGINTRACK, 0, &CCsvPropPageWnd::OnHeaderBeginTrack)
ON_EN_CHANGE(res::IDC_CSV_CELLEDIT, &CCsvPropPageWnd::OnCellEditChange)
ON_EN_KILLFOCUS(res::IDC_CSV_CELLEDIT, &CCsvPropPageWnd::OnCellEditKillFocus)
ON_WM_CONTEXTMENU()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
ON_COMMAND(res::ID_CSV_CUT, &CCsvPropPageWnd::OnEditCut)
ON_COMMAND(res::ID_CSV_COPY, &CCsvPropPageWnd::OnEditCopy)
ON_COMMAND(res::ID_CSV_PASTE, &CCsvPropPageWnd::OnEditPaste)
ON_COMMAND(res::ID_CSV_DELETE, &CCsvPropPageWnd::OnEditDelete)
ON_COMMAND(res::ID_CSV_INSERT, &CCsvPropPageWnd::OnEditInsert)
ON_COMMAND(res::ID_CSV_DESELECT, &CCsvPropPageWnd::OnEditDeselect)
ON_COMMAND(res::ID_CSV_BLANK_INCL, &CCsvPropPageWnd::OnCountBlankIncluded)
ON_COMMAND(res::ID_CSV_BLANK_EXCL, &CCsvPropPageWnd::OnCountBlankExcluded)
ON_COMMAND(res::ID_CSV_BLANK_CLEAR, &CCsvPropPageWnd::OnCountBlankClear)
ON_BN_CLICKED(res::IDC_CSV_SUM, &CCsvPropPageWnd::OnSum)
ON_BN_CLICKED(res::IDC_CSV_COUNT, &CCsvPropPageWnd::OnCount)
ON_BN_CLICKED(res::IDC_CSV_AVERAGE, &CCsvPropPageWnd::OnAverage)
ON_BN_CLICKED(res::IDC_CSV_CODE39, &CCsvPropPageWnd::OnCode39)
ON_BN_CLICKED(res::IDC_CSV_QR, &CCsvPropPageWnd::OnQr)
ON_BN_CLICKED(res::IDC_CSV_SEAL, &CCsvPropPageWnd::OnSeal)
ON_BN_CLICKED(res::IDC_CSV_APPROVAL, &CCsvPropPageWnd::OnApprovalSeal)
ON_BN_CLICKED(res::IDC_CSV_COLOR, &CCsvPropPageWnd::OnColor)
ON_BN_CLICKED(res::IDC_CSV_SUBJECT, &CCsvPropPageWnd::OnSubjectTotal)
ON_BN_CLICKED(res::IDC_CSV_GROUP, &CCsvPropPageWnd::OnGroupColumn)
ON_BN_CLICKED(res::IDC_CSV_ROWTOTAL, &CCsvPropPageWnd::OnRowTotal)
ON_BN_CLICKED(res::IDC_CSV_TIMESPAN, &CCsvPropPageWnd::OnTimeSpan)
ON_BN_CLICKED(res::IDC_CSV_FILTER, &CCsvPropPageWnd::OnFilter)
ON_BN_CLICKED(res::IDC_CSV_SORT, &CCsvPropPageWnd::OnSort)
ON_BN_CLICKED(res::IDC_CSV_EDITMODE, &CCsvPropPageWnd::OnEditMode)
ON_BN_CLICKED(res::IDC_CSV_COLUMNS, &CCsvPropPageWnd::OnColumnSelect)
ON_BN_CLICKED(res::IDC_CSV_CLEAR, &CCsvPropPageWnd::OnClearSettings)
ON_BN_CLICKED(res::IDC_CSV_CLIPBOARD, &CCsvPropPageWnd::OnClipboardRead)
ON_BN_CLICKED(res::IDC_CSV_DATAHEADER, &CCsvPropPageWnd::OnDataHeader)
ON_BN_CLICKED(res::IDC_CSV_PAGEBREAK, &CCsvPropPageWnd::OnPageBreak)
ON_BN_CLICKED(res::IDC_CSV_LETTERS, &CCsvPropPageWnd::RefreshColumnCaptions)
END_MESSAGE_MAP()

void CCsvPropPageWnd::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, res::IDC_CSV_GRID, m_GridList);
  DDX_Control(pDX, res::IDC_CSV_ROWLIST, m_RowList);
  DDX_Text(pDX, res::IDC_CSV_COMMAND, m_Page.m_CommandText);
  DDX_Control(pDX, res::IDC_CSV_CELLEDIT, m_EditCell);
  // m_Filling is raised only while the cell editor's text is exchanged, which marks the change as
  // the page's own and not typing.
  m_Filling = true;
  DDX_Text(pDX, res::IDC_CSV_CELLEDIT, m_Page.m_CellText);
  m_Filling = false;
  // Cell texts are limited to 1000 characters, sort and count texts to 100.
  DDV_MaxChars(pDX, m_Page.m_CellText, 1000);
  DDX_Text(pDX, res::IDC_CSV_SORTTEXT, m_Page.m_SortText);
  DDV_MaxChars(pDX, m_Page.m_SortText, 100);
  DDX_Text(pDX, res::IDC_CSV_CONDTEXT, m_Page.m_ConditionText);
  // Typing stops at 50 characters; a longer condition from a job (up to 100) is
  // shown and read back as it is, never refused.
  if (!pDX->m_bSaveAndValidate) DDV_MaxChars(pDX, m_Page.m_ConditionText, std::max(50, m_Page.m_ConditionText.GetLength()));
  DDX_Text(pDX, res::IDC_CSV_COUNTTEXT, m_Page.m_CountText);
  DDV_MaxChars(pDX, m_Page.m_CountText, 100);
  DDX_Text(pDX, res::IDC_CSV_TITLEROW, m_Page.m_TitleRowText);
  DDV_MaxChars(pDX, m_Page.m_TitleRowText, 100);
  // These check buttons exchange directly with the sheet's shared state, so a read here changes it
  // for every page.
  DDX_Check(pDX, res::IDC_CSV_DATAHEADER, m_Page.m_State.m_DataHeader);
  DDX_Check(pDX, res::IDC_CSV_PAGEBREAK, m_Page.m_State.m_PageBreak);
  DDX_Check(pDX, res::IDC_CSV_LETTERS, m_Page.m_LetterColumns);
  // Each member button is bound to the id at the same index of kCommandButtons.
  for (size_t i = 0; i < m_Buttons.size(); ++i) DDX_Control(pDX, kCommandButtons[i].id, m_Buttons[i]);
  DDX_Control(pDX, res::IDC_CSV_CLEAR, m_BtnClear);
}

// Writes the page's values into the controls, with m_Filling raised for the whole exchange.
void CCsvPropPageWnd::ShowValues() {
  m_Filling = true;
  UpdateData(FALSE);
  m_Filling = false;
}

BOOL CCsvPropPageWnd::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CsvGrids g = AppCsvGrids();
  // Redraw stays off while the grid is built and is turned back on once the row numbers are
  // placed.
  m_GridList.SetRedraw(FALSE);
  // -1 means no title row; otherwise the row is shown counting from 1, so m_TitleRow 0 is shown as
  // 1.
  if (theApp.m_TitleRow == -1) m_Page.m_TitleRowText = u"タイトル行無し";
  else m_Page.m_TitleRowText.Format(kCsvTitleRowFormat, theApp.m_TitleRow + 1);
  m_GridList.SetExtendedStyle(LVS_EX_GRIDLINES);
  // The grid is virtual: its size comes from SetItemCountEx and its texts from this callback.
  // Subitem 1 shows the row number, and the other subitems before kFirstDataSubItem are blank. The
  // remaining subitems map to edit-grid column sub - kFirstDataSubItem, and spare columns beyond
  // m_ColCount are blank.
  m_GridList.SetTextSource([this](int row, int sub) -> CString {
    if (sub == 1) return m_Page.RowNumberText(row);
    if (sub < kFirstDataSubItem) return CString();
    const int c = sub - kFirstDataSubItem;
    return c < m_Page.m_ColCount ? theApp.m_EditGrid.GetAt(row, c) : CString();
  });
  m_GridList.SetHeaderColorSource([this](int sub) { return HeadingColour(sub); });
  m_RowList.SetExtendedStyle(LVS_EX_GRIDLINES);
  // The row list has no scroll bars of its own; SyncRowNumbers makes it follow the grid.
  m_RowList.ModifyStyle(WS_VSCROLL | WS_HSCROLL, 0);
  m_RowList.SetTextSource([this](int item, int sub) -> CString {
    // Item i shows row m_RowListTop + i. The max treats the reset value -1 as 0, so with a top of
    // 35, item 0 shows row 35.
    return sub == 1 ? m_Page.RowNumberText(std::max(m_Page.m_RowListTop, 0) + item) : CString();
  });
  // Clearing sets m_BuiltColumns to -1, so the fill below always builds the columns.
  ClearGridList();
  FillGridList(m_Page.m_RowCount, m_Page.m_ColCount);
  m_Page.m_CountText = m_Page.CountLine(g);
  ShowValues();
  UpdateAllCaptions();
  // The row numbers start where the grid's rows start, below its heading.
  CRect grid, rows;
  m_GridList.GetWindowRect(&grid);
  ScreenToClient(&grid);
  m_RowList.GetWindowRect(&rows);
  ScreenToClient(&rows);
  CRect heading;
  // When the header and its first item rect are available, the row list starts at the grid's top
  // plus the heading height and ends level with the grid. Otherwise it keeps its template
  // position.
  if (m_GridList.GetHeaderCtrl() && m_GridList.GetHeaderCtrl()->GetItemRect(0, &heading))
    m_RowList.MoveWindow(rows.left, grid.top + heading.Height(), rows.Width(), grid.Height() - heading.Height());
  // Column 0 has zero width; column 1 holds the numbers and takes the whole width of the list.
  m_RowList.InsertColumn(0, CString(), LVCFMT_RIGHT, 0);
  m_RowList.InsertColumn(1, u"番号", LVCFMT_RIGHT, rows.Width());
  m_RowList.SetItemCountEx(kRowListRows);
  // -1 never equals a top index, so SyncRowNumbers always stores the current top and repaints.
  m_Page.m_RowListTop = -1;
  SyncRowNumbers();
  m_Page.m_Initialised = 1;
  m_GridList.SetRedraw(TRUE);
  SetupButtons();
  // In forced edit mode the clipboard button is enabled, and the row numbers are synchronised
  // again.
  if (m_Page.m_State.m_EditModeForced) {
    GetDlgItem(res::IDC_CSV_CLIPBOARD)->EnableWindow(TRUE);
    m_Page.m_RowListTop = -1;
    SyncRowNumbers();
  }
  UpdateCommandButtons();
  return TRUE;
}

BOOL CCsvPropPageWnd::OnSetActive() {
  // The controls are read first, so values typed before switching pages are kept before ShowValues
  // rewrites the controls.
  UpdateData(TRUE);
  UpdateCommandButtons();
  UpdateAllCaptions();
  ShowValues();
  UpdateCommandButtons();
  return CPropertyPage::OnSetActive();
}

BOOL CCsvPropPageWnd::OnKillActive() {
  // The controls are read back, then the page's values go to the main dialog before the page is
  // left.
  UpdateData(TRUE);
  HandBack();
  return CPropertyPage::OnKillActive();
}

// Does nothing unless the page sits in a CEditPropSheet whose main dialog is set.
void CCsvPropPageWnd::HandBack() {
  auto* sheet = dynamic_cast<CEditPropSheet*>(GetSheet());
  if (!sheet) return;
  if (sheet->m_MainDlg) sheet->m_MainDlg->ReadCsvPage(&m_Page);
}

void CCsvPropPageWnd::ClearGridList() {
  while (m_GridList.GetColumnCount() > 0) m_GridList.DeleteColumn(0);
  m_GridList.SetItemCountEx(0);
  m_Page.m_ListColumns = 0;
  m_Page.m_ListItems = 0;
  // -1 matches no column count, so the next FillGridList rebuilds every column.
  m_BuiltColumns = -1;
}

void CCsvPropPageWnd::FillGridList(int rows, int cols) {
  CRect rect;
  m_GridList.GetClientRect(&rect);
  // Each data column gets a ninth of the grid's client width; a 900-pixel client gives 100-pixel
  // columns.
  m_Page.m_ColWidth = rect.Width() / 9;
  // The data columns are the CSV's columns plus the spare lines, clamped to between 0 and
  // GRID_COLS.
  const int dataColumns = std::clamp(cols + kSpareLines, 0, GRID_COLS);
  // When the count is unchanged, the existing columns keep their widths, including any widening
  // done by UpdateAllCaptions, and the new m_ColWidth is not applied to them.
  if (dataColumns != m_BuiltColumns) {
    // Columns change only when their number does; headings are rewritten below.
    auto column = [](const CString& text, int fmt, int width) {
      LVCOLUMN c;
      c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
      c.pszText = text;
      c.fmt = fmt;
      c.cx = width;
      return c;
    };
    std::vector<LVCOLUMN> columns;
    // The blank column and the row-number column have zero width; the numbers are shown in
    // m_RowList instead.
    columns.push_back(column(CString(), LVCFMT_RIGHT, 0));
    columns.push_back(column(u"行番号", LVCFMT_RIGHT, 0));
    for (int n = 1; n <= dataColumns; ++n) columns.push_back(column(CString(), LVCFMT_LEFT, m_Page.m_ColWidth));
    m_GridList.SetColumns(columns);
    m_BuiltColumns = dataColumns;
  }
  // Rows get the same spare lines, clamped to EDIT_GRID_ROWS.
  m_GridList.SetItemCountEx(std::clamp(rows + kSpareLines, 0, EDIT_GRID_ROWS));
  // The counts are read back from the list itself, so they reflect the clamping.
  m_Page.m_ListItems = m_GridList.GetItemCount();
  m_Page.m_ListColumns = m_GridList.GetColumnCount();
  UpdateAllCaptions();
  m_GridList.Invalidate(FALSE);
}

void CCsvPropPageWnd::SyncRowNumbers() {
  // Repaints the numbers only when the grid's top row has moved; setting m_RowListTop to -1 forces
  // a repaint.
  const int top = m_GridList.GetTopIndex();
  if (top == m_Page.m_RowListTop) return;
  m_Page.m_RowListTop = top;
  m_RowList.Invalidate(FALSE);
}

// Each data column's heading is rewritten from ColumnCaption. Columns are only ever widened here,
// never narrowed.
void CCsvPropPageWnd::UpdateAllCaptions() {
  const int columns = m_GridList.GetColumnCount();
  // A heading with tags widens its column rather than run into the next.
  CClientDC dc(&m_GridList);
  // Headings are measured in the grid's own font, so the extents match what is drawn.
  dc.SelectObject(m_GridList.GetFont());
  constexpr int kHeadingPadding = 12;
  for (int sub = kFirstDataSubItem; sub < columns; ++sub) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT;
    col.pszText = m_Page.ColumnCaption(sub - kFirstDataSubItem);
    m_GridList.SetColumn(sub, &col);
    // For example, a heading 88 pixels wide needs 100 pixels, so a 90-pixel column is widened to
    // 100.
    const int need = dc.GetTextExtent(col.pszText).cx + kHeadingPadding;
    if (need > m_GridList.GetColumnWidth(sub)) m_GridList.SetColumnWidth(sub, need);
  }
}

void CCsvPropPageWnd::UpdateCommandButtons() {
  CsvGrids g = AppCsvGrids();
  // Each control listed in csvcmd::kButtons is enabled or disabled from the computed states; an id
  // with no control is skipped.
  const CCsvPropPage::ButtonStates s = m_Page.ComputeButtonStates(g);
  for (int i = 0; i < csvcmd::kButtonCount; ++i)
    if (CWnd* w = GetDlgItem(csvcmd::kButtons[i])) w->EnableWindow(s.enabled[i]);
  // The clipboard button belongs to pasted input only.
  if (CWnd* w = GetDlgItem(res::IDC_CSV_CLIPBOARD)) w->EnableWindow(m_Page.m_State.m_EditModeForced);
  CWnd* pageBreak = GetDlgItem(res::IDC_CSV_PAGEBREAK);
  // The page-break button is disabled once edit mode has been entered or forced, or while the data
  // header is on. It is never enabled here, so otherwise it keeps the state set by the loop.
  if (pageBreak && (theApp.m_EditModeEntered || m_Page.m_State.m_EditModeForced || m_Page.m_State.m_DataHeader == 1))
    pageBreak->EnableWindow(FALSE);
  // Both lists are repainted, because their colours follow the selection and clipboard state the
  // command may have changed.
  m_GridList.Invalidate(FALSE);
  m_RowList.Invalidate(FALSE);
}

// Runs after every command: it rebuilds the grid to the current size, then updates the buttons,
// row numbers and values. The heading is repainted last, because HeadingColour gives its colours.
void CCsvPropPageWnd::RefreshAfterCommand() {
  FillGridList(m_Page.m_RowCount, m_Page.m_ColCount);
  UpdateCommandButtons();
  m_Page.m_RowListTop = -1;
  SyncRowNumbers();
  ShowValues();
  if (CWnd* h = m_GridList.GetHeaderCtrl()) h->Invalidate(FALSE);
}

void CCsvPropPageWnd::SetupButtons() {
  CFont* font = GetFont();
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    CMFCButtonEx& b = m_Buttons[i];
    const int id = kCommandButtons[i].id;
    // Five buttons get a first SetButtonFont argument of 1 instead of 0; the factor and fill
    // values are only passed on.
    const bool textAbove = id == res::IDC_CSV_DATAHEADER || id == res::IDC_CSV_COLOR ||
                           id == res::IDC_CSV_EDITMODE || id == res::IDC_CSV_CLIPBOARD || id == res::IDC_CSV_COLUMNS;
    double factor = 0;
    if (id == res::IDC_CSV_FILTER || id == res::IDC_CSV_GROUP) factor = 0.95;
    if (id == res::IDC_CSV_CLIPBOARD) factor = 0.92;
    int fill = 0;
    if (id == res::IDC_CSV_LETTERS) fill = 1;
    // The page break's fill depends on its current state, so SetupButtons has to run again
    // whenever that state changes.
    if (id == res::IDC_CSV_PAGEBREAK && m_Page.m_State.m_PageBreak) fill = 2;
    // The picture by the button's height; the ticked one while a check stays down.
    CRect client;
    b.GetClientRect(&client);
    const bool checkable = id == res::IDC_CSV_DATAHEADER || id == res::IDC_CSV_PAGEBREAK || id == res::IDC_CSV_LETTERS;
    // Only the three checkable buttons can get the ticked picture, and only while checked.
    const bool ticked = checkable && b.GetCheck() == BST_CHECKED;
    b.m_bTopImage = TRUE;
    // The corner button above the row numbers is too low for a picture over its text.
    if (id != res::IDC_CSV_LETTERS) b.SetImage(CsvButtonImage(id, CsvButtonImageSize(client.Height()), ticked));
    b.SetButtonFont(font, textAbove ? 1 : 0, factor, fill);
    b.SetTooltip(kCommandButtons[i].tooltip);
    b.Invalidate();
  }
}

COLORREF CCsvPropPageWnd::GridCellColour(int row, int subitem) const {
  const CCsvPropPage& p = m_Page;
  // Subitem 0 is always frame beige. The row-number subitem is highlighted for a selected row: in
  // the row list under a row selection, otherwise by the selected cell's row.
  if (subitem == 0) return kCsvFrameBeige;
  if (subitem == 1) {
    const bool selected = p.m_SelKind == SEL_ROWS
                              ? std::find(p.m_SelIndexes.begin(), p.m_SelIndexes.end(), row) != p.m_SelIndexes.end()
                              : p.m_SelCell.row == row;
    return selected ? kCsvHighlightBlue : kCsvFrameBeige;
  }
  // While a copy or cut is pending, only the paste target column or row is marked. Row 0 is never
  // a row target, because m_PasteRow must be above 0.
  const bool pending = p.m_ClipState == CLIP_COPIED || p.m_ClipState == CLIP_CUT;
  bool flagged = false;
  bool target = false;
  if (p.m_SelKind == SEL_COLUMNS && pending) {
    flagged = target = subitem == p.m_PasteSubItem;
  } else if (p.m_SelKind == SEL_ROWS && pending) {
    flagged = target = row == p.m_PasteRow && p.m_PasteRow > 0;
  } else if (p.m_SelKind == SEL_ROWS) {
    flagged = p.IsRowSelected(row);
  } else if (p.m_ClipState != CLIP_CUT) {
    flagged = p.m_SelKind == SEL_COLUMNS ? p.IsColumnSelected(subitem) : p.IsCellSelected(row, subitem);
  }
  // The title row stays cyan unless it is marked and is not the paste target. So a title row that
  // is the paste target is still cyan.
  if (row == theApp.m_TitleRow) return flagged && !target ? kCsvSelectionGrey : kCsvTitleCyan;
  return flagged ? kCsvSelectionGrey : kCsvWhite;
}

COLORREF CCsvPropPageWnd::RowNumberColour(int item) const {
  const CCsvPropPage& p = m_Page;
  // The item is offset by the grid's top row, so item 3 with a top of 40 colours row 43.
  const int row = item + std::max(p.m_RowListTop, 0);
  if (p.m_SelKind != SEL_ROWS) return kCsvFrameBeige;
  const bool pending = p.m_ClipState == CLIP_COPIED || p.m_ClipState == CLIP_CUT;
  bool selected;
  // Multiple selections and pending clipboard operations use the index list; a single selection
  // uses the selected cell's row.
  if (p.m_SelMulti != MULTI_SINGLE || pending)
    selected = std::find(p.m_SelIndexes.begin(), p.m_SelIndexes.end(), row) != p.m_SelIndexes.end();
  else
    selected = p.m_SelCell.row == row;
  return selected ? kCsvHighlightBlue : kCsvFrameBeige;
}

COLORREF CCsvPropPageWnd::HeadingColour(int subitem) const {
  const CCsvPropPage& p = m_Page;
  // Only column selections highlight headings, and only data columns.
  if (p.m_SelKind != SEL_COLUMNS || subitem < kFirstDataSubItem) return kCsvFrameBeige;
  const bool pending = p.m_ClipState == CLIP_COPIED || p.m_ClipState == CLIP_CUT;
  // A pending paste target's heading stays beige instead of highlighted.
  if (pending && subitem == p.m_PasteSubItem) return kCsvFrameBeige;
  const bool selected = p.m_SelMulti != MULTI_SINGLE || pending ? p.IsColumnSelected(subitem)
                                                                : p.m_SelCell.subitem == subitem;
  return selected ? kCsvHighlightBlue : kCsvFrameBeige;
}

void CCsvPropPageWnd::OnPaint() {
  CPaintDC dc(this);
  // Thin lines between the groups of command buttons.
  auto inflated = [&](int id, int dx, int dy) {
    CRect r;
    if (CWnd* w = GetDlgItem(id)) {
      w->GetWindowRect(&r);
      ScreenToClient(&r);
      r.InflateRect(dx, dy);
    }
    return r;
  };
  // The clipboard button's rect, grown by 15 by 8, fixes the first line and the vertical span:
  // from 10 above it to 20 below it.
  const CRect clip = inflated(res::IDC_CSV_CLIPBOARD, 15, 8);
  const int xs[] = {clip.right, inflated(res::IDC_CSV_AVERAGE, 24, 8).right - 15,
                    inflated(res::IDC_CSV_COLOR, 24, 8).right - 15, inflated(res::IDC_CSV_PAGEBREAK, 11, 8).right,
                    inflated(res::IDC_CSV_SUBJECT, 10, 8).right};
  CPen pen(PS_SOLID, 1, kSeparatorColour);
  CPen* old = dc.SelectObject(&pen);
  for (int x : xs) {
    dc.MoveTo(x, clip.top - 10);
    dc.LineTo(x, clip.bottom + 20);
  }
  dc.SelectObject(old);
}

HBRUSH CCsvPropPageWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  // The count line and the tool bar's frame are grey, every other control white.
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  if (id == res::IDC_CSV_COUNTTEXT || id == res::IDC_CSV_FRAME) return &m_BrushGrey;
  return &m_BrushWhite;
}

void CCsvPropPageWnd::OnHeaderBeginTrack(NMHDR* hdr, LRESULT* result) {
  const auto* h = reinterpret_cast<NMHEADER*>(hdr);
  *result = h->iItem < kFirstDataSubItem ? TRUE : FALSE;
}
