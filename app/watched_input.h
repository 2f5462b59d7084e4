#pragma once
// The watched input: a file of the watch folder and the additional CSVs in its
// "Sub", from the scan that finds them to their deletion. The rule, as the
// watch folder's page of docs/ states it:
// - A watched input is a file the watch folder gave, whatever question it went
//   through since (IsWatchedInput: kinds 6 and 7). Its additional CSVs come
//   from "Sub", and the input and they get the same guards.
// - A writer holds a file while the read lease says so (the user's own files).
//   Where the lease cannot tell (another account's files), while inotify saw it
//   changed (or created, while it is empty) and not closed since; a rename into
//   the folder is the writer's "done", a link is not. Where inotify saw nothing
//   of it (older than the first watch, a network folder) until it stood still
//   kStillMs; where inotify lost sight (its queue overflowed, the watch was
//   armed again after a time without one, the name's writer was never seen:
//   a hard link, or an unnamed file given its name with linkat) and has not
//   seen it closed since, or is used up, until it stood still kLongStillMs.
//   A name whose writer was never seen waits no longer, unless it stays empty.
// - A scan takes a regular file (never a link) named *.csv or *.tsv that stood
//   still kStillMs, that no writer holds and that reads to its end. One whose
//   run failed waits until it changes.
// - The writer is asked again when a file is opened for reading (one that
//   changed since the scan counts as held) and right before its deletion. A
//   held file is given back untouched and waits as if it had just come.
// - A file is deleted only while its name denotes the very file read (device,
//   inode, size and time) and no writer holds it; of "Sub", only the files the
//   job read, through "Sub" as a real folder.
// - The file a job runs is the Run: its end deletes it (a saved document),
//   gives it back (not run, or held), or leaves it until it changes (failed);
//   one gone at its load is no job.
// - A scan claims the file it gives (watch_claim.h), so a second program on
//   the folder never sends it too; a file another program claimed is passed
//   over, a killed program's claim taken back.
// - A folder (or its "Sub") in which the program may not delete is served
//   nothing: found at the first scan, told once. A file whose document was
//   made but which could not be deleted is noted in the program's folder and
//   never sent again while it is the very file (device, inode, size, time).
// - The run's note, kept across a kill, may only ever lead to deleting the
//   watched input it names: a regular file of the watch folder reached without
//   a link, still the very file read. It is read only as a small regular file,
//   opened without following a link or waiting; anything else is ignored.
//
// Threads: Scan and TakeUnavailableNotice are the watch thread's (Scan asks
// WriterHolds there too); everything else, the Run included, belongs to the
// user-interface thread, where every job runs: the watch thread hands each
// taken file over and waits for its end. The lists of files seen, failed and
// read are under one lock, so a question of the user-interface thread may
// meet a scan; the watches are safe from any thread. Reset only once the
// watch thread has ended; the seams are set before it starts.

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/watch_claim.h"
#include "grid/csv_loader.h"
#include "grid/input_kind.h"
#include "platform/cstring.h"
#include "platform/folder_writer_watch.h"
#include "platform/paths.h"

// How an additional CSV stands in the watch folder's "Sub", nothing followed
// through a link: usable only when "Sub" is a real folder (not a link) and the
// file a regular file in it (not a link, a folder or a pipe).
enum class WatchSubFile { kUsable, kMissing, kSubNotAFolder, kNotARegularFile };
WatchSubFile CheckWatchSubFile(const CString& watchFolder, const CString& name);

// How a job's send ended, as its input's fate needs it.
enum class SendEnd {
  kNotSent,   // the job stopped before its send
  kSaved,     // the document was written and closed
  kNotSaved,  // sent, but no document was saved (failed, declined, in use)
};

// What the start made of the run's note a killed run left.
enum class RunNoteEnd {
  kNone,              // no note
  kDeleted,           // its document was in place: the input went (or had gone)
  kSentAgain,         // its document never came: the input stays, to be sent
  kNotANote,          // no small regular file reached without a link, or no note
                      // of this program: ignored
  kNotAWatchedInput,  // it names no regular file of the watch folder reached
                      // without a link: ignored
  kInputKept,         // its input changed since: it stays, to be sent as a new input
  kMadeKept,          // its input, the very file read, could not be deleted or a
                      // writer holds it: it stays, never sent again while unchanged
};
struct RunNoteSettled {
  RunNoteEnd end = RunNoteEnd::kNone;
  CString named;  // the note itself when it is no note, else the input it names
};

