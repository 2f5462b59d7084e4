/*
 * Holds the program's user-interface hooks. A process-wide atomic pointer picks the hooks in force
 * and falls back to a silent object that answers each box with its first button. A second atomic
 * pointer routes the script problems that test drivers report. RecordingUiHooks installs itself
 * when built and puts back what it replaced when destroyed, so scopes that create them must end in
 * reverse order. Each of its mutex-guarded methods records what a user would have seen and answers
 * from queues that are consumed from the front, so a test on one thread can script answers that a
 * worker thread uses.
 */
#include "platform/ui_hooks.h"

#include <atomic>
#include <cstdio>

// Only the low four bits choose the buttons, so icon and default-button flags are ignored:
// MB_YESNO | MB_ICONQUESTION is 0x24, masked to 0x4, which gives IDYES; MB_OKCANCEL and any
// unlisted value fall to IDOK.
int FirstButton(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

int SilentUiHooks::MessageBox(const CString&, const CString&, unsigned type) { return FirstButton(type); }

namespace {

SilentUiHooks g_silent;
// Null means no hooks are installed; SetUiHooks writes it and GetUiHooks reads it.
std::atomic<UiHooks*> g_hooks{nullptr};

}  // namespace

UiHooks& GetUiHooks() {
  // The acquire load pairs with the exchange in SetUiHooks, so a caller on another thread sees the
  // installed object fully built.
  UiHooks* h = g_hooks.load(std::memory_order_acquire);
  return h ? *h : g_silent;
}

UiHooks* SetUiHooks(UiHooks* hooks) { return g_hooks.exchange(hooks, std::memory_order_acq_rel); }

namespace {
std::atomic<ScriptProblemReporter> g_reporter{nullptr};
}

ScriptProblemReporter SetScriptProblemReporter(ScriptProblemReporter reporter) {
  return g_reporter.exchange(reporter, std::memory_order_acq_rel);
}

void ReportScriptProblem(const CString& problem) {
  // Without a reporter the problem is still written, as UTF-8, to standard error rather than
  // dropped.
  if (ScriptProblemReporter r = g_reporter.load(std::memory_order_acquire)) {
    r(problem);
    return;
  }
  std::fprintf(stderr, "script problem: %s\n", problem.ToUtf8().c_str());
}

// Keeps what was in force before so the destructor can reinstate it; a null previous value brings
// the silent default back.
RecordingUiHooks::RecordingUiHooks() { previous_ = SetUiHooks(this); }
RecordingUiHooks::~RecordingUiHooks() { SetUiHooks(previous_); }

void RecordingUiHooks::QueueAnswer(int button) {
  std::lock_guard<std::mutex> lock(mu_);
  answers_.push_back(button);
}
void RecordingUiHooks::QueueFile(const CString& path) {
  std::lock_guard<std::mutex> lock(mu_);
  files_.push_back(path);
}
void RecordingUiHooks::SetKeyDown(UiKey key, bool down) {
  // Any key other than Shift or Control sets the Alt flag.
  std::lock_guard<std::mutex> lock(mu_);
  (key == UiKey::Shift ? shift_ : key == UiKey::Control ? control_ : alt_) = down;
}
std::vector<RecordingUiHooks::Box> RecordingUiHooks::Boxes() const {
  std::lock_guard<std::mutex> lock(mu_);
  return boxes_;
}
std::vector<CString> RecordingUiHooks::Messages() const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<CString> out;
  for (const Box& b : boxes_) out.push_back(b.text);
  return out;
}
std::vector<CString> RecordingUiHooks::OpenedDocuments() const {
  std::lock_guard<std::mutex> lock(mu_);
  return opened_;
}
std::vector<CString> RecordingUiHooks::ChooserFolders() const {
  std::lock_guard<std::mutex> lock(mu_);
  return chooserFolders_;
}
int RecordingUiHooks::WaitCursorDepth() const {
  std::lock_guard<std::mutex> lock(mu_);
  return waitDepth_;
}
// closedBoxes_ is an index into boxes_, so it goes back to zero with them; left at its old value,
// it would hide boxes shown after the clear.
void RecordingUiHooks::Clear() {
  std::lock_guard<std::mutex> lock(mu_);
  boxes_.clear();
  closedBoxes_ = 0;
  opened_.clear();
  answers_.clear();
  files_.clear();
  folders_.clear();
}

// Every box is recorded before it is answered; a queued answer is used whatever the box type, and
// only an empty queue falls back to the first button.
int RecordingUiHooks::MessageBox(const CString& text, const CString& caption, unsigned type) {
  std::lock_guard<std::mutex> lock(mu_);
  boxes_.push_back({text, caption, type, false});
  if (!answers_.empty()) {
    int a = answers_.front();
    answers_.pop_front();
    return a;
  }
  return g_silent.MessageBox(text, caption, type);
}
void RecordingUiHooks::ShowModelessBox(const CString& text, const CString& caption, unsigned type) {
  std::lock_guard<std::mutex> lock(mu_);
  boxes_.push_back({text, caption, type, true});
}
// Only boxes shown since the last CloseModelessBoxes are scanned: after two modeless boxes and a
// close, closedBoxes_ is 2, so only a box at index 2 or later can still stand.
bool RecordingUiHooks::ModelessBoxStands(const CString& text) {
  std::lock_guard<std::mutex> lock(mu_);
  for (size_t i = closedBoxes_; i < boxes_.size(); ++i)
    if (boxes_[i].modeless && boxes_[i].text == text) return true;
  return false;
}
void RecordingUiHooks::CloseModelessBoxes() {
  std::lock_guard<std::mutex> lock(mu_);
  closedBoxes_ = boxes_.size();
}
// The starting folder is recorded on every call, even when no file is queued and the chooser
// answers empty as if cancelled.
CString RecordingUiHooks::ChooseOpenFile(const CString&, const CString&, const CString& initialFolder) {
  std::lock_guard<std::mutex> lock(mu_);
  chooserFolders_.push_back(initialFolder);
  if (files_.empty()) return {};
  CString f = files_.front();
  files_.pop_front();
  return f;
}
CString RecordingUiHooks::ChooseFolder(const CString&, const CString&) {
  std::lock_guard<std::mutex> lock(mu_);
  if (folders_.empty()) return {};
  CString f = folders_.front();
  folders_.pop_front();
  return f;
}
CString RecordingUiHooks::GetClipboardText() {
  std::lock_guard<std::mutex> lock(mu_);
  return clipboard_;
}
void RecordingUiHooks::SetClipboardText(const CString& text) {
  std::lock_guard<std::mutex> lock(mu_);
  clipboard_ = text;
}
void RecordingUiHooks::EmptyClipboard() {
  std::lock_guard<std::mutex> lock(mu_);
  clipboard_.Empty();
}
bool RecordingUiHooks::IsKeyDown(UiKey key) {
  std::lock_guard<std::mutex> lock(mu_);
  return key == UiKey::Shift ? shift_ : key == UiKey::Control ? control_ : alt_;
}
bool RecordingUiHooks::OpenDocument(const CString& path) {
  std::lock_guard<std::mutex> lock(mu_);
  opened_.push_back(path);
  return openResult_;
}
// A counter rather than a flag, so nested CWaitCursor scopes balance: two calls on and one off
// leave a depth of 1.
void RecordingUiHooks::SetWaitCursor(bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  waitDepth_ += on ? 1 : -1;
}
