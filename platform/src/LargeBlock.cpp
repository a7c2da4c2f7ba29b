#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// The size of a transparent huge page on x86-64 and most other systems.
constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

CLargeBlock::~CLargeBlock() { Free(); }

// Blocks from a few hundred KiB on are mapped with room to align them to a
// huge page and marked for huge pages: clearing one huge page costs less than
// the faults of the 4 KiB pages it replaces. The mark is only advice, so a
// system without huge pages still gives ordinary ones.
bool CLargeBlock::Allocate(size_t nBytes) {
  Free();
  if (nBytes == 0) return true;
  const bool bHuge = nBytes >= kHugePage / 8;
  const size_t rounded = (nBytes + kHugePage - 1) & ~(kHugePage - 1);
  const size_t mapped = bHuge ? rounded + kHugePage : nBytes;
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return false;
  char* data = static_cast<char*>(mapping);
  if (bHuge) {
    data = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1));
    madvise(data, rounded, MADV_HUGEPAGE);
  }
  m_pMapping = mapping;
  m_nMapped = mapped;
  m_pData = data;
  m_nSize = nBytes;
  return true;
}

void CLargeBlock::Free() {
  if (m_pMapping != nullptr) munmap(m_pMapping, m_nMapped);
  m_pMapping = nullptr;
  m_nMapped = 0;
  m_pData = nullptr;
  m_nSize = 0;
}