// What a watched file's run leaves of it at the job's end.
enum class WatchRunEnd {
  kDeleted,             // its document saved: the very file read went, with the
                        // "Sub" files the job read (one renamed over it since stays)
  kDeleteFailed,        // its document saved, but it could not be deleted: asked again
  kGivenBack,           // not run, or a writer held it or an additional CSV: it
                        // waits untouched as if it had just come
  kFailedUntilChanged,  // the job failed or was refused: it stays, not taken
                        // again until it changes
  kGone,                // it went before its load: no job (a Log.txt line)
};

class WatchedInput {
 public:
  // The watch folder's file one job runs, from its hand-over to the job's
  // end: what its load found, which file it read, how its send ended, and
  // what the end does to it. One at a time; the user-interface thread's.
  class Run {
   public:
    // The job begins on the file name of folder: the "Sub" reads of an earlier
    // job are forgotten.
    void Take(const CString& folder, const CString& name);
    bool IsTaken() const { return !m_Path.IsEmpty(); }
    const CString& Path() const { return m_Path; }
    // A guard for the input's load, asking this component of its writer; the
    // load's outcome is handed back with NoteLoad.
    CsvLoadGuard LoadGuard();
    void NoteLoad(CsvLoadGuard::Stop stop) { m_Load = stop; }
    // A writer held an additional CSV in "Sub": nothing was joined.
    void NoteSubHeld() { m_Load = CsvLoadGuard::Stop::kHeld; }
    CsvLoadGuard::Stop Load() const { return m_Load; }
    // The file the job read (the loader's identity of it), and how its send ended.
    void NoteRead(const FileIdentity& file) { m_Read = file; }
    void NoteSend(SendEnd send) { m_Send = send; }
    // The job's end: deletes the input (a saved document), gives it back or
    // marks it failed, and says which. Forgets the file unless its deletion
    // failed; a run never taken is given back.
    WatchRunEnd End();
    // Asks again for a deletion that failed: kDeleted or kDeleteFailed.
    // kDeleted when no deletion was due.
    WatchRunEnd Delete();
    // The job's document, written whole as file whole, is about to be put in
    // place: the input and it are noted durably (in the folder given to
    // SettleInterruptedRun), so that a run killed before the input's deletion
    // does not send it again. The note goes at the run's end.
    void NoteDocumentComing(const CString& document, const FileIdentity& whole);

   private:
    friend class WatchedInput;
    explicit Run(WatchedInput& owner) : m_Owner(owner) {}
    void Forget();
    void DropNote();

    WatchedInput& m_Owner;
    CString m_Folder, m_Name, m_Path;
    FileIdentity m_Read;
    CsvLoadGuard::Stop m_Load = CsvLoadGuard::Stop::kNone;
    SendEnd m_Send = SendEnd::kNotSent;
    bool m_Noted = false;
  };

  WatchedInput() : m_Run(*this) {}
  WatchedInput(const WatchedInput&) = delete;
  WatchedInput& operator=(const WatchedInput&) = delete;

  // The file the running or last job took.
  Run& Running() { return m_Run; }

  // Stillness asked of a file before a scan takes it, and of a file inotify saw
  // nothing of; in milliseconds.
  static constexpr long long kStillMs = 2000;
  // Stillness asked of another account's file while inotify cannot tell
  // (events lost, or inotify used up): far beyond any writer's pause.
  static constexpr long long kLongStillMs = 30000;

  enum class Place { kFolder, kSub };

  // The name in folder a scan may take now (the last TSV, else the last CSV),
  // claimed for this program; empty when none. Watches folder and its "Sub"
  // from the first scan on. Nothing while folder or "Sub" cannot be cleaned.
  CString Scan(const CString& folder);
  // True once, at the first scan that found inotify used up (the user is told
  // that writers of other accounts are waited for by stillness alone).
  bool TakeUnavailableNotice();
  // True once, at the first scan that found another program serving the folder
  // (a claim made while this one watched, or one that beat this program's).
  bool TakeOtherProgramNotice();
  // Where the program may not delete: the folder itself, or its "Sub".
  enum class NotCleanable { kNone, kFolder, kSub };
  // Once, what the scan that found the folder or its "Sub" not cleanable found.
  NotCleanable TakeNotCleanableNotice();
  // Whether the program may create and delete a file of its own in folder, as
  // it must delete its inputs there (a sticky folder not its own counts as no).
  static bool MayCleanIn(const CString& folder);
  // The claim of the file the scan gave.
  WatchClaim& Claim() { return m_Claim; }

