#pragma once
// Memory for big tables that are filled once and then only read, such as the
// segmenter's dictionaries. It is taken from the system in huge pages where
// the system offers them, so that filling it costs a few page faults rather
// than one for every 4 KiB. The memory starts zeroed.

#include <cstddef>

class CLargeBlock {
 public:
  CLargeBlock() = default;
  ~CLargeBlock();
  CLargeBlock(const CLargeBlock&) = delete;
  CLargeBlock& operator=(const CLargeBlock&) = delete;

  // Replaces the content by `nBytes` zeroed bytes. Returns false, leaving the
  // block empty, when the system gives no memory.
  bool Allocate(size_t nBytes);

  // Gives the memory back; afterwards the block is empty. Harmless when empty.
  void Free();

  // The first byte (null while empty) and the number of bytes.
  char* Data() const { return m_pData; }
  size_t Size() const { return m_nSize; }

 private:
  void* m_pMapping = nullptr;  // what the system gave
  size_t m_nMapped = 0;
  char* m_pData = nullptr;     // its part aligned to a huge page
  size_t m_nSize = 0;
};
