#include "platform/XlsWorkbook.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <string_view>

#include "CompoundFile.h"
#include "LittleEndian.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

namespace xls {

namespace {

using little_endian::Put16;
using little_endian::Put32;
using little_endian::Put8;

// Record types of the BIFF8 subset written here.
enum : uint16_t {
  kBof = 0x0809,
  kCodePage = 0x0042,
  kWindow1 = 0x003D,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kDimensions = 0x0200,
  kLabelSst = 0x00FD,
  kWindow2 = 0x023E,
  kEof = 0x000A,
};

// A record holds at most this many bytes after its 4-byte header; a longer
// string table goes on in CONTINUE records.
constexpr size_t kMaxRecordData = 8224;
// XF records 0 to 14 are the style formats the format expects; 15 is the
// format of every cell.
constexpr uint32_t kStyleXfCount = 15;
constexpr uint32_t kCellXf = 15;
// The format's font list has no font 4, so four fonts make the usual minimum.
constexpr int kFontCount = 4;

// The UTF-16 code units of the UTF-8 `text` (which is well formed).
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    i += length;
    if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
  }
  return out;
}

std::u16string CellText(const std::string& gbkText) {
  std::u16string text = Utf8ToUtf16(gbk::ToUtf8Lossy(gbkText));
  if (text.size() > kMaxTextLength) text.resize(kMaxTextLength);
  return text;
}

