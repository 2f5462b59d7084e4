/*
 * Asks whether a run is kept as a reusable job: overwrite the job the input came from (m_Mode 0),
 * store it as a new job, or not at all. SetJobNames, m_KeepStoredJob, m_BaseName and m_StoredJobs
 * are set before DoModal. OnInitDialog forces the new-job choice when only that is offered or the
 * job is locked or kept. OnConfirm checks a new name before it closes the dialog; the none button
 * also closes with IDOK, so the caller reads m_Mode every time.
 */
#include "jobsheet/reuse/ui/reuse_mode.h"

#include "edittools/chain/edit_settings_path.h"
#include "jobsheet/reuse/reuse_rules.h"
#include "res/reuse_mode.h"

namespace {
constexpr int kMaxNameChars = 100;
constexpr char16_t kDuplicateNameMessage[] = u"ジョブ名が重複しています。修正してください";
}  // namespace

BEGIN_MESSAGE_MAP(CReuseMode, CDialogEx)
  ON_BN_CLICKED(res::IDC_REUSEMODE_NEW, &CReuseMode::OnNewClicked)
  ON_BN_CLICKED(res::IDC_REUSEMODE_OVERWRITE, &CReuseMode::OnOverwriteClicked)
  ON_BN_CLICKED(res::IDC_REUSEMODE_NONE, &CReuseMode::OnNoneClicked)
  ON_BN_CLICKED(res::IDC_REUSEMODE_NAMES, &CReuseMode::OnShowNames)
  ON_BN_CLICKED(IDOK, &CReuseMode::OnConfirm)
END_MESSAGE_MAP()

CReuseMode::CReuseMode(CWnd* parent) : CDialogEx(res::IDD_REUSE_MODE, parent) {}

void CReuseMode::SetJobNames(const CString& currentName, const CString& newName, int newOnly, int locked,
                             const std::vector<REUSECOMMAND_SAMECSVFILE>& jobs) {
  m_CurrentName = currentName;
  m_NewName = newName;
  m_NewOnly = newOnly;
  m_Locked = locked;
  m_UsedNames.clear();
  // Kept in entry order, both for the duplicate check and for the list the names button shows.
  for (const REUSECOMMAND_SAMECSVFILE& job : jobs) m_UsedNames.push_back(job.jobName);
}

void CReuseMode::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Radio(pDX, res::IDC_REUSEMODE_OVERWRITE, m_Mode);
  DDX_Text(pDX, res::IDC_REUSEMODE_NEWNAME, m_NewName);
  DDV_MaxChars(pDX, m_NewName, kMaxNameChars);
  DDX_Text(pDX, res::IDC_REUSEMODE_CURNAME, m_CurrentName);
  DDV_MaxChars(pDX, m_CurrentName, kMaxNameChars);
}

void CReuseMode::EnableNewName(BOOL enable) {
  GetDlgItem(res::IDC_REUSEMODE_NEWNAME)->EnableWindow(enable);
  GetDlgItem(res::IDC_REUSEMODE_NAMES)->EnableWindow(enable);
}

BOOL CReuseMode::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The new name and its names button start disabled and are enabled only with the new-job choice.
  EnableNewName(FALSE);
  // With only a new job on offer, the overwrite choice is disabled and hidden together with the
  // current name and its label.
  if (m_NewOnly) {
    m_Mode = 1;
    GetDlgItem(res::IDC_REUSEMODE_OVERWRITE)->EnableWindow(FALSE);
    EnableNewName(TRUE);
    GetDlgItem(res::IDC_REUSEMODE_NEWLABEL)->EnableWindow(TRUE);
    GetDlgItem(res::IDC_REUSEMODE_OVERWRITE)->ShowWindow(SW_HIDE);
    GetDlgItem(res::IDC_REUSEMODE_CURLABEL)->ShowWindow(SW_HIDE);
    GetDlgItem(res::IDC_REUSEMODE_CURNAME)->ShowWindow(SW_HIDE);
  }
  // UpdateData(FALSE) first puts m_Mode 1 into the radio buttons, because OnNewClicked reads them
  // back with UpdateData(TRUE) and would otherwise read the old choice.
  if (m_Locked || m_KeepStoredJob) {
    m_Mode = 1;
    UpdateData(FALSE);
    OnNewClicked();
  }
  UpdateData(FALSE);
  return TRUE;
}

void CReuseMode::OnNewClicked() {
  // The choice and the name are read back before the field is enabled, then written back to the
  // controls.
  UpdateData(TRUE);
  EnableNewName(TRUE);
  GetDlgItem(res::IDC_REUSEMODE_NEWNAME)->SetFocus();
  UpdateData(FALSE);
}

void CReuseMode::OnOverwriteClicked() { EnableNewName(FALSE); }

void CReuseMode::OnNoneClicked() {
  GetDlgItem(res::IDC_REUSEMODE_NEWNAME)->EnableWindow(FALSE);
  // Ends through OnOK with IDOK, so the radio choice is read into m_Mode as on confirming.
  CDialogEx::OnOK();
}

void CReuseMode::OnShowNames() {
  CString list;
  for (size_t i = 0; i < m_UsedNames.size(); ++i) {
    if (i > 0) list += u"\n";
    list += m_UsedNames[i];
  }
  AfxMessageBox(list, MB_ICONINFORMATION);
}

void CReuseMode::OnConfirm() {
  // A name longer than 100 characters makes the data exchange fail, and the dialog stays open.
  if (!UpdateData(TRUE)) return;
  // An overwrite closes at once; only a new name goes through the checks, in this order.
  if (m_Mode == 1) {
    if (m_NewName.IsEmpty()) {
      AfxMessageBox(CString(kEmptyJobNameMessage));
      return;
    }
    if (!IsValidJobName(m_NewName)) {
      AfxMessageBox(CString(kInvalidJobNameMessage));
      return;
    }
    if (!EditSettingsNameFits(m_BaseName, m_NewName)) {
      AfxMessageBox(CString(kLongJobNameMessage));
      return;
    }
    // Names already used for this base name are compared exactly.
    for (const CString& used : m_UsedNames) {
      if (used == m_NewName) {
        AfxMessageBox(CString(kDuplicateNameMessage));
        return;
      }
    }
    // A name that is not used for this base name is still refused when its settings file would
    // also belong to a stored job, which may have another base name.
    for (const auto& stored : m_StoredJobs) {
      if (SharesSettingsFile({m_BaseName, m_NewName}, stored)) {
        CString text;
        text.Format(kSharedSettingsFileFormat, m_BaseName.GetString(), m_NewName.GetString(),
                    stored.first.GetString(), stored.second.GetString());
        AfxMessageBox(text);
        return;
      }
    }
  }
  EndDialog(IDOK);
}
