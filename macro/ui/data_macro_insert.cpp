/*
 * Runs the dialog in which macro columns are placed among the input's columns, with the order
 * edited as a list of MACROCOL records in m_Layout. The list view's headers show that layout and
 * its rows show a preview of the input. OnInitDialog builds the layout from the input's title row,
 * or from the stored MACROSETTING through RestoreSettings. Header clicks pick an insertion point,
 * a range or a set of columns. Ticking a slot opens CMacroDlg to write or edit that macro column,
 * and the context menu cuts, pastes or deletes the picked columns. Each change ends in
 * RefreshColumnList, and OnOK writes the layout back through StoreSettings.
 */
#include "macro/ui/data_macro_insert.h"

#include <algorithm>
#include <initializer_list>

#include "app/app_startup.h"
#include "app/tabro_client_app.h"
#include "app/tool_dialogs.h"
#include "grid/grid_messages.h"
#include "macro/macro_columns.h"
#include "macro/ui/macro_dlg.h"
#include "platform/ui/menu.h"
#include "platform/ui_hooks.h"
#include "res/data_macro_insert.h"

namespace {

// The first preview row's text of a macro column: the slot's name in brackets.
CString MacroCellLabel(const CString& name) { return CString::Build(u"【%s】", name.GetString()); }

// Preview rows shown while editing, as an upper bound.
constexpr int kMaxPreviewRows = 4;
// Fixed count of snapshot rows shown in read-only mode.
constexpr int kReadOnlyPreviewRows = 10;
// Slots are macroNumber 1 to 3 and index g_DefaultMacroNames as macroNumber - 1.
constexpr int kSlots = 3;
constexpr char16_t kStructureChanged[] = u"上位のツールでデータ構造が変わっています。マクロは初期化されました。";
constexpr char16_t kNoPosition[] = u"マクロ列の挿入位置が設定されていません。";

// Row 0 of the snapshot serves as header names and rows from 1 as preview cells. Any out-of-range
// row or column yields the shared empty string.
const CString& SnapshotCell(int row, int col) {
  static const CString empty;
  if (row < 0 || row >= static_cast<int>(std::size(theApp.m_MacroPreviewRows))) return empty;
  const std::vector<CString>& list = theApp.m_MacroPreviewRows[row];
  return col >= 0 && col < static_cast<int>(list.size()) ? list[static_cast<size_t>(col)] : empty;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDataMacroInsert, CDialogEx)
  ON_BN_CLICKED(res::IDC_MACROINS_SKIP, &CDataMacroInsert::OnSkip)
  ON_LBN_SELCHANGE(res::IDC_MACROINS_SLOTS, &CDataMacroInsert::OnMacroSlot)
  ON_CLBN_CHKCHANGE(res::IDC_MACROINS_SLOTS, &CDataMacroInsert::OnSlotCheck)
  ON_NOTIFY(LVN_COLUMNCLICK, res::IDC_MACROINS_LIST, &CDataMacroInsert::OnColumnClick)
  ON_WM_CONTEXTMENU()
  ON_COMMAND(res::ID_MACROINS_CUT, &CDataMacroInsert::OnCutColumn)
  ON_COMMAND(res::ID_MACROINS_PASTE, &CDataMacroInsert::OnPasteColumn)
  ON_COMMAND(res::ID_MACROINS_DELETE, &CDataMacroInsert::OnDeleteColumn)
  ON_COMMAND(res::ID_MACROINS_DESELECT, &CDataMacroInsert::OnDeselect)
END_MESSAGE_MAP()

CDataMacroInsert::CDataMacroInsert(CWnd* parent) : CDialogEx(res::IDD_DATA_MACRO_INSERT, parent) {}

void CDataMacroInsert::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, res::IDC_MACROINS_SLOTS, m_SlotList);
  DDX_Control(pDX, res::IDC_MACROINS_LIST, m_ColumnList);
}

