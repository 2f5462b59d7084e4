#pragma once
// IDD_NEW_FILE_DLG: whether a new file's data-edit tools start with their dialogs.
#include "platform/ui/dialog_template.h"
#include "platform/ui_hooks.h"

namespace res {
enum : int { IDD_NEW_FILE_DLG = 302, IDC_NEWFILE_RUN_TOOLS = 1250, IDC_NEWFILE_NAME = 1251 };

inline constexpr ControlTemplate kNewFileDlgControls[] = {
    // kind                    id                   text                              x   y   cx  cy  flags
    // The file asked about: several may wait in turn (the watch folder).
    {CtlKind::Static, IDC_NEWFILE_NAME, u"", 14, 8, 154, 18, tpl::kMultiline | tpl::kNoPrefix},
    {CtlKind::CheckBox, IDC_NEWFILE_RUN_TOOLS, u"データ加工・集計ツールを起動", 14, 30, 150, 12},
    {CtlKind::DefPushButton, IDOK, u"OK", 66, 52, 50, 16},
    {CtlKind::PushButton, IDCANCEL, u"キャンセル", 120, 52, 50, 16, tpl::kHidden},
};
inline constexpr DialogTemplate kNewFileDlg{IDD_NEW_FILE_DLG, u"新規ファイル作成モード", 182, 78,
                                            kNewFileDlgControls};
TABRO_REGISTER_DIALOG(kNewFileDlg);
}  // namespace res
