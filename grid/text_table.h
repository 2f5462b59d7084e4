#pragma once
// The distinct texts met, up to a bound: open addressing with linear probing
// over a power-of-two number of slots, doubled once more than three quarters
// full. A slot holds the text's address, hash and length, so a text met in the
// same buffer (the loader shares repeated texts) is known without reading it and
// another is read only when hash and length agree. The table owns neither the
// texts, which must outlive it, nor its slots: its user lends zeroed slots,
// MostSlots(limit) of them, so that tables run one after another in the same
// memory take no fresh pages.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/text_hash.h"

struct NoTextValue {};

// Value: what the user keeps with each text (nothing, or say its number).
template <class Value = NoTextValue>
class TextTable {
 public:
  struct Slot {
    const char16_t* text;  // null: free
    uint32_t hash;
    int32_t length;
    [[no_unique_address]] Value value;
  };

  // The slots to lend for `limit` texts: limit + 1 of them fill at most three
  // quarters.
  static size_t MostSlots(int limit) {
    size_t n = 8;
    while (4 * (static_cast<size_t>(limit) + 1) > 3 * n) n *= 2;
    return n;
  }

  // Starts empty on `slots`, zeroed, at least MostSlots(limit) of them.
  void Start(int limit, Slot* slots) {
    m_Limit = limit;
    m_Count = 0;
    m_Size = 8;
    m_Slots = slots;
  }
  // The slot that holds the text (`length` units, hash HashText of them), or the
  // free slot where it belongs.
  Slot& Probe(const char16_t* units, int length, uint32_t hash) {
    const size_t mask = m_Size - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = m_Slots[i];
      if (slot.text == nullptr) return slot;
      if (slot.hash == hash && slot.length == length &&
          (slot.text == units || SameText(slot.text, units, static_cast<size_t>(length)))) {
        return slot;
      }
    }
  }
  // Whether `limit` texts are held: a new one does not go in.
  bool Full() const { return m_Count >= m_Limit; }
  // Puts the text in the free slot Probe gave for it, unless Full(); the slot may
  // move.
  void Put(Slot& slot, const char16_t* units, int length, uint32_t hash, Value value = {}) {
    assert(!Full() && slot.text == nullptr);
    slot = Slot{units, hash, length, value};
    if (4 * static_cast<size_t>(++m_Count) > 3 * m_Size) Grow();
  }
  int Count() const { return m_Count; }
  // Slots used, to be zeroed before the memory is lent again.
  size_t Used() const { return m_Size; }

 private:
  void Grow() {
    const size_t old = m_Size;
    m_Old.assign(m_Slots, m_Slots + old);
    m_Size *= 2;
    std::memset(static_cast<void*>(m_Slots), 0, old * sizeof(Slot));
    const size_t mask = m_Size - 1;
    for (const Slot& slot : m_Old) {
      if (slot.text == nullptr) continue;
      size_t i = slot.hash & mask;
      while (m_Slots[i].text != nullptr) i = (i + 1) & mask;
      m_Slots[i] = slot;
    }
  }

  int m_Limit = 0;
  int m_Count = 0;
  size_t m_Size = 8;
  Slot* m_Slots = nullptr;
  std::vector<Slot> m_Old;  // the slots being moved as the table doubles
};