// Appends one data record per input column, capped at GRID_COLS and named after the title-row
// cell. It never clears m_Layout, so callers clear it first.
void CDataMacroInsert::AddInputColumns() {
  const CTabroClientApp& app = theApp;
  for (int c = 0; c < m_ColumnCount && c < GRID_COLS; ++c) {
    m_Layout.push_back(MACROCOL{c + 1, 0, CString(), app.m_DataGrid.GetAt(app.m_TitleRow, c)});
  }
}

// m_ValueItems must be set before FillMacroSlots, and m_Layout must be cleared before
// RestoreSettings or AddInputColumns append to it.
BOOL CDataMacroInsert::OnInitDialog() {
  CDialogEx::OnInitDialog();
  const CTabroClientApp& app = theApp;
  m_ColumnList.SetExtendedStyle(LVS_EX_GRIDLINES);
  m_ValueItems = static_cast<int>(app.m_PivotSetting.SumClmArry.size());
  m_Layout.clear();
  m_ColumnList.DeleteAllItems();
  FillMacroSlots();
  if (m_ReadOnly) {
    RestoreSettings();
    // In read-only mode the count comes from the current input, overriding the stored colms that
    // RestoreSettings set.
    m_ColumnCount = app.m_DataCols;
  } else {
    m_DataColumns = m_ColumnCount = app.m_DataCols;
    if (m_InChain) {
      RestoreSettings();
      CheckUsedSlots();
    } else if (app.m_DataCols > 0) {
      AddInputColumns();
    }
    LoadColumnNames();
  }
  // The preview reaches at most five rows past the title row. With title row 0 and 100 data rows
  // the limit is 5, which gives clamp(5 - 0 - 1, 0, 4) = 4 rows.
  m_PreviewLimit = std::min(app.m_DataRows, app.m_TitleRow + 5);
  RefreshColumnList();
  SetCloseCaption();
  return TRUE;
}

void CDataMacroInsert::FillMacroSlots() {
  // With two or more value items only the first slot is offered.
  const int slots = m_ValueItems >= 2 ? 1 : kSlots;
  for (int s = 0; s < slots; ++s) m_SlotList.AddString(g_DefaultMacroNames[s]);
}

// slot is the 1-based macroNumber. Returns the index of that macro's record, or -1 when the slot
// is unused.
int CDataMacroInsert::FindSlotRecord(int slot) const {
  for (size_t i = 0; i < m_Layout.size(); ++i) {
    if (m_Layout[i].sourceColumn == -1 && m_Layout[i].macroNumber == slot) return static_cast<int>(i);
  }
  return -1;
}

// The ticks go through SetSlotTick so that HandleSlot ignores the notifications they raise.
void CDataMacroInsert::CheckUsedSlots() {
  for (int s = 0; s < m_SlotList.GetCount(); ++s) SetSlotTick(s, FindSlotRecord(s + 1) >= 0);
}

void CDataMacroInsert::LoadColumnNames() {
  m_FieldNames = MacroFieldNames(theApp.m_DataGrid, theApp.m_TitleRow, m_ColumnCount, m_CrossColumnGroups,
                                 m_PivotGroupCount);
}

