// CDialog and CDialogEx: building from templates, modal runs, modeless
// dialogs, Enter/Esc/close handling and data exchange.

#include "platform/ui/dialog.h"

#include "platform/ui/help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "platform/ui/menu.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui/ui_driver.h"
#include "platform/ui/ui_internal.h"

using layer::ToQ;

namespace {

// The dialog window: Enter and Esc were handled before the widget saw them;
// the close box becomes WM_CLOSE for the dialog's object.
class LayerDialog : public QDialog {
 public:
  explicit LayerDialog(QWidget* parent) : QDialog(parent) {}

 protected:
  // Swallowed so that QDialog's own Enter and Esc handling never accepts or rejects the dialog.
  // All other keys get the default handling.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->accept();
      return;
    }
    QDialog::keyPressEvent(e);
  }
  // The close request is ignored, so the window stays. Closing is left to the object's WM_CLOSE
  // handling, which runs OnClose, then IDCANCEL, then EndDialog.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (CWnd* r = layer::Router(this)) r->SendMessage(WM_CLOSE);
  }
  // QDialog's own reject paths also become WM_CLOSE, instead of hiding the window.
  void reject() override {
    if (CWnd* r = layer::Router(this)) r->SendMessage(WM_CLOSE);
  }
};

// Uses the parent's top-level window. Without one, it uses the active modal widget, so a dialog
// with no parent stacks over the current modal window; otherwise null.
QWidget* ActiveModalParent(CWnd* parent) {
  if (parent && parent->m_hWnd) return parent->m_hWnd->window();
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return nullptr;
}

}  // namespace

// IDOK and IDCANCEL route to OnOK and OnCancel. Both help ids reach OnHelp.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
  ON_COMMAND(ID_HELP, &CDialog::OnHelp)
  ON_COMMAND(IDHELP, &CDialog::OnHelp)
END_MESSAGE_MAP()

void CDialog::OnHelp() { ui::ShowProgramHelp(); }

