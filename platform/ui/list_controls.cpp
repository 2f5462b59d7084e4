// Combo boxes, list boxes and check lists over their widgets.

#include "platform/ui/controls.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/ui/ui_internal.h"

using layer::As;
using layer::FromQ;
using layer::ToQ;
using layer::Usable;

// CComboBox

namespace {
// True only when the widget has registered info whose flags carry kSort; a widget without info
// counts as unsorted.
bool Sorted(QWidget* w) {
  WidgetInfo* info = layer::Info(w);
  return info && (info->flags & tpl::kSort);
}
// Returns the index just past every item that compares less than or equal to text, ignoring case,
// so equal texts go after the ones already there. With items {"apple", "Cherry"} and text
// "banana", "apple" passes and "Cherry" stops the scan, giving 1.
int SortedPosition(const QStringList& items, const QString& text) {
  int i = 0;
  while (i < items.size() && QString::compare(items[i], text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}
// The first item after startAfter, wrapping round once, that matches; -1 (CB_ERR, LB_ERR) for none.
template <class Match>
int FindItem(int count, int startAfter, Match matches) {
  // k runs from 1 to count, so each index is tried once, starting just after startAfter: with
  // count 3 and startAfter 1 the order is 2, 0, 1. An empty list skips the loop, so no modulo by
  // zero happens.
  for (int k = 1; k <= count; ++k) {
    int i = (startAfter + k) % count;
    // C++ % keeps the sign of the left side: startAfter -5 with count 3 gives -1 here, which
    // becomes 2. startAfter -1 starts the search at 0.
    if (i < 0) i += count;
    if (matches(i)) return i;
  }
  return -1;
}
// A copy of the item texts, in order, for SortedPosition.
QStringList ComboItems(QComboBox* cb) {
  QStringList l;
  for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
  return l;
}
}  // namespace

int CComboBox::AddString(const CString& text) {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  // Blocked so that inserting sends no change of current item to the combo's handlers.
  QSignalBlocker block(cb);
  int index = Sorted(cb) ? SortedPosition(ComboItems(cb), ToQ(text)) : cb->count();
  int cur = cb->currentIndex();
  // New items start with data 0, which GetItemData reads back until SetItemData changes it.
  cb->insertItem(index, ToQ(text), QVariant::fromValue<qulonglong>(0));
  // If nothing was selected before, the selection is put back to none, so adding a string never
  // selects it.
  if (cur < 0) cb->setCurrentIndex(-1);
  return index;
}

void CComboBox::ResetContent() {
  if (auto* cb = As<QComboBox>(m_hWnd)) {
    QSignalBlocker block(cb);
    cb->clear();
    // Leaves the emptied combo with no selection.
    cb->setCurrentIndex(-1);
  }
}

int CComboBox::GetCount() const {
  auto* cb = As<QComboBox>(m_hWnd);
  return cb ? cb->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  // In an editable combo, typed text that differs from the current item's text means no item is
  // selected.
  if (cb->isEditable() && cb->currentIndex() >= 0 && cb->currentText() != cb->itemText(cb->currentIndex()))
    return CB_ERR;
  return cb->currentIndex();
}

int CComboBox::SetCurSel(int index) {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  QSignalBlocker block(cb);
  // Any index out of range, -1 included, clears the selection and, in an editable combo, the edit
  // text, and still returns CB_ERR.
  if (index < 0 || index >= cb->count()) {
    cb->setCurrentIndex(-1);
    if (cb->isEditable()) cb->setEditText(QString());
    return CB_ERR;
  }
  cb->setCurrentIndex(index);
  return index;
}

int CComboBox::GetLBText(int index, CString& text) const {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) {
    text.Empty();
    return CB_ERR;
  }
  // Returns the length of the copied text; on failure the text is emptied.
  text = FromQ(cb->itemText(index));
  return text.GetLength();
}

CString CComboBox::GetLBText(int index) const {
  CString t;
  GetLBText(index, t);
  return t;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb || index < 0 || index >= cb->count()) return CB_ERR;
  cb->setItemData(index, QVariant::fromValue<qulonglong>(data));
  return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  auto* cb = As<QComboBox>(m_hWnd);
  // A failed lookup returns CB_ERR cast to DWORD_PTR, which a caller cannot tell apart from stored
  // data of that same value.
  if (!cb || index < 0 || index >= cb->count()) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(cb->itemData(index).toULongLong());
}