// Only when in a chain and editable is the stored layout checked. It fits when the stored
// data-column count equals the current one and every stored data column's name appears somewhere
// in the title row; its position is not compared.
void CDataMacroInsert::RestoreSettings() {
  const CTabroClientApp& app = theApp;
  const MACROSETTING& stored = app.m_MacroSetting;
  m_StructureChanged = 0;
  bool fits = true;
  if (m_InChain && !m_ReadOnly) {
    fits = stored.EditDatclms == app.m_DataCols;
    for (const MACROCOL& c : stored.ClmArry) {
      if (!fits) break;
      if (c.sourceColumn == -1) continue;
      bool found = false;
      for (int t = 0; t < app.m_DataCols && !found; ++t) found = app.m_DataGrid.GetAt(app.m_TitleRow, t) == c.columnName;
      fits = found;
    }
  }
  // On a misfit the stored layout is dropped: the column map is zeroed, the layout is rebuilt from
  // the input, the tool settings are flagged lost and the user is told.
  if (!fits) {
    m_StructureChanged = 1;
    theApp.m_ToolSettingsLost = 1;
    std::fill(std::begin(m_ColumnMap), std::end(m_ColumnMap), 0);
    AddInputColumns();
    theApp.DoMessageBox(CString(kStructureChanged), MB_OK);
  } else {
    m_Layout.insert(m_Layout.end(), stored.ClmArry.begin(), stored.ClmArry.end());
    std::fill(std::begin(m_ColumnMap), std::end(m_ColumnMap), 0);
    // The copy is clamped to the map's size, while m_ColumnCount takes stored.colms unclamped.
    const int colms = std::clamp(stored.colms, 0, GRID_COLS);
    std::copy(stored.SelectCol, stored.SelectCol + colms, m_ColumnMap);
    m_ColumnCount = stored.colms;
  }
  // Read-only mode reports the data-column count stored with the layout rather than the current
  // one.
  if (m_ReadOnly) m_DataColumns = app.m_MacroStoredDataCols;
}

void CDataMacroInsert::SetCloseCaption() {
  auto show = [this](int id, bool on) { GetDlgItem(id)->ShowWindow(on ? SW_SHOW : SW_HIDE); };
  if (m_ReadOnly) {
    for (int id : std::initializer_list<int>{IDOK, res::IDC_MACROINS_SKIP, res::IDC_MACROINS_SLOTS,
                                             res::IDC_MACROINS_SLOT_CAPTION, res::IDC_MACROINS_SLOT_HINT}) {
      show(id, false);
    }
    show(res::IDC_MACROINS_READONLY_NOTE, true);
    GetDlgItem(IDCANCEL)->SetWindowText(u"閉じる");
    m_SlotList.EnableWindow(FALSE);
    UpdateData(TRUE);
    return;
  }
  show(IDOK, true);
  // Skip is offered only in a chain whose next tool entry is empty.
  show(res::IDC_MACROINS_SKIP, m_InChain && theApp.m_ToolOrder[1].toolKind == ToolKind::kNone);
  show(res::IDC_MACROINS_SLOTS, true);
  show(res::IDC_MACROINS_SLOT_CAPTION, true);
  show(res::IDC_MACROINS_SLOT_HINT, true);
  show(res::IDC_MACROINS_READONLY_NOTE, false);
  GetDlgItem(IDCANCEL)->SetWindowText(u"キャンセル");
  ShowCrossTabNotes();
}

void CDataMacroInsert::ShowCrossTabNotes() {
  const CTabroClientApp& app = theApp;
  bool total = false;
  // The total note shows when any of the m_CrossColumnGroups heading rows above the title row
  // contains "計" in any data column.
  for (int i = 1; i <= m_CrossColumnGroups && !total; ++i) {
    for (int c = 0; c < app.m_DataCols && !total; ++c) {
      total = app.m_DataGrid.GetAt(app.m_TitleRow - i, c).Find(u"計") >= 0;
    }
  }
  GetDlgItem(res::IDC_MACROINS_TOTAL_NOTE)->ShowWindow(total ? SW_SHOW : SW_HIDE);
  GetDlgItem(res::IDC_MACROINS_VALUES_NOTE)->ShowWindow(m_ValueItems >= 2 ? SW_SHOW : SW_HIDE);
}