  // Whether a writer holds the file name of place, open read-only as fd.
  bool WriterHolds(Place place, const CString& name, int fd);
  // The same as the check a read or a deletion asks on the opened file.
  WriterCheck WriterCheckFor(Place place, const CString& name);

  // A watched input held by a writer at its load: it waits as if it had just come.
  void GiveBack(const CString& name);
  // A watched input whose run failed: not taken again until it changes.
  void MarkFailed(const CString& name);
  bool WaitsUntilChanged(const CString& name);

  // An additional CSV read from "Sub" (path) as the file it was; two reads of
  // one name that met two files leave neither to be deleted.
  void RememberSubRead(const CString& path, const FileIdentity& file);
  // Removes the input at path while it is the very file id and no writer holds
  // it (the lease alone for an input that was not watched).
  RemoveOutcome RemoveInput(const CString& path, const FileIdentity& id, bool watched);
  // Removes the additional CSVs the job read from the watch folder's "Sub", each
  // only while it is the very file read and no writer holds it, and forgets them.
  void RemoveSubReads(const CString& watchFolder);
  // Forgets the additional CSVs read without removing them.
  void ForgetSubReads();
  std::vector<std::pair<CString, FileIdentity>> SubReads();

  // At start, before the first scan, with the folder for the run's note and
  // the watch folder: an input whose document a run put in place but which
  // that run, killed, did not delete is deleted now as it would have been
  // (a regular file of watchFolder, reached without a link, while it is the
  // very file read and no writer holds it). The note goes whatever it held;
  // an input not deleted is sent as usual.
  RunNoteSettled SettleInterruptedRun(const CString& noteFolder, const CString& watchFolder);

  // Forgets every file seen, ends the watches and clears the seams.
  void Reset();

  // Seams: a steady clock in milliseconds, the read lease (a test stands in for
  // another account's file, of which the lease cannot tell), and the watches.
  std::function<long long()> m_Now;
  std::function<std::optional<bool>(int fd)> m_Lease;
  FolderWriterWatch& WritersOf(Place place) { return place == Place::kSub ? m_SubWriters : m_Writers; }

 private:
  struct Stamp {
    FileIdentity file;
    long long since = 0;  // when this state was first seen
  };
  using Stamps = std::vector<std::pair<CString, Stamp>>;

  long long Now();
  void NoteMade(const CString& path, const FileIdentity& file);
  void ForgetMade(const CString& path);
  bool IsMade(const CString& path, const FileIdentity& file);
  void LoadMade();
  void SaveMade();
  bool FolderServed(const CString& folder);
  static RunNoteEnd SettleNotedInput(const CString& input, const FileIdentity& read, const CString& watchFolder,
                                     const CString& document, const FileIdentity& whole);
  static Stamps Listed(const CString& folder, bool sub, const Stamps& before, long long now,
                       Stamps* claims = nullptr, const Stamps& claimsBefore = {});
  bool StoodStill(Place place, const CString& name, int fd, long long ms);

  std::mutex m_Lock;  // guards the lists below
  Stamps m_Seen, m_SubSeen, m_Failed;
  std::vector<std::pair<CString, FileIdentity>> m_SubReads;
  FolderWriterWatch m_Writers, m_SubWriters;
  bool m_UnavailableTold = false;
  CString m_NotePath;  // the run's note; empty: none is written
  // The claims beside the inputs, by the claim's name, as the last scan saw them.
  Stamps m_Claims;
  bool m_ClaimsListed = false, m_OtherProgramSeen = false, m_OtherProgramTold = false;
  // Whether the folder (m_CleanableFolder) and its "Sub" may be cleaned:
  // unknown until first found.
  CString m_CleanableFolder;
  std::optional<bool> m_FolderCleanable, m_SubCleanable;
  bool m_NotCleanableTold = false;
  // Inputs whose document was made but which stayed, by path: never sent again
  // while they are the very file.
  std::vector<std::pair<CString, FileIdentity>> m_Made;
  CString m_MadePath;
  WatchClaim m_Claim;
  Run m_Run;
};