int CComboBox::FindStringExact(int startAfter, const CString& text) const {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  QString q = ToQ(text);
  return FindItem(cb->count(), startAfter,
                  [&](int i) { return QString::compare(cb->itemText(i), q, Qt::CaseInsensitive) == 0; });
}

int CComboBox::FindString(int startAfter, const CString& prefix) const {
  auto* cb = As<QComboBox>(m_hWnd);
  if (!cb) return CB_ERR;
  QString q = ToQ(prefix);
  // Prefix match ignoring case; an empty prefix matches every item, so the first item after
  // startAfter is returned.
  return FindItem(cb->count(), startAfter, [&](int i) { return cb->itemText(i).startsWith(q, Qt::CaseInsensitive); });
}

BOOL CComboBox::LimitText(int max) {
  auto* cb = As<QComboBox>(m_hWnd);
  // Only an editable combo has a line edit; any other combo returns FALSE.
  if (!cb || !cb->lineEdit()) return FALSE;
  // Zero or a negative max sets the limit to 32767.
  cb->lineEdit()->setMaxLength(max <= 0 ? 32767 : max);
  return TRUE;
}

void CComboBox::ShowDropDown(BOOL show) {
  if (auto* cb = As<QComboBox>(m_hWnd)) {
    if (show) cb->showPopup();
    else cb->hidePopup();
  }
}

// CListBox

int CListBox::AddString(const CString& text) {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw) return LB_ERR;
  int index = lw->count();
  if (Sorted(lw)) {
    QStringList items;
    for (int i = 0; i < lw->count(); ++i) items << lw->item(i)->text();
    // Unsorted lists append; sorted ones use the same position rule as the combo box.
    index = SortedPosition(items, ToQ(text));
  }
  // Going through InsertString gives the item its zero data and, in a check list, its check box.
  return InsertString(index, text);
}

int CListBox::InsertString(int index, const CString& text) {
  auto* lw = As<QListWidget>(m_hWnd);
  // An index equal to the count appends; beyond it fails; a negative index also appends.
  if (!lw || index > lw->count()) return LB_ERR;
  if (index < 0) index = lw->count();
  // The program's own change: the list's handlers hear nothing of it. Blocking
  // the list's signals costs no event, where a property set twice an item sent
  // two through every filter (a list of 256 columns filled in a dialog's start).
  QSignalBlocker quiet(lw);
  auto* item = new QListWidgetItem(ToQ(text));
  item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
  WidgetInfo* info = layer::Info(lw);
  // Only lists of kind CheckListBox get checkable entries.
  if (info && info->kind == CtlKind::CheckListBox) layer::MakeCheckEntry(item);
  lw->insertItem(index, item);
  return index;
}

int CListBox::DeleteString(int index) {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || index < 0 || index >= lw->count()) return LB_ERR;
  QSignalBlocker block(lw);
  delete lw->takeItem(index);
  // Returns the number of items left.
  return lw->count();
}

void CListBox::ResetContent() {
  if (auto* lw = As<QListWidget>(m_hWnd)) {
    QSignalBlocker block(lw);
    lw->clear();
  }
}

int CListBox::GetCount() const {
  auto* lw = As<QListWidget>(m_hWnd);
  return lw ? lw->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw) return LB_ERR;
  // With extended selection the current (focused) row is returned, selected or not, or -1 when
  // there is none.
  if (lw->selectionMode() == QAbstractItemView::ExtendedSelection) return lw->currentRow();
  auto sel = lw->selectedItems();
  // Otherwise the first selected item's row, or LB_ERR when none is selected.
  return sel.isEmpty() ? LB_ERR : lw->row(sel.first());
}

int CListBox::SetCurSel(int index) {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw) return LB_ERR;
  QSignalBlocker block(lw);
  if (index < 0 || index >= lw->count()) {
    lw->clearSelection();
    lw->setCurrentRow(-1, QItemSelectionModel::Clear);
    return LB_ERR;   // also for -1, which clears the selection
  }
  // ClearAndSelect leaves this row as the only selected one before it is scrolled into view.
  lw->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  lw->scrollToItem(lw->item(index));
  return index;
}