void CDataMacroInsert::RefreshColumnList() {
  const CTabroClientApp& app = theApp;
  // The rebuilt list keeps the sideways place the user scrolled it to: taking
  // its columns away would put it back at the left.
  CRect first;
  // The bounds of item 0 give the current sideways offset; with no rows the offset is taken as 0.
  const int across = m_ColumnList.GetItemRect(0, &first, LVIR_BOUNDS) ? -first.left : 0;
  m_ColumnList.DeleteAllItems();
  CRect r;
  m_ColumnList.GetClientRect(&r);
  // A ninth of the list, or more when a macro column's name would be cut.
  CClientDC dc(&m_ColumnList);
  dc.SelectObject(m_ColumnList.GetFont());
  constexpr int kCellPadding = 12;
  int width = r.Width() / 9;
  for (const CString& name : g_DefaultMacroNames)
    width = std::max(width, dc.GetTextExtent(MacroCellLabel(name)).cx + kCellPadding);
  const int n = static_cast<int>(m_Layout.size());
  // All the columns in one go: the list lays itself out once, not once a column.
  std::vector<LVCOLUMN> columns(static_cast<size_t>(n < GRID_COLS ? n + 1 : n));
  for (int k = 0; k < static_cast<int>(columns.size()); ++k) {
    LVCOLUMN& column = columns[static_cast<size_t>(k)];
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    if (k == n) continue;
    const MACROCOL& c = m_Layout[static_cast<size_t>(k)];
    column.pszText = c.columnName;
    if (c.macroNumber == 0) {
      const int s = c.sourceColumn - 1;
      // A data column's header shows the snapshot's row 0 when read-only, otherwise the field name
      // for its source column, or empty text when out of range.
      column.pszText = m_ReadOnly ? SnapshotCell(0, s)
                       : s >= 0 && s < static_cast<int>(m_FieldNames.size()) ? m_FieldNames[static_cast<size_t>(s)]
                                                                             : CString();
    }
  }
  m_ColumnList.SetColumns(columns);
  const int rows = m_ReadOnly ? kReadOnlyPreviewRows
                              : std::clamp(m_PreviewLimit - app.m_TitleRow - 1, 0, kMaxPreviewRows);
  for (int j = 0; j < rows; ++j) {
    m_ColumnList.InsertItem(j, CString());
    const int gridRow = app.m_TitleRow + 1 + j;
    for (int k = 0; k < n; ++k) {
      const MACROCOL& c = m_Layout[static_cast<size_t>(k)];
      CString text;
      if (c.macroNumber == 0) {
        // A data column shows the input cell, or the snapshot row 1 + j when read-only. A macro
        // column shows its label in row 0, its expression in row 1 and nothing below.
        text = m_ReadOnly ? SnapshotCell(1 + j, c.sourceColumn - 1) : app.m_DataGrid.GetAt(gridRow, c.sourceColumn - 1);
      } else if (j == 0 && c.macroNumber >= 1 && c.macroNumber <= kSlots) {
        text = MacroCellLabel(g_DefaultMacroNames[c.macroNumber - 1]);
      } else if (j == 1) {
        text = c.macroText;
      }
      m_ColumnList.SetItemText(j, k, text);
    }
  }
  CRect now;
  if (m_ColumnList.GetItemRect(0, &now, LVIR_BOUNDS) && -now.left != across)
    m_ColumnList.Scroll(CSize(across + now.left, 0));
}

// Resets the pick and the header highlight. m_Selection itself is left as it was.
void CDataMacroInsert::ClearPick() {
  m_PickKind = 0;
  m_Picked = -1;
  m_RangeEnd = -1;
  m_ColumnList.m_HighlightMode = 0;
  m_ColumnList.m_HighlightCol = -1;
  m_ColumnList.m_HighlightEnd = -1;
  m_ColumnList.m_HighlightList.clear();
  m_ColumnList.m_Header.Invalidate();
}

