// The application object's grid operations: thin members over the grid engines.

#include "app/app_grids.h"

#include <algorithm>

#include "app/tabro_client_app.h"
#include "grid/column_types.h"
#include "grid/csv_split.h"
#include "grid/grid_set.h"
#include "platform/paths.h"

// Direction 0 saves a backup of the grids; direction 1 restores that backup and then calls
// ResetToolSettings with TOOL_RESET_NAME_LISTS; any other value does nothing.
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

}  // namespace

// Only index 0 to JOIN_MAX_ADDCSV-1 is served. For a watched input only the stored path's file
// name is kept: stored "/a/b/x.csv" with watch folder "/w" gives "/w/Sub/x.csv".
CString GetAddCsvPath(int index) {
  if (index < 0 || index >= JOIN_MAX_ADDCSV) return CString();
  const CString& stored = theApp.m_JoinDef.AddCsvPath[index];
  if (!IsWatchedInput(theApp.m_InputKind)) return stored;
  CString folder, name;
  if (!stored.IsEmpty()) SplitPath(folder, name, stored);
  return CString::Build(u"%s/%s", WatchSubFolder(), name);
}

AddCsvOpening AddCsvOpeningForInput() {
  AddCsvOpening opening;
  if (!IsWatchedInput(theApp.m_InputKind)) return opening;
  // The files in "Sub" are deleted after the job: none is read half, nor
  // through a link.
  opening.refuseLinks = true;
  // A path outside Sub is judged by its descriptor alone; a path inside Sub is judged by the
  // watched input.
  opening.heldForWriting = [](const CString& path, int fd) {
    if (FolderOf(path) != WatchSubFolder()) return IsHeldForWriting(fd) == true;
    return theApp.m_WatchedInput.WriterHolds(WatchedInput::Place::kSub, FileNameOf(path), fd);
  };
  // Only files opened inside Sub are recorded, with their identity.
  opening.opened = [](const CString& path, const FileIdentity& file) {
    if (FolderOf(path) == WatchSubFolder()) theApp.m_WatchedInput.RememberSubRead(path, file);
  };
  return opening;
}
