#include "CompoundFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "LittleEndian.h"

namespace compound_file {

namespace {

using little_endian::Put16;
using little_endian::Put32;
using little_endian::Put8;

constexpr size_t kSectorSize = 512;
constexpr uint32_t kEntriesPerSector = kSectorSize / 4;
// Sector numbers of the allocation table with a meaning of their own.
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// The header lists the first 109 allocation-table sectors itself; each
// further list sector holds 127 and the number of the next list sector.
constexpr uint32_t kHeaderFatSlots = 109;
constexpr uint32_t kDifatSlotsPerSector = kEntriesPerSector - 1;

// Where everything lies: first the allocation table, then its extra list
// sectors, then the directory, then the stream.
struct Layout {
  uint32_t nStreamSectors = 0;
  uint32_t nFatSectors = 0;
  uint32_t nDifatSectors = 0;
  uint32_t DirectorySector() const { return nFatSectors + nDifatSectors; }
  uint32_t StreamSector() const { return DirectorySector() + 1; }
  uint32_t TotalSectors() const { return StreamSector() + nStreamSectors; }
};

uint32_t CeilDiv(size_t value, size_t divisor) { return static_cast<uint32_t>((value + divisor - 1) / divisor); }

// The smallest allocation table that also covers its own sectors.
Layout PlanLayout(size_t streamSize) {
  Layout layout;
  layout.nStreamSectors = CeilDiv(streamSize, kSectorSize);
  layout.nFatSectors = 1;
  for (;;) {
    layout.nDifatSectors =
        layout.nFatSectors > kHeaderFatSlots ? CeilDiv(layout.nFatSectors - kHeaderFatSlots, kDifatSlotsPerSector) : 0;
    if (size_t(layout.nFatSectors) * kEntriesPerSector >= layout.TotalSectors()) return layout;
    ++layout.nFatSectors;
  }
}

std::vector<uint32_t> AllocationTable(const Layout& layout) {
  std::vector<uint32_t> table(size_t(layout.nFatSectors) * kEntriesPerSector, kFreeSector);
  for (uint32_t i = 0; i < layout.nFatSectors; ++i) table[i] = kFatSector;
  for (uint32_t i = 0; i < layout.nDifatSectors; ++i) table[layout.nFatSectors + i] = kDifatSector;
  table[layout.DirectorySector()] = kEndOfChain;
  const uint32_t first = layout.StreamSector();
  for (uint32_t i = 0; i < layout.nStreamSectors; ++i)
    table[first + i] = i + 1 < layout.nStreamSectors ? first + i + 1 : kEndOfChain;
  return table;
}

void PutHeader(std::string& out, const Layout& layout) {
  out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);  // signature
  out.append(16, '\0');                                // class id
  Put16(out, 0x003E);                                  // minor version
  Put16(out, 0x0003);                                  // major version 3
  Put16(out, 0xFFFE);                                  // little-endian byte order mark
  Put16(out, 9);                                       // sectors of 2^9 bytes
  Put16(out, 6);                                       // mini sectors of 2^6 bytes
  out.append(6, '\0');
  Put32(out, 0);  // directory sector count (always 0 in version 3)
  Put32(out, layout.nFatSectors);
  Put32(out, layout.DirectorySector());
  Put32(out, 0);  // transaction signature
  Put32(out, kMiniStreamCutoff);
  Put32(out, kEndOfChain);  // no mini allocation table
  Put32(out, 0);
  Put32(out, layout.nDifatSectors ? layout.nFatSectors : kEndOfChain);
  Put32(out, layout.nDifatSectors);
  for (uint32_t i = 0; i < kHeaderFatSlots; ++i) Put32(out, i < layout.nFatSectors ? i : kFreeSector);
}

void PutDifatSectors(std::string& out, const Layout& layout) {
  uint32_t nextFat = kHeaderFatSlots;
  for (uint32_t d = 0; d < layout.nDifatSectors; ++d) {
    for (uint32_t slot = 0; slot < kDifatSlotsPerSector; ++slot, ++nextFat)
      Put32(out, nextFat < layout.nFatSectors ? nextFat : kFreeSector);
    Put32(out, d + 1 < layout.nDifatSectors ? layout.nFatSectors + d + 1 : kEndOfChain);
  }
}

// One 128-byte directory entry.
void PutEntry(std::string& out, const std::string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  const size_t begin = out.size();
  for (char c : name) Put16(out, static_cast<unsigned char>(c));
  out.resize(begin + 64, '\0');
  Put16(out, name.empty() ? 0 : static_cast<uint32_t>(2 * (name.size() + 1)));
  Put8(out, type);
  Put8(out, type == 0 ? 0 : 1);  // black in the red-black tree of names
  Put32(out, kNoStream);         // left sibling
  Put32(out, kNoStream);         // right sibling
  Put32(out, child);
  out.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and change times
  Put32(out, start);
  Put32(out, size);
  Put32(out, 0);  // high half of the size
}

void PutDirectory(std::string& out, const std::string& name, const Layout& layout, size_t streamSize) {
  PutEntry(out, "Root Entry", 5, 1, kEndOfChain, 0);
  PutEntry(out, name, 2, kNoStream, layout.StreamSector(), static_cast<uint32_t>(streamSize));
  PutEntry(out, "", 0, kNoStream, 0, 0);
  PutEntry(out, "", 0, kNoStream, 0, 0);
}

}  // namespace

std::string Bytes(const std::string& name, std::string stream) {
  if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
  const Layout layout = PlanLayout(stream.size());
  std::string out;
  out.reserve(kSectorSize * (size_t(layout.TotalSectors()) + 1));
  PutHeader(out, layout);
  out.resize(kSectorSize, '\0');
  for (uint32_t entry : AllocationTable(layout)) Put32(out, entry);
  PutDifatSectors(out, layout);
  PutDirectory(out, name, layout, stream.size());
  out += stream;
  out.resize(kSectorSize * (size_t(layout.TotalSectors()) + 1), '\0');
  return out;
}

}  // namespace compound_file
