/*
 * Keeps one waiting file and its retry time: NotTaken stores it with a growing wait, Next then
 * holds back the folder's scan until the wait is over, and Clear restarts the waits.
 */
#include "app/outage_retry.h"

#include <algorithm>
#include <chrono>

long long OutageRetry::Now() const {
  if (m_Now) return m_Now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool OutageRetry::Due() const { return Holds() && Now() >= m_DueAt; }

CString OutageRetry::Next(const CString& scanned) const {
  if (!Holds()) return scanned;
  return Due() ? m_Name : CString();
}

int OutageRetry::NotTaken(const CString& name) {
  // Tries past the table repeat its last wait: tries 0 gives 30 seconds, tries 7 gives 600.
  const int wait = kWaitSeconds[std::min(m_Tries, std::size(kWaitSeconds) - 1)];
  ++m_Tries;
  m_Name = name;
  m_DueAt = Now() + wait * 1000LL;
  return wait;
}

void OutageRetry::Clear() {
  m_Name.Empty();
  m_Tries = 0;
  m_DueAt = 0;
}