// A plain click starts a new pick. Shift with a pick already made sets the range's far end as the
// second entry of m_Selection, and Ctrl adds the column to a set. Shift or Ctrl also sets the cut
// state back to 0, which enables Cut and greys Paste in the menu.
void CDataMacroInsert::OnColumnClick(NMHDR* hdr, LRESULT* result) {
  *result = 0;
  const int c = reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem;
  const bool shift = GetUiHooks().IsKeyDown(UiKey::Shift);
  const bool ctrl = GetUiHooks().IsKeyDown(UiKey::Control);
  if (shift || ctrl) m_CutState = 0;
  if (m_Picked >= 0 && shift) {
    if (m_Selection.size() == 1) m_Selection.push_back(c);
    else if (m_Selection.size() == 2) m_Selection[1] = c;
    m_RangeEnd = c;
    m_PickKind = 1;
  } else if (m_Picked >= 0 && ctrl) {
    m_Picked = c;
    m_Selection.push_back(c);
    m_PickKind = 2;
  } else {
    m_RangeEnd = -1;
    m_Picked = c;
    m_Selection = {c};
    m_PickKind = 0;
  }
  // Marks that a header click was seen, which OnDeleteColumn requires.
  m_ClickSeen = 3;
  UpdateData(FALSE);
  // Redraw is held off while the highlight and the list are rebuilt.
  m_ColumnList.SetRedraw(FALSE);
  m_ColumnList.m_HighlightMode = m_PickKind;
  // A range is highlighted from its first end; other picks highlight the picked column.
  m_ColumnList.m_HighlightCol = m_PickKind == 1 && !m_Selection.empty() ? m_Selection[0] : m_Picked;
  m_ColumnList.m_HighlightEnd = m_RangeEnd;
  m_ColumnList.m_HighlightList = m_Selection;
  RefreshColumnList();
  UpdateSlotEnable();
  m_ColumnList.SetRedraw(TRUE);
  m_ColumnList.Invalidate();
  m_ColumnList.m_Header.Invalidate();
}

// With two or more value items a slot can be used only when the picked position is at or past
// m_ColumnCount. m_Picked itself is advanced by the number of macro records, so later insertion
// and naming use the shifted index.
void CDataMacroInsert::UpdateSlotEnable() {
  if (m_ValueItems < 2 || m_Picked < 0) {
    m_SlotList.EnableWindow(TRUE);
    return;
  }
  int macros = 0;
  for (const MACROCOL& c : m_Layout) macros += c.macroNumber > 0;
  m_Picked += macros;
  m_SlotList.EnableWindow(m_Picked >= m_ColumnCount);
}

// An empty name becomes "data_N" when the pick is past the layout, or the picked record's name.
// Then _2, _3 and so on are appended until no record outside this slot has the name, so a taken
// "price" becomes "price_2".
CString CDataMacroInsert::MakeUniqueName(CString name, int slot) const {
  if (name.IsEmpty()) {
    if (m_Picked >= static_cast<int>(m_Layout.size())) {
      name = CString::Build(u"data_%d", m_Picked + 1);
    } else if (m_Picked >= 0) {
      name = m_Layout[static_cast<size_t>(m_Picked)].columnName;
    }
  }
  const CString base = name;
  for (int k = 2;; ++k) {
    const bool taken = std::any_of(m_Layout.begin(), m_Layout.end(), [&](const MACROCOL& c) {
      return c.macroNumber != slot && c.columnName == name;
    });
    if (!taken) return name;
    name = CString::Build(u"%s_%d", base.GetString(), k);
  }
}

void CDataMacroInsert::OnMacroSlot() {
  UpdateData(TRUE);
  const int s = m_SlotList.GetCurSel();
  if (s >= 0) HandleSlot(s);
}

void CDataMacroInsert::OnSlotCheck() {
  // The slot whose tick no longer matches the layout is the one the user changed.
  // A press on another slot's box selects that slot next, and the selection's
  // handler takes it; only the selected slot's tick is handled here.
  const int selected = m_SlotList.GetCurSel();
  for (int i = 0; i < m_SlotList.GetCount(); ++i) {
    if ((m_SlotList.GetCheck(i) != 0) != (FindSlotRecord(i + 1) >= 0)) {
      if (i == selected) HandleSlot(i);
      return;
    }
  }
}

// m_SettingTick makes HandleSlot ignore the check notification raised by this SetCheck.
void CDataMacroInsert::SetSlotTick(int s, bool on) {
  m_SettingTick = true;
  m_SlotList.SetCheck(s, on ? 1 : 0);
  m_SettingTick = false;
}

