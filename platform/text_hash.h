#pragma once
// The one hash of a text for the tables that ask "have I met this text" (the
// loader's shared cells, the distinct values of a column), and the comparison
// they make when two hashes agree. A cell's text is a few code units, so both
// take four units at a time and stay inline: a call to the library costs more
// than the work.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Every bit depends on every unit and on the length, so a table may take its
// place from the low bits and check the others.
inline uint32_t HashText(const char16_t* units, size_t length) noexcept {
  uint64_t h = static_cast<uint64_t>(length) * 0x9E3779B97F4A7C15ull;
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    uint64_t word;
    std::memcpy(&word, units + i, sizeof word);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  uint64_t rest = 0;
  for (; i < length; ++i) rest = (rest << 16) | units[i];
  h = (h ^ rest) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(h >> 32);
}

inline uint32_t HashText(std::u16string_view text) noexcept { return HashText(text.data(), text.size()); }

// Whether the texts at a and b, both `length` units long, are the same.
inline bool SameText(const char16_t* a, const char16_t* b, size_t length) noexcept {
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  for (; i < length; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}