int CListBox::GetText(int index, CString& text) const {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || index < 0 || index >= lw->count()) {
    text.Empty();
    return LB_ERR;
  }
  text = FromQ(lw->item(index)->text());
  return text.GetLength();
}

CString CListBox::GetText(int index) const {
  CString t;
  GetText(index, t);
  return t;
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || index < 0 || index >= lw->count()) return LB_ERR;
  // The item's data is no check: a check list hears of no change.
  QSignalBlocker quiet(lw);
  lw->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return LB_OKAY;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || index < 0 || index >= lw->count()) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(lw->item(index)->data(Qt::UserRole).toULongLong());
}

int CListBox::FindStringExact(int startAfter, const CString& text) const {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw) return LB_ERR;
  QString q = ToQ(text);
  return FindItem(lw->count(), startAfter,
                  [&](int i) { return QString::compare(lw->item(i)->text(), q, Qt::CaseInsensitive) == 0; });
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
  auto* lw = As<QListWidget>(m_hWnd);
  // outside stays TRUE for a null or empty list, which returns item 0.
  outside = TRUE;
  if (!lw || lw->count() == 0) return 0;
  // The point is in list coordinates; the viewport's offset inside the frame is taken out before
  // the item lookup.
  QPoint p = lw->viewport()->mapFrom(lw, QPoint(point.x, point.y));
  if (QListWidgetItem* item = lw->itemAt(p)) {
    // An item was hit, but a point off the viewport's rectangle still reports outside.
    outside = lw->viewport()->rect().contains(p) ? FALSE : TRUE;
    return static_cast<UINT>(lw->row(item));
  }
  // Off the entries: the nearest one, the last when below them.
  QRect last = lw->visualItemRect(lw->item(lw->count() - 1));
  // outside stays TRUE here: below the last item's bottom gives the last index, any other miss
  // gives 0.
  return p.y() >= last.bottom() ? static_cast<UINT>(lw->count() - 1) : 0u;
}

int CListBox::GetItemRect(int index, CRect* rect) const {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || !rect || index < 0 || index >= lw->count()) return LB_ERR;
  QRect r = lw->visualItemRect(lw->item(index));
  // Mapped back from viewport to list coordinates, the same space ItemFromPoint takes.
  QPoint topLeft = lw->viewport()->mapTo(lw, r.topLeft());
  *rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + r.width(), topLeft.y() + r.height());
  return LB_OKAY;
}

int CCheckListBox::GetCheck(int index) const {
  auto* lw = As<QListWidget>(m_hWnd);
  // An out-of-range index reads as unchecked.
  if (!lw || index < 0 || index >= lw->count()) return BST_UNCHECKED;
  // Any state other than Qt::Checked, partial included, reports BST_UNCHECKED.
  return lw->item(index)->checkState() == Qt::Checked ? BST_CHECKED : BST_UNCHECKED;
}

void CCheckListBox::SetCheck(int index, int check) {
  auto* lw = As<QListWidget>(m_hWnd);
  if (!lw || index < 0 || index >= lw->count()) return;
  // tabro_quiet is true only for the duration of the state change and false again afterwards.
  lw->setProperty("tabro_quiet", true);
  // Any check value other than BST_CHECKED unchecks the item.
  lw->item(index)->setCheckState(check == BST_CHECKED ? Qt::Checked : Qt::Unchecked);
  lw->setProperty("tabro_quiet", false);
}

void CCheckListBox::ToggleAsUser(int index) {
  auto* lw = As<QListWidget>(m_hWnd);
  // Does nothing for a list that is not Usable, a bad index or, below, a disabled item.
  if (!lw || !Usable(lw) || index < 0 || index >= lw->count()) return;
  QListWidgetItem* item = lw->item(index);
  if (!(item->flags() & Qt::ItemIsEnabled)) return;
  // Unlike SetCheck, neither tabro_quiet nor a signal blocker surrounds this change.
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}
