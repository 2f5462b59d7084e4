#pragma once
// Counting the members of an enumeration, so that tables of its members can be
// asserted against the count. The predicate is a switch that lists every
// enumerator and has no default: a new enumerator stops the build there
// (-Werror=switch) until it is listed, and from then on it is counted.

#include <cstdint>

// How many of the numbers 0 to end - 1 name a member by isMember.
template <typename Enum>
constexpr int CountEnumerators(bool (*isMember)(Enum), int32_t end) {
  int count = 0;
  for (int32_t n = 0; n < end; ++n) count += isMember(static_cast<Enum>(n)) ? 1 : 0;
  return count;
}
