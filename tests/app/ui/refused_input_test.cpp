// What the window says of a dropped or chosen file it does not take: one box,
// and the input in hand stays as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tabro_client_dlg.h"
#include "platform/paths.h"
#include "platform/ui/modal_driver.h"
#include "platform/ui_hooks.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr char16_t kNotCsv[] =
    u"処理できるのはCSVファイルとTSVファイルだけです。Excelのブックは、CSV形式で保存してからドロップしてください。";
constexpr char16_t kNoAccess[] = u"CSVファイルにアクセスできません。処理を中止しました。";

enum class Road { kDrop, kChooser };

struct RefusedCase {
  const char* name;
  Road road;
  const char* input;   // made in the temporary folder; a name ending in "/" is a folder
  bool noReadRight;    // the system refuses to open it for reading
  bool namesReason;    // the box's second line names the file and the missing right
  const char16_t* said;
};

const RefusedCase kCases[] = {
    {"WorkbookDropped", Road::kDrop, "売上.xlsx", false, false, kNotCsv},
    {"OldWorkbookDropped", Road::kDrop, "売上.xls", false, false, kNotCsv},
    {"FolderDropped", Road::kDrop, "月次/", false, false, kNotCsv},
    {"TextFileDropped", Road::kDrop, "memo.txt", false, false, kNotCsv},
    {"FileWithoutTheRightToReadDropped", Road::kDrop, "売上.csv", true, true, kNoAccess},
    {"FileWithoutTheRightToReadChosen", Road::kChooser, "売上.csv", true, true, kNoAccess},
};

class RefusedInput : public ::testing::TestWithParam<RefusedCase> {
 protected:
  void TearDown() override { SetFileFaultHook(nullptr); }
  testsupport::TempDir dir;
  RecordingUiHooks hooks;
  // Boxes are checked against the script; a dialog of a job started after
  // all fails the test instead of waiting.
  ScriptedModalDriver modal;
  CTabroClientDlg dlg;
};

TEST_P(RefusedInput, OneBoxSaysWhyAndTheInputInHandStays) {
  const RefusedCase& c = GetParam();
  const std::string name = c.input;
  fs::path input = dir / name;
  if (name.back() == '/') {
    input = dir / name.substr(0, name.size() - 1);
    fs::create_directory(input);
  } else {
    dir.Write(name, "品名,数量\r\nりんご,3\r\n");
  }
  if (c.noReadRight) {
    SetFileFaultHook([&](FileOp op, const fs::path& path) { return op == FileOp::kOpenRead && path == input ? EACCES : 0; });
  }
  CString said(c.said);
  if (c.namesReason) said += u"\n[" + FromFsPath(input) + u"] このファイルを読み取る権限がありません。";
  dlg.m_InputPath = u"/前の入力/在庫.csv";
  if (c.road == Road::kDrop) {
    modal.QueueBox(IDOK, said);
    dlg.OnDropFiles({FromFsPath(input)});
  } else {
    modal.QueueFile(FromFsPath(input));
    modal.QueueBox(IDOK, said);
    dlg.OnSelectFile();
  }
  EXPECT_EQ(modal.Messages(), std::vector<CString>{said});
  EXPECT_EQ(dlg.m_InputPath, CString(u"/前の入力/在庫.csv"));
  EXPECT_FALSE(dlg.m_InputBusy);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