// Id 0 means no template. CreateFromTemplate retries the lookup if it failed here.
CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {
  if (templateId != 0) m_template = FindDialogTemplate(static_cast<int>(templateId));
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : m_pParentWnd(parent), m_template(&dialogTemplate), m_templateId(static_cast<UINT>(dialogTemplate.id)) {}

// Unregisters the object from the widget's info before deleting the widget, so nothing routed
// during the delete reaches this object. The control wrappers go before the widget that owns their
// controls.
CDialog::~CDialog() {
  if (m_hWnd) {
    QWidget* w = m_hWnd;
    layer::RemoveOwner(w, this);
    if (WidgetInfo* info = layer::Info(w)) info->dialog = nullptr;
    m_hWnd = nullptr;
    m_templateControls.clear();
    delete w;
  }
}

// Fails without a template, or when a window already exists. A child is a plain widget in the
// parent. A top-level window is a LayerDialog with flags taken from the template and a fixed size
// in dialog units. Controls are built in template order, and each gets a wrapper owned by
// m_templateControls. The last DefPushButton in the template becomes the default id; if there is
// none, the default id is left as it was.
BOOL CDialog::CreateFromTemplate(CWnd* parent, bool asChild) {
  ui::EnsureApplication();
  if (!m_template && m_templateId != 0) m_template = FindDialogTemplate(static_cast<int>(m_templateId));
  if (!m_template || m_hWnd) return FALSE;
  QWidget* w;
  if (asChild) {
    w = new QWidget(parent ? parent->m_hWnd : nullptr);
  } else {
    auto* d = new LayerDialog(ActiveModalParent(parent));
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!(m_template->flags & tpl::kNoSysMenu)) flags |= Qt::WindowSystemMenuHint;
    if (m_template->flags & tpl::kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (m_template->flags & tpl::kTopMost) flags |= Qt::WindowStaysOnTopHint;
    d->setWindowFlags(flags);
    d->setWindowTitle(ToQ(CString(m_template->caption ? m_template->caption : u"")));
    // The system menu is made from the style the window is created with; a
    // minimise box added later does not add the stock item.
    d->setProperty("tabro_stock_minimize", (m_template->flags & tpl::kMinimizeBox) != 0);
    w = d;
  }
  w->setFont(layer::DialogQFont());
  w->setAutoFillBackground(true);
  int width = DluToPixelsX(m_template->cx), height = DluToPixelsY(m_template->cy);
  if (asChild) w->resize(width, height);
  else w->setFixedSize(width, height);
  m_hWnd = w;
  WidgetInfo& info = layer::Register(w);
  info.dialog = this;
  info.owners.push_back(this);
  info.routers.push_back(this);
  layer::TrackMouseIfMapped(w);
  QWidget* leader = nullptr;
  m_templateControls.clear();
  for (const ControlTemplate& ct : m_template->controls) {
    // A control with kGroup starts a new radio group. The first radio after it leads the group and
    // later radios join it: for A(group), B, C(group), D, B joins A and D joins C.
    if (ct.flags & tpl::kGroup) leader = nullptr;
    QWidget* c = layer::BuildControl(w, ct, ct.kind == CtlKind::Radio ? leader : nullptr);
    if (ct.kind == CtlKind::Radio && !leader) leader = c;
    std::unique_ptr<CWnd> wrapper = layer::MakeWrapper(c);
    wrapper->m_hWnd = c;
    layer::AddOwner(c, wrapper.get(), false);
    m_templateControls.push_back(std::move(wrapper));
  }
  for (const ControlTemplate& ct : m_template->controls)
    if (ct.kind == CtlKind::DefPushButton) m_defId = static_cast<UINT>(ct.id);
  return TRUE;
}

// A call from a worker thread runs on the UI thread and waits there. Failed creation returns -1.
// When OnInitDialog returns TRUE, focus goes to the first focusable, enabled, shown control in
// template order. The window is always destroyed before the result is returned.
INT_PTR CDialog::DoModal() {
  ui::EnsureApplication();
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
    // A dialog opened from a worker thread runs on the user-interface thread;
    // the worker waits for its result.
    INT_PTR result = -1;
    CallOnUiThread([&]() { result = DoModal(); });
    return result;
  }
  if (!CreateFromTemplate(m_pParentWnd, false)) return -1;
  m_ended = false;
  m_result = 0;
  m_modalRunning = true;
  // Becomes null if OnInitDialog deletes the window, so the steps after it are skipped.
  QPointer<QWidget> guard(m_hWnd);
  // Set before OnInitDialog, which may show the window early; a shown window
  // keeps the modality it was shown with.
  if (!GetModalDriver()) m_hWnd->setWindowModality(Qt::ApplicationModal);
  BOOL focusDefault = OnInitDialog();
  if (focusDefault && !m_ended && guard) {
    for (auto& c : m_templateControls)
      if (c->m_hWnd && c->m_hWnd->focusPolicy() != Qt::NoFocus && c->m_hWnd->isEnabled() && !c->m_hWnd->isHidden()) {
        c->m_hWnd->setFocus();
        break;
      }
  }
  bool forced = false;
  bool driven = false;
  if (!m_ended && guard) {
    if (ModalDriver* driver = GetModalDriver()) {
      driven = true;
      m_hWnd->show();
      driver->RunModal(*this);
      // If the driver returns before the dialog ends, it is closed as if by its close box. If that
      // still does not end it, the result is forced to -1.
      if (!m_ended && m_hWnd) SendMessage(WM_CLOSE);
      if (!m_ended) {
        forced = true;
        m_result = -1;
        m_ended = true;
      }
    } else {
      // Our own loop rather than QDialog::exec, which ends when the window
      // is hidden: a hidden modal dialog keeps running until EndDialog.
      m_hWnd->setWindowModality(Qt::ApplicationModal);
      m_hWnd->show();
      QEventLoop loop;
      QObject::connect(m_hWnd, &QObject::destroyed, &loop, &QEventLoop::quit);
      m_loop = &loop;
      // An EndDialog call inside OnInitDialog means the loop is never entered. Otherwise the loop
      // quits on EndDialog or when the widget is destroyed.
      if (!m_ended) loop.exec(QEventLoop::DialogExec);
      m_loop = nullptr;
    }
  }
  m_modalRunning = false;
  // Only runs this driver drove are recorded.
  if (auto* scripted = dynamic_cast<ScriptedModalDriver*>(GetModalDriver()); scripted && driven)
    scripted->RecordResult(m_result, forced);
  DestroyAfterModal();
  return m_result;
}

// WM_DESTROY is sent while the window and its controls still exist. m_hWnd is checked again
// because that handling may already have cleared it. Modal and modeless dialogs both end here.
void CDialog::DestroyAfterModal() {
  if (!m_hWnd) return;
  QWidget* w = m_hWnd;
  MsgArgs args;
  layer::SendWindowMessage(w, WM_DESTROY, args);
  w->hide();
  if (m_hWnd) {
    layer::RemoveOwner(w, this);
    if (WidgetInfo* info = layer::Info(w)) info->dialog = nullptr;
    m_hWnd = nullptr;
  }
  m_templateControls.clear();
  delete w;
}

