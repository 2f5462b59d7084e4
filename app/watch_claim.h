#pragma once
// The claim on a watched input, so that two programs watching one folder (two
// accounts on one machine, or two machines on a shared folder, each with its
// own program folder) never both send a file:
// - A program claims an input before it reads it by creating the file
//   ".NAME.tabroconnect-claim" beside it, exclusively (O_EXCL, which holds
//   between processes and, on a shared folder, between machines). Whoever
//   creates it sends the input; every other program leaves the input alone
//   while the claim stands. A claim is no input of any scan.
// - The holder touches its claim every kRefreshMs while it holds it, and
//   removes it at the run's end (only while it is still its own).
// - A claim seen unchanged for kStaleMs, by the observer's own clock (the
//   machines' clocks need not agree), is a killed program's: it is taken back
//   (moved aside, checked to be the very claim judged, removed) and claimed
//   anew, so nothing is lost. One whose input has gone is removed.
//
// Threads: one holder at a time; Take and Release may come from different
// threads as long as they do not meet (the watch thread claims, the
// user-interface thread's run releases). The refresh runs on a thread of its own.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/cstring.h"
#include "platform/paths.h"

class WatchClaim {
 public:
  static constexpr long long kRefreshMs = 10000;
  static constexpr long long kStaleMs = 60000;

  WatchClaim() = default;
  ~WatchClaim();
  WatchClaim(const WatchClaim&) = delete;
  WatchClaim& operator=(const WatchClaim&) = delete;

  // The name of the claim on the input named name (a long name's is made of
  // a hash of it, so that every claim's name fits the folder), and whether a
  // name is a claim's.
  static CString ClaimNameOf(const CString& name);
  static bool IsClaimName(const CString& name);

  enum class Outcome {
    kTaken,     // the claim is this program's now
    kHeld,      // another program holds it
    kFailed,    // no claim can be made in the folder (no right to write there)
    kMade,      // a killed program's claim, taken back, says that the input's
                // document was made: the input is not to be sent but deleted
  };
  // Claims the input name of folder, now the file input. stale: the identity
  // of a claim found there that was judged a killed program's, to be taken
  // back; unknown when none was judged so. Releases a claim held before.
  Outcome Take(const CString& folder, const CString& name, const FileIdentity& stale, const FileIdentity& input);
  // The input's document is in place: the claim says so, so that a program
  // that takes it back after a kill deletes the input rather than send it.
  void MarkMade(const FileIdentity& input);
  // Whether the claim taken is still this program's (not taken back by
  // another program meanwhile).
  bool StillHeld() const;
  bool IsHeld() const { return m_Fd >= 0; }
  const CString& Name() const { return m_Name; }
  // Lets the claim go: removed while it is still this program's.
  void Release();
  // Forgets the claim as a killed program would: its file stays (tests).
  void Abandon();

  // Removes a killed program's claim of identity stale in folder, whose input
  // has gone; false when it changed meanwhile.
  static bool RemoveStale(const CString& folder, const CString& claimName, const FileIdentity& stale);

 private:
  void StopRefresh();

  CString m_Folder, m_Name;
  int m_Fd = -1;
  std::mutex m_Lock;
  std::condition_variable m_Wake;
  bool m_Stop = false;
  std::thread m_Refresh;
};
