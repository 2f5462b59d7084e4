#pragma once
// Loading one CSV or TSV file into the data grid of a grid set.

#include "grid/grid_set.h"
#include "platform/cstring.h"
#include "platform/paths.h"

// What an unattended load asks of its input. A file that is gone, or that a
// writer still holds, shows no message: the load fails and says why here. Any
// other message of a guarded load is a box that waits for nobody.
// The box's last line for a watched file that is refused.
inline constexpr char16_t kWatchKeptLine[] = u"このファイルは送信せず監視フォルダに残しました。";
// A file that cannot be opened, by its shown name.
inline constexpr char16_t kNoSuchFileMessage[] = u"[%s] 該当のファイルはありません";

struct CsvLoadGuard {
  WriterCheck heldForWriting;  // asked on the opened file
  enum class Stop { kNone, kGone, kHeld };
  Stop stop = Stop::kNone;
  CString refused;  // the message of a refused file, for the watch folder's log and box
};

// Reads the CSV or TSV file at path (TSV when its own extension is ".tsv" or
// ".TSV") into set.m_DataGrid, fills the counts and per-row tables, empties the
// edit counts and saves the backup set. Returns whether the data is in place:
// false when the file cannot be opened, has more than 30002 lines (the first 30002 stay
// loaded), or is refused: a line with more than 256 fields, a field longer than
// 10000 characters, a line longer than the stream allows or a failed read refuses
// the whole file with a message naming the file and the line, and nothing stays
// loaded. Messages go through the UI hooks. set.m_DecodeErrors says whether a
// loaded file had bytes its code could not read (shown as U+FFFD or blanks), and
// set.m_SourceIdentity which file was read. refuseLinks: a link at path is not
// followed but refused as a file that cannot be opened. An empty file gets a
// message of its own. guard: see CsvLoadGuard; with one, no box is shown: the
// message is left in guard->refused for the caller to tell.
bool LoadCsvFile(CGridSet& set, const CString& path, bool refuseLinks = false, CsvLoadGuard* guard = nullptr);