// A null parent keeps the earlier one. A template with kChild builds a child widget.
// OnInitDialog's return value is ignored. A top-level window is shown, and a child is shown unless
// kHidden.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (templateId != 0) {
    m_templateId = templateId;
    m_template = FindDialogTemplate(static_cast<int>(templateId));
  }
  if (parent) m_pParentWnd = parent;
  bool child = m_template && (m_template->flags & tpl::kChild);
  if (!CreateFromTemplate(m_pParentWnd, child)) return FALSE;
  m_ended = false;
  OnInitDialog();
  if (m_hWnd && !child) m_hWnd->show();
  if (m_hWnd && child) m_hWnd->setVisible(!(m_template->flags & tpl::kHidden));
  return m_hWnd != nullptr;
}

// Create(0) keeps this template, because id 0 skips the lookup.
BOOL CDialog::Create(const DialogTemplate& dialogTemplate, CWnd* parent) {
  m_template = &dialogTemplate;
  m_templateId = static_cast<UINT>(dialogTemplate.id);
  return Create(0u, parent);
}

// Returns FALSE when there is no window.
BOOL CDialog::DestroyWindow() {
  if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
    BOOL done = FALSE;
    CallOnUiThread([&] { done = DestroyWindow(); });
    return done;
  }
  if (!m_hWnd) return FALSE;
  DestroyAfterModal();
  return TRUE;
}

// Fills the controls from the members.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// A failed validation keeps the dialog open, with the focus on the failing control.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Routed as an IDCANCEL click, so an overridden OnCancel applies to the close box too.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// The result is recorded even when there is no window. In the dialog's own modal loop, the window
// hides and the loop quits. Under a modal driver, m_loop is null, so only m_ended is set for the
// driver to see. A modeless dialog is hidden, not destroyed.
void CDialog::EndDialog(int result) {
  if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
    return CallOnUiThread([&] { EndDialog(result); });
  m_result = result;
  m_ended = true;
  if (!m_hWnd) return;
  if (m_modalRunning && m_loop) {
    m_hWnd->hide();
    m_loop->quit();
  } else if (!m_modalRunning) {
    m_hWnd->hide();
  }
}

// Fail throws DataExchangeFailure. It is caught here, so members after the failing control keep
// their values.
BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}

// Checked in order: Alt+Space, F1, editors that want their own keys, Enter, then Esc. TRUE means
// the key was used up.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
  // Child dialogs (pages, panes) leave dialog keys to the window that holds them.
  if (!msg || !m_hWnd || !m_hWnd->isWindow()) return FALSE;
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_SPACE) {
    // Alt+Space opens the window's system menu; its choice is a WM_SYSCOMMAND.
    QPoint at = m_hWnd->mapToGlobal(QPoint(0, 0));
    CMenu* menu = GetSystemMenu(FALSE);
    // TPM_RETURNCMD returns the chosen id, and 0 when the menu is dismissed.
    UINT chosen = static_cast<UINT>(menu->TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), this));
    if (chosen != 0) SendMessage(WM_SYSCOMMAND, chosen, 0);
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN) return FALSE;
  QWidget* focus = msg->hwnd;
  if (msg->wParam == VK_F1) {
    SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), 0);
    return TRUE;
  }
  // An editor that takes Enter and Esc itself (a list's label editor) keeps them.
  if (focus && focus->property("tabro_wantkeys").toBool()) return FALSE;
  // A multi-line edit with kWantReturn keeps Enter. A focused, non-checkable push button in this
  // window is clicked. Otherwise the default id is sent, even when no control has that id.
  if (msg->wParam == VK_RETURN) {
    // A multi-line edit that takes Enter keeps it.
    for (QWidget* w = focus; w && w != m_hWnd; w = w->parentWidget()) {
      if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        WidgetInfo* info = layer::Info(pe);
        if (info && (info->flags & tpl::kWantReturn)) return FALSE;
      }
    }
    // A focused push button is pressed; otherwise the default button.
    if (auto* b = qobject_cast<QPushButton*>(focus); b && !b->isCheckable() && b->window() == m_hWnd->window()) {
      b->click();
      return TRUE;
    }
    // A hidden default button still takes Enter, as on the platform; a disabled one does not.
    CWnd* def = GetDlgItem(static_cast<int>(m_defId));
    if (def && def->m_hWnd && !def->m_hWnd->isEnabled()) return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(m_defId, BN_CLICKED), 0);
    return TRUE;
  }
  if (msg->wParam == VK_ESCAPE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
  }
  return FALSE;
}

// Sets the palette's Window role. The second argument is ignored, and nothing happens without a
// window.
void CDialogEx::SetBackgroundColor(COLORREF color, BOOL) {
  if (!m_hWnd) return;
  QPalette pal = m_hWnd->palette();
  pal.setColor(QPalette::Window, layer::ToQColor(color));
  m_hWnd->setPalette(pal);
  m_hWnd->setAutoFillBackground(true);
}
