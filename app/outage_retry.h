#pragma once
// A watched file the document service did not take, and when it goes again.
// While the service is not there, the file waits at the head of the folder
// and the files after it wait behind it, so that an outage sends one request
// at a time, not one for each file; the file is tried again by itself, first
// after kWaitSeconds[0] and then at growing waits up to the last, until the
// service takes or answers it. Then the folder goes on in its order.
//
// Threads: the watch thread's; the user-interface thread's while the watch
// thread waits for the job it handed over.

#include <functional>

#include "platform/cstring.h"

class OutageRetry {
 public:
  // The waits before each try, in seconds; the last repeats.
  static constexpr int kWaitSeconds[] = {30, 60, 120, 240, 480, 600};
  static_assert(std::size(kWaitSeconds) == 6);

  // A file waits for its next try: no other file is taken meanwhile.
  bool Holds() const { return !m_Name.IsEmpty(); }
  // The file that waits (a name in the watch folder); empty when none.
  const CString& Name() const { return m_Name; }
  // Its wait is over: it is the one to take now.
  bool Due() const;
  // The file to take now, of the one the folder's scan found: the waiting
  // file once its wait is over, none while it waits, else the scan's.
  CString Next(const CString& scanned) const;
  // The service did not take name: it waits for its next try. Returns the
  // wait in seconds; the waits grow while the service stays away.
  int NotTaken(const CString& name);
  // Nothing waits any more (the service answered, or the file went or was
  // given back); the next outage starts again from the first wait.
  void Clear();

  // Seam: a steady clock in milliseconds.
  std::function<long long()> m_Now;

 private:
  long long Now() const;
  CString m_Name;
  size_t m_Tries = 0;     // tries the service did not take, in a row
  long long m_DueAt = 0;  // when the waiting file goes again
};