void CDataMacroInsert::HandleSlot(int s) {
  if (m_SettingTick) return;
  const int record = FindSlotRecord(s + 1);
  // Unticking removes the slot's record, if there is one, and lowers m_ColumnCount to match.
  if (!m_SlotList.GetCheck(s)) {
    if (record >= 0) {
      m_Layout.erase(m_Layout.begin() + record);
      --m_ColumnCount;
    }
    ClearPick();
    RefreshColumnList();
    return;
  }
  // A new macro column needs a picked position; the tick is taken back otherwise.
  if (m_Picked < 0 && record < 0) {
    theApp.DoMessageBox(CString(kNoPosition), MB_OK);
    SetSlotTick(s, false);
    return;
  }
  if (record < 0 && static_cast<int>(m_Layout.size()) >= GRID_COLS) {
    theApp.DoMessageBox(CString(kGridTooManyColumns), MB_OK);
    SetSlotTick(s, false);
    return;
  }
  CMacroDlg dlg(this);
  // With two or more value items the editor is set to ratio-only.
  dlg.m_RatioOnly = m_ValueItems >= 2 ? 1 : 0;
  std::copy(theApp.m_ColumnTypes.begin(), theApp.m_ColumnTypes.end(), dlg.m_FieldTypes);
  if (m_CrossColumnGroups > 0) {
    // For a cross-tab the prepared field names are offered; otherwise the title row's cells are.
    dlg.m_FieldNames = m_FieldNames;
  } else {
    for (int c = 0; c < theApp.m_DataCols; ++c) dlg.m_FieldNames.push_back(theApp.m_DataGrid.GetAt(theApp.m_TitleRow, c));
  }
  const MACROCOL* old = record >= 0 ? &m_Layout[static_cast<size_t>(record)] : nullptr;
  dlg.m_Expression = old ? old->macroText : CString();
  dlg.m_ColumnName = MakeUniqueName(old ? old->columnName : CString(), s + 1);
  if (dlg.DoModal() != IDOK) {
    // On cancel the tick is put back to match whether the slot already has a record.
    SetSlotTick(s, record >= 0);
    return;
  }
  if (record >= 0) {
    m_Layout[static_cast<size_t>(record)].macroText = dlg.m_Expression;
    m_Layout[static_cast<size_t>(record)].columnName = dlg.m_ColumnName;
  } else {
    // A new record goes at the picked position, clamped to the layout's end.
    const int at = std::clamp(m_Picked, 0, static_cast<int>(m_Layout.size()));
    m_Layout.insert(m_Layout.begin() + at, MACROCOL{-1, s + 1, dlg.m_Expression, dlg.m_ColumnName});
    ++m_ColumnCount;
  }
  ClearPick();
  RefreshColumnList();
}

