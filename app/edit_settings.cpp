// The application's data-edit settings file: loading, saving, the two text
// snapshots and the change test.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/tabro_client_app.h"
#include "edittools/chain/edit_settings_path.h"
#include "edittools/chain/tool_order_text.h"
#include "platform/paths.h"

namespace {

// Routes the engine's pieces through the application's line router.
class AppLineSink : public CSettingsLineSink {
 public:
  explicit AppLineSink(CCsvTextFile& file) : file_(file) {}
  void WriteSettingsLine(const CString& piece) override { theApp.WriteSettingsLine(file_, piece); }
  bool KeepsHeadings() const override { return theApp.m_ToolTextSlot == 0; }

 private:
  CCsvTextFile& file_;
};

// The job's file; an empty output name names the base name's own file.
CString JobSettingsPath(const CString& baseName, const CString& outputName) {
  return EditSettingsFilePath(theApp.m_ProgramFolder, baseName,
                              outputName.IsEmpty() ? baseName : outputName);
}

bool FileExists(const CString& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ToFsPath(path), ec);
}

bool IsEmptyFile(const CString& path) {
  std::error_code ec;
  return std::filesystem::file_size(ToFsPath(path), ec) == 0 && !ec;
}

}  // namespace

EditSettingsRecords CTabroClientApp::EditRecords() {
  return EditSettingsRecords{m_ToolOrder, m_PivotSetting, m_JoinDef,
                             m_FilterConds, m_SortSetting, m_MacroSetting};
}

void CTabroClientApp::LoadEditSettings(CString baseName, CString outputName) {
  m_ToolTextSlot = 0;
  m_ToolTextLines[2].clear();
  m_EditSettingsMissing.Empty();
  m_EditSettingsNotRead.Empty();
  if (outputName.Find(u'*') >= 0) return;
  const CString path = JobSettingsPath(baseName, outputName);
  // Read again: what the file holds now decides whether it may be written
  // (the user may have mended it while the program ran).
  if (path == m_UnreadableEditSettings) m_UnreadableEditSettings.Empty();
  // A job whose list names tools runs without them only by mistake.
  const std::u16string_view order = m_LastToolText.View();
  bool namesTools = false;
  for (size_t at = 0; at + 1 < order.size() && !namesTools; at += 6) {
    namesTools = order.substr(at, 2) != std::u16string_view(u"00");
  }
  if (!FileExists(path)) {
    if (namesTools) m_EditSettingsMissing = path;
    return;
  }
  // An empty file reads as no settings; any other failure keeps the file from
  // being written over with settings it never gave.
  if (!ReadEditSettingsFile(path, EditRecords()) && !IsEmptyFile(path)) {
    m_UnreadableEditSettings = path;
    if (namesTools) m_EditSettingsNotRead = path;
  }
  SaveEditSettings(baseName, outputName, SETTINGSMODE_SNAPSHOT1);
  m_ToolTextSlot = 0;
}

void CTabroClientApp::SaveEditSettings(CString baseName, CString outputName, int mode) {
  std::error_code ec;
  std::filesystem::create_directories(ToFsPath(EditSettingsFolder(m_ProgramFolder)), ec);
  CCsvTextFile file;
  if (mode == SETTINGSMODE_FILE) {
    const CString path = JobSettingsPath(baseName, outputName);
    if (path == m_UnreadableEditSettings) return;
    if (!file.Open(path, u"w", CCsvTextFile::CODETYPE_UTF8)) return;
  } else if (mode == SETTINGSMODE_SNAPSHOT1 || mode == SETTINGSMODE_SNAPSHOT2) {
    m_ToolTextLines[mode - 1].clear();
  } else {
    return;
  }
  m_ToolTextSlot = mode;
  AppLineSink sink(file);
  WriteEditSettings(sink, EditRecords());
  if (mode == SETTINGSMODE_FILE) file.Close();
  m_ToolTextSlot = 0;
}

void CTabroClientApp::WriteSettingsLine(CCsvTextFile& file, const CString& piece) {
  if (m_ToolTextSlot == 0) {
    file.WriteLine(piece);
  } else if (m_ToolTextSlot >= 1 && m_ToolTextSlot <= 3) {
    m_ToolTextLines[m_ToolTextSlot - 1].push_back(piece);
  }
}

CString CTabroClientApp::FormatToolOrder() { return ::FormatToolOrder(m_ToolOrder); }

namespace {

// A settings line as the user set it: an additional CSV's line count is what
// the file had when it was read, not a setting, so it is left out; so are the
// join editor's list rectangles, where it drew its lists for the CSVs' widths
// (it never places them by what was stored).
CString AsSet(const CString& line) {
  const std::u16string_view v = line.View();
  if (v.starts_with(u"ListPosition=")) return CString();
  if (!v.starts_with(u"AddCsv=")) return line;
  size_t comma = 0;
  for (int i = 0; i < 2 && comma != std::u16string_view::npos; ++i) comma = v.find(u',', comma + 1);
  if (comma == std::u16string_view::npos) return line;
  const size_t end = v.find(u',', comma + 1);
  if (end == std::u16string_view::npos) return line;
  return CString(v.substr(0, comma + 1)) + CString(v.substr(end));
}

// The snapshot's pieces joined into lines, each as the user set it.
std::vector<CString> LinesAsSet(const std::vector<CString>& pieces) {
  std::vector<CString> lines(1);
  for (const CString& piece : pieces) {
    for (const char16_t c : piece.View()) {
      lines.back() += c;
      if (c == u'\n') lines.emplace_back();
    }
  }
  for (CString& line : lines) line = AsSet(line);
  return lines;
}

bool SameSettings(const std::vector<CString>& a, const std::vector<CString>& b) {
  return LinesAsSet(a) == LinesAsSet(b);
}

}  // namespace

int CTabroClientApp::IsEditSettingsChanged() {
  SaveEditSettings(CString(), CString(), SETTINGSMODE_SNAPSHOT2);
  // A job merely placed on moved columns is the job as it was.
  const bool asPlaced = !m_ToolTextLines[2].empty() && SameSettings(m_ToolTextLines[2], m_ToolTextLines[1]);
  const int changed = SameSettings(m_ToolTextLines[0], m_ToolTextLines[1]) || asPlaced ? 0 : 1;
  for (std::vector<CString>& lines : m_ToolTextLines) lines.clear();
  return changed;
}

void CTabroClientApp::TakePlacedSettingsSnapshot(const EditSettingsRecords* placed) {
  m_ToolTextLines[2].clear();
  if (placed == nullptr) return;
  CCsvTextFile unused;
  AppLineSink sink(unused);
  m_ToolTextSlot = 3;
  WriteEditSettings(sink, *placed);
  m_ToolTextSlot = 0;
}

