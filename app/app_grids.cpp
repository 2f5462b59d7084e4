// The application object's grid operations: thin members over the grid engines.

#include "app/app_grids.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "app/tabro_client_app.h"
#include "grid/column_types.h"
#include "grid/csv_split.h"
#include "grid/grid_set.h"
#include "platform/paths.h"

void CTabroClientApp::CopyGridSet(int direction) {
  if (direction == 0) {
    SaveGridBackup(*this);
  } else if (direction == 1) {
    RestoreGridBackup(*this);
    ResetToolSettings(TOOL_RESET_NAME_LISTS);
  }
}

int CTabroClientApp::DetectColumnTypes(int source) { return ScanColumnTypes(*this, source); }

namespace {

CString WatchSubFolder() { return CString::Build(u"%s/Sub", theApp.m_WatchFolder); }

bool HeldForWriting(int fd) { return IsHeldForWriting(fd) == true; }

// Two reads of one name that met two files leave neither to be deleted.
void RememberWatchSubRead(const CString& path, const FileIdentity& file) {
  if (FolderOf(path) != WatchSubFolder()) return;
  const CString name = FileNameOf(path);
  auto& reads = theApp.m_WatchSubReads;
  const auto it = std::find_if(reads.begin(), reads.end(), [&](const auto& r) { return r.first == name; });
  if (it == reads.end()) {
    reads.emplace_back(name, file);
  } else if (it->second != file) {
    it->second = FileIdentity{};
  }
}

}  // namespace

CString GetAddCsvPath(int index) {
  if (index < 0 || index >= JOIN_MAX_ADDCSV) return CString();
  const CString& stored = theApp.m_JoinDef.AddCsvPath[index];
  if (theApp.m_InputKind != INPUT_WATCH_FOLDER) return stored;
  CString folder, name;
  if (!stored.IsEmpty()) SplitPath(folder, name, stored);
  return CString::Build(u"%s/%s", WatchSubFolder(), name);
}

AddCsvOpening AddCsvOpeningForInput() {
  AddCsvOpening opening;
  if (theApp.m_InputKind != INPUT_WATCH_FOLDER) return opening;
  // The files in "Sub" are deleted after the job: none is read half, nor
  // through a link.
  opening.refuseLinks = true;
  opening.heldForWriting = HeldForWriting;
  opening.opened = RememberWatchSubRead;
  return opening;
}

namespace {

// The watch folder's "Sub" opened as a folder, a link refused; -1 when it is
// not a real folder (errno ENOENT when it is missing).
int OpenWatchSub(const CString& watchFolder) {
  return ::open(ToFsPath(JoinPath(watchFolder, CString(u"Sub"))).c_str(),
                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

WatchSubFile CheckInSub(int sub, const CString& name) {
  if (name.IsEmpty() || name.Find(u'/') >= 0) return WatchSubFile::kMissing;
  struct stat st {};
  if (::fstatat(sub, ToFsPath(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return WatchSubFile::kMissing;
  return S_ISREG(st.st_mode) ? WatchSubFile::kUsable : WatchSubFile::kNotARegularFile;
}

}  // namespace

WatchSubFile CheckWatchSubFile(const CString& watchFolder, const CString& name) {
  const int sub = OpenWatchSub(watchFolder);
  if (sub < 0) return errno == ENOENT ? WatchSubFile::kMissing : WatchSubFile::kSubNotAFolder;
  const WatchSubFile state = CheckInSub(sub, name);
  ::close(sub);
  return state;
}

void RemoveWatchSubFile(const CString& watchFolder, const CString& name, const FileIdentity& file) {
  if (name.IsEmpty() || name.Find(u'/') >= 0) return;
  // Removed through the folder that was opened, so a link put in place of
  // "Sub" meanwhile leads nowhere.
  const int sub = OpenWatchSub(watchFolder);
  if (sub < 0) return;
  RemoveFileIfSameAt(sub, name, file, HeldForWriting);
  ::close(sub);
}