void CDataMacroInsert::OnContextMenu(CWnd* wnd, CPoint point) {
  // No menu appears in read-only mode, for a cross-tab, or outside the list's window.
  if (m_ReadOnly || m_CrossColumnGroups > 0) return;
  CRect r;
  m_ColumnList.GetWindowRect(&r);
  if (!r.PtInRect(point)) return;
  CMenu menu;
  if (!menu.LoadMenu(res::IDR_MACROINS_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  auto enable = [&](UINT id, bool on) { popup->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  // Cut needs no pending cut (state 0). Paste and deselect need one (state 3), and Delete is
  // greyed while one is pending.
  enable(res::ID_MACROINS_CUT, m_CutState == 0);
  enable(res::ID_MACROINS_PASTE, m_CutState == 3);
  enable(res::ID_MACROINS_DELETE, m_CutState != 3);
  enable(res::ID_MACROINS_DESELECT, m_CutState == 3);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// A range pick expands to every position between its two ends and duplicates are dropped. Records
// are copied in order, then erased from the back so earlier indices stay valid: a range 1..3 over
// five records buffers 1, 2 and 3 and leaves 0 and 4.
void CDataMacroInsert::OnCutColumn() {
  std::sort(m_Selection.begin(), m_Selection.end());
  m_CutBuffer.clear();
  std::vector<int> positions = m_Selection;
  if (m_PickKind == 1 && m_Selection.size() == 2) {
    positions.clear();
    for (int p = m_Selection[0]; p <= m_Selection[1]; ++p) positions.push_back(p);
  }
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (int p : positions) {
    if (p >= 0 && p < static_cast<int>(m_Layout.size())) m_CutBuffer.push_back(m_Layout[static_cast<size_t>(p)]);
  }
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (*it >= 0 && *it < static_cast<int>(m_Layout.size())) m_Layout.erase(m_Layout.begin() + *it);
  }
  ClearPick();
  RefreshColumnList();
  m_CutState = 3;
}

void CDataMacroInsert::OnPasteColumn() {
  // With no picked position the records go to the end.
  const int at = m_Picked < 0 ? static_cast<int>(m_Layout.size())
                              : std::clamp(m_Picked, 0, static_cast<int>(m_Layout.size()));
  m_Layout.insert(m_Layout.begin() + at, m_CutBuffer.begin(), m_CutBuffer.end());
  RefreshColumnList();
  m_CutState = 0;
  m_CutBuffer.clear();
}

void CDataMacroInsert::OnDeleteColumn() {
  // Acts only after a header click, with a selection and a non-empty layout.
  if (m_ClickSeen != 3 || m_Selection.empty() || m_Layout.empty()) return;
  std::sort(m_Selection.begin(), m_Selection.end());
  std::vector<int> positions;
  if (m_PickKind == 0) {
    // A single pick deletes the picked column, a range the span between its ends, and a set each
    // selected column.
    positions = {m_Picked};
  } else if (m_PickKind == 1) {
    if (m_Selection.size() == 2) {
      for (int p = m_Selection[0]; p <= m_Selection[1]; ++p) positions.push_back(p);
    }
  } else {
    positions = m_Selection;
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // Erasing back to front keeps the remaining indices valid.
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (*it < 0 || *it >= static_cast<int>(m_Layout.size())) continue;
    const MACROCOL removed = m_Layout[static_cast<size_t>(*it)];
    m_Layout.erase(m_Layout.begin() + *it);
    if (removed.macroNumber > 0 && removed.macroNumber <= m_SlotList.GetCount()) {
      // A deleted macro record's slot is unticked without triggering HandleSlot.
      SetSlotTick(removed.macroNumber - 1, false);
    }
  }
  m_Selection.clear();
  ClearPick();
  m_CutState = 0;
  RefreshColumnList();
}

void CDataMacroInsert::OnDeselect() {}

// Ends the dialog as accepted without storing settings; RunMacroColumnDialog reports m_Skip.
void CDataMacroInsert::OnSkip() {
  m_Skip = 1;
  CDialogEx::OnOK();
}

void CDataMacroInsert::StoreSettings() {
  MACROSETTING& stored = theApp.m_MacroSetting;
  stored.EditDatclms = m_DataColumns;
  stored.ClmArry = m_Layout;
  std::fill(std::begin(stored.SelectCol), std::end(stored.SelectCol), 0);
  // The map copy is clamped to GRID_COLS, while colms keeps the unclamped count.
  const int colms = std::clamp(m_ColumnCount, 0, GRID_COLS);
  std::copy(m_ColumnMap, m_ColumnMap + colms, stored.SelectCol);
  stored.colms = m_ColumnCount;
  // The data-column count stored here is what read-only mode reads back in RestoreSettings.
  theApp.m_MacroStoredDataCols = m_DataColumns;
  theApp.AppendMacroPreviewRows();
}

void CDataMacroInsert::OnOK() {
  StoreSettings();
  CDialogEx::OnOK();
}

int RunMacroColumnDialog(MacroDialogIo& io) {
  CDataMacroInsert dlg;
  dlg.m_InChain = io.inChain;
  dlg.m_CrossColumnGroups = io.crossColumnGroups;
  dlg.m_PivotGroupCount = io.pivotGroupCount;
  const int result = static_cast<int>(dlg.DoModal());
  // The skip flag is reported whatever DoModal returned.
  io.skipped = dlg.m_Skip;
  return result;
}