// Characters below 256 are stored one byte each ("compressed"), others two.
bool Compressible(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

void PutChars(std::string& out, std::u16string_view text, bool bCompressed) {
  for (char16_t c : text) bCompressed ? Put8(out, c) : Put16(out, c);
}

// A string with a one-byte length, as sheet and font names are stored.
void PutShortString(std::string& out, std::u16string_view text) {
  const bool bCompressed = Compressible(text);
  Put8(out, static_cast<uint32_t>(text.size()));
  Put8(out, bCompressed ? 0 : 1);
  PutChars(out, text, bCompressed);
}

void PutRecord(std::string& out, uint16_t type, const std::string& body) {
  Put16(out, type);
  Put16(out, static_cast<uint32_t>(body.size()));
  out += body;
}

std::string BofBody(uint16_t substream) {
  std::string body;
  Put16(body, 0x0600);  // BIFF8
  Put16(body, substream);
  Put16(body, 0x0DBB);  // build
  Put16(body, 0x07CC);  // year
  Put32(body, 0);       // file history
  Put32(body, 6);       // lowest version that can read the file
  return body;
}

// The cells of one sheet, each naming its string in the shared table.
struct Cell {
  uint16_t nRow, nCol;
  uint32_t nString;
};

struct SheetCells {
  std::u16string name;
  std::vector<Cell> cells;
  uint32_t nRows = 0, nCols = 0;  // one past the last row and column holding a cell
  uint32_t nFirstRow = 0;
};

// The shared string table: every distinct text once, in order of first use.
class CStringTable {
 public:
  uint32_t Index(std::u16string text) {
    auto [it, bAdded] = m_index.emplace(std::move(text), static_cast<uint32_t>(m_strings.size()));
    if (bAdded) m_strings.push_back(&it->first);
    ++m_nUses;
    return it->second;
  }
  const std::vector<const std::u16string*>& Strings() const { return m_strings; }
  uint32_t Uses() const { return m_nUses; }

 private:
  std::unordered_map<std::u16string, uint32_t> m_index;
  std::vector<const std::u16string*> m_strings;
  uint32_t m_nUses = 0;
};

SheetCells CollectCells(const Sheet& sheet, CStringTable& strings) {
  SheetCells out;
  out.name = Utf8ToUtf16(gbk::ToUtf8Lossy(sheet.strName));
  const size_t nRows = std::min(sheet.rows.size(), kMaxRows);
  bool bAny = false;
  for (size_t r = 0; r < nRows; ++r) {
    const size_t nCols = std::min(sheet.rows[r].size(), kMaxColumns);
    if (nCols == 0) continue;
    if (!bAny) out.nFirstRow = static_cast<uint32_t>(r);
    bAny = true;
    out.nRows = static_cast<uint32_t>(r + 1);
    out.nCols = std::max(out.nCols, static_cast<uint32_t>(nCols));
    for (size_t c = 0; c < nCols; ++c)
      out.cells.push_back({static_cast<uint16_t>(r), static_cast<uint16_t>(c), strings.Index(CellText(sheet.rows[r][c]))});
  }
  return out;
}

// Writes the shared string table into `out` as an SST record with as many
// CONTINUE records as it needs, noting where every dsst-th string starts for
// the EXTSST record that follows it.
class CSstWriter {
 public:
  CSstWriter(std::string& out, uint32_t nStringsPerBucket) : m_out(out), m_nPerBucket(nStringsPerBucket) {}

  void Write(const CStringTable& table) {
    Begin(kSst);
    Put32(m_out, table.Uses());
    Put32(m_out, static_cast<uint32_t>(table.Strings().size()));
    for (size_t i = 0; i < table.Strings().size(); ++i) PutString(*table.Strings()[i], i % m_nPerBucket == 0);
    End();
  }

  // The EXTSST body: bucket size, then the stream offset of each bucket's
  // first string and its offset within the record that holds it.
  std::string ExtSstBody() const {
    std::string body;
    Put16(body, m_nPerBucket);
    for (const auto& [nStream, nInRecord] : m_buckets) {
      Put32(body, nStream);
      Put16(body, nInRecord);
      Put16(body, 0);
    }
    return body;
  }

 private:
  size_t Room() const { return kMaxRecordData - (m_out.size() - m_nRecordStart - 4); }
  void Begin(uint16_t type) {
    m_nRecordStart = m_out.size();
    Put16(m_out, type);
    Put16(m_out, 0);
  }
  void End() {
    const size_t length = m_out.size() - m_nRecordStart - 4;
    m_out[m_nRecordStart + 2] = static_cast<char>(length & 0xFF);
    m_out[m_nRecordStart + 3] = static_cast<char>(length >> 8);
  }
  void Continue() {
    End();
    Begin(kContinue);
  }

  // A string's header (length and flags) and its first character never
  // part; its characters may go on in the next record, which then starts
  // with the flags byte again.
  void PutString(const std::u16string& text, bool bBucketStart) {
    const bool bCompressed = Compressible(text);
    const size_t charSize = bCompressed ? 1 : 2;
    if (Room() < 3 + (text.empty() ? 0 : charSize)) Continue();
    if (bBucketStart)
      m_buckets.emplace_back(static_cast<uint32_t>(m_out.size()), static_cast<uint32_t>(m_out.size() - m_nRecordStart));
    Put16(m_out, static_cast<uint32_t>(text.size()));
    Put8(m_out, bCompressed ? 0 : 1);
    std::u16string_view rest = text;
    for (;;) {
      const size_t n = std::min(rest.size(), Room() / charSize);
      PutChars(m_out, rest.substr(0, n), bCompressed);
      rest.remove_prefix(n);
      if (rest.empty()) return;
      Continue();
      Put8(m_out, bCompressed ? 0 : 1);
    }
  }

  std::string& m_out;
  const uint32_t m_nPerBucket;
  size_t m_nRecordStart = 0;
  std::vector<std::pair<uint32_t, uint32_t>> m_buckets;
};

void PutFormats(std::string& out) {
  std::string font;
  Put16(font, 240);     // 12 points, in twentieths of a point
  Put16(font, 0);       // plain
  Put16(font, 0x7FFF);  // the window text colour
  Put16(font, 400);     // normal weight
  Put16(font, 0);       // no super- or subscript
  Put8(font, 0);        // not underlined
  Put8(font, 0);        // any family
  Put8(font, 0x86);     // the simplified Chinese character set
  Put8(font, 0);
  PutShortString(font, u"\u5B8B\u4F53");  // 宋体
  for (int i = 0; i < kFontCount; ++i) PutRecord(out, kFont, font);

  for (uint32_t i = 0; i <= kStyleXfCount; ++i) {
    const bool bStyle = i < kStyleXfCount;
    std::string xf;
    Put16(xf, 0);                         // font
    Put16(xf, 0);                         // number format "General"
    Put16(xf, bStyle ? 0xFFF5 : 0x0001);  // locked; a style format has no parent
    Put8(xf, 0x20);                       // aligned to the bottom
    Put8(xf, 0);
    Put8(xf, 0);
    Put8(xf, bStyle && i > 0 ? 0xF4 : 0);  // attributes of their own
    Put32(xf, 0);                          // no borders
    Put32(xf, 0);
    Put16(xf, 0x20C0);  // the default pattern colours
    PutRecord(out, kXf, xf);
  }
  std::string style;
  Put16(style, 0x8000);  // a built-in style on XF 0
  Put8(style, 0);        // "Normal"
  Put8(style, 0xFF);
  PutRecord(out, kStyle, style);
}

// The workbook globals; returns the offsets of the BOUNDSHEET position fields.
std::vector<size_t> PutGlobals(std::string& out, const std::vector<SheetCells>& sheets, const CStringTable& strings) {
  PutRecord(out, kBof, BofBody(0x0005));
  std::string codePage;
  Put16(codePage, 1200);  // texts are Unicode
  PutRecord(out, kCodePage, codePage);
  std::string window;
  for (uint32_t value : {0u, 0u, 0x5000u, 0x3000u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Put16(window, value);
  PutRecord(out, kWindow1, window);
  PutFormats(out);

  std::vector<size_t> positions;
  for (const SheetCells& sheet : sheets) {
    std::string body;
    Put32(body, 0);  // patched once the sheet's place is known
    Put16(body, 0);  // a visible worksheet
    PutShortString(body, sheet.name);
    positions.push_back(out.size() + 4);
    PutRecord(out, kBoundSheet, body);
  }

  const uint32_t nUnique = static_cast<uint32_t>(strings.Strings().size());
  CSstWriter sst(out, std::max<uint32_t>(8, nUnique / 128 + 1));
  sst.Write(strings);
  PutRecord(out, kExtSst, sst.ExtSstBody());
  PutRecord(out, kEof, {});
  return positions;
}

void PutSheet(std::string& out, const SheetCells& sheet, bool bSelected) {
  PutRecord(out, kBof, BofBody(0x0010));
  std::string dimensions;
  Put32(dimensions, sheet.nFirstRow);
  Put32(dimensions, sheet.nRows);
  Put16(dimensions, 0);
  Put16(dimensions, sheet.nCols);
  Put16(dimensions, 0);
  PutRecord(out, kDimensions, dimensions);
  for (const Cell& cell : sheet.cells) {
    std::string label;
    Put16(label, cell.nRow);
    Put16(label, cell.nCol);
    Put16(label, kCellXf);
    Put32(label, cell.nString);
    PutRecord(out, kLabelSst, label);
  }
  std::string window;
  Put16(window, bSelected ? 0x06B6 : 0x00B6);  // grid, headers, zeros, outline; the first also selected
  for (int i = 0; i < 2; ++i) Put16(window, 0);  // top row, left column
  Put16(window, 0x40);                           // grid lines in the default colour
  for (int i = 0; i < 5; ++i) Put16(window, 0);
  PutRecord(out, kWindow2, window);
  PutRecord(out, kEof, {});
}

}  // namespace

bool IsValidSheetName(const std::string& name) {
  const std::u16string text = Utf8ToUtf16(gbk::ToUtf8Lossy(name));
  return !text.empty() && text.size() <= kMaxSheetNameLength && text.find_first_of(u":\\/?*[]") == std::u16string::npos;
}

std::optional<std::string> WorkbookBytes(const std::vector<Sheet>& sheets) {
  if (sheets.empty()) return std::nullopt;
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (!IsValidSheetName(sheets[i].strName)) return std::nullopt;
    for (size_t j = 0; j < i; ++j)
      if (sheets[j].strName == sheets[i].strName) return std::nullopt;
  }
  CStringTable strings;
  std::vector<SheetCells> cells;
  for (const Sheet& sheet : sheets) cells.push_back(CollectCells(sheet, strings));

  std::string stream;
  const std::vector<size_t> positions = PutGlobals(stream, cells, strings);
  for (size_t i = 0; i < cells.size(); ++i) {
    little_endian::Set32(stream, positions[i], static_cast<uint32_t>(stream.size()));
    PutSheet(stream, cells[i], i == 0);
  }
  return compound_file::Bytes("Workbook", std::move(stream));
}

bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets) {
  const std::optional<std::string> bytes = WorkbookBytes(sheets);
  if (!bytes) return false;
  CAtomicFile file;
  if (!file.Open(path)) return false;
  const bool bWritten = std::fwrite(bytes->data(), 1, bytes->size(), file.Stream()) == bytes->size();
  return file.Commit(!bWritten);
}

}  // namespace xls
