// The workbook's container and records read back by hand. check_xls.py
// reads the same workbooks with xlrd and LibreOffice.
#include "platform/XlsWorkbook.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempDir.h"

namespace {

// Reads a 16-bit little-endian value at byte `at`; the unsigned char casts keep bytes above 0x7F
// from sign-extending.
uint32_t Get16(const std::string& bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
uint32_t Get32(const std::string& bytes, size_t at) { return Get16(bytes, at) | Get16(bytes, at + 2) << 16; }

// The stream of directory entry 1, following its sector chain through the
// allocation table (the table's sectors as the header and its extension list them).
std::string WorkbookStream(const std::string& file) {
  // The header field at 44 gives the number of FAT sectors, and the first 109 of them are listed
  // from offset 76. Any rest follow in extension sectors, starting at the one named at offset 68.
  // Each extension sector lists 127 FAT sectors and gives the next extension's number in its last
  // four bytes.
  std::vector<uint32_t> fatSectors;
  const uint32_t nFat = Get32(file, 44);
  for (uint32_t i = 0; i < nFat && i < 109; ++i) fatSectors.push_back(Get32(file, 76 + 4 * i));
  for (uint32_t difat = Get32(file, 68); fatSectors.size() < nFat;) {
    const size_t at = 512 + size_t(difat) * 512;
    for (int i = 0; i < 127 && fatSectors.size() < nFat; ++i) fatSectors.push_back(Get32(file, at + 4 * i));
    difat = Get32(file, at + 508);
  }
  // Each FAT sector holds 128 four-byte entries, and sector s sits at 512 + s * 512. For sector
  // 300, the entry is in FAT sector 2 at slot 44.
  auto next = [&](uint32_t sector) { return Get32(file, 512 + size_t(fatSectors[sector / 128]) * 512 + 4 * (sector % 128)); };
  // The directory begins at the sector named at offset 48, and entries are 128 bytes, so entry 1
  // starts 128 bytes in. Its first sector is at offset 116 and its stream size at offset 120.
  const size_t entry = 512 + size_t(Get32(file, 48)) * 512 + 128;
  const uint32_t size = Get32(file, entry + 120);
  std::string stream;
  // The loop treats 0xFFFFFFFE as the end of the chain. Whole sectors are appended, then resize
  // cuts the last one to the stream size.
  for (uint32_t s = Get32(file, entry + 116); s != 0xFFFFFFFE && stream.size() < size; s = next(s))
    stream += file.substr(512 + size_t(s) * 512, 512);
  stream.resize(size);
  return stream;
}

struct Record {
  uint32_t nType;
  std::string body;
};

// The records up to the stream's last end record.
std::vector<Record> Records(const std::string& stream) {
  std::vector<Record> records;
  // Each record is a 2-byte type, then a 2-byte body length, then the body.
  for (size_t at = 0; at + 4 <= stream.size();) {
    const uint32_t type = Get16(stream, at), length = Get16(stream, at + 2);
    if (type == 0) break;  // the padding after the last sheet
    records.push_back({type, stream.substr(at + 4, length)});
    at += 4 + length;
  }
  return records;
}

std::vector<uint32_t> Types(const std::vector<Record>& records) {
  std::vector<uint32_t> types;
  for (const Record& r : records) types.push_back(r.nType);
  return types;
}

xls::Sheet SmallSheet() { return {"S", {{"a", "b"}, {"a"}}}; }

}  // namespace

TEST(XlsWorkbook, RecordsOfAWorkbookInTheirOrder) {
  const auto bytes = xls::WorkbookBytes({SmallSheet(), {"T", {}}});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
  EXPECT_EQ(bytes->size() % 512, 0u);
  const std::string stream = WorkbookStream(*bytes);
  EXPECT_EQ(stream.size(), 4096u) << "a short stream is padded past the mini-stream limit";

  const std::vector<Record> records = Records(stream);
  // The expected layout is fixed, so any added, dropped or reordered record fails this check.
  std::vector<uint32_t> want = {0x0809, 0x0042, 0x003D, 0x0031, 0x0031, 0x0031, 0x0031};
  want.insert(want.end(), 16, 0x00E0);
  want.insert(want.end(), {0x0293, 0x0085, 0x0085, 0x00FC, 0x00FF, 0x000A,          // globals
                           0x0809, 0x0200, 0x00FD, 0x00FD, 0x00FD, 0x023E, 0x000A,  // sheet S
                           0x0809, 0x0200, 0x023E, 0x000A});                        // sheet T
  ASSERT_EQ(Types(records), want);
  EXPECT_EQ(Get16(records[0].body, 0), 0x0600u) << "BIFF8";
  EXPECT_EQ(Get16(records[1].body, 0), 1200u) << "Unicode texts";

  // Each sheet's BOUNDSHEET points at its BOF.
  const size_t firstSheet = 24;
  EXPECT_EQ(Get32(records[firstSheet].body, 0), stream.find(std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8)));
  // Two distinct strings used three times; the cells name them in order of first use.
  const std::string& sst = records[firstSheet + 2].body;
  EXPECT_EQ(Get32(sst, 0), 3u);
  EXPECT_EQ(Get32(sst, 4), 2u);
  EXPECT_EQ(sst.substr(8), std::string("\x01\x00\x00" "a" "\x01\x00\x00" "b", 8));
  // Records firstSheet + 7 to + 9 are sheet S's three cells, in row order. The string index at
  // body offset 6 gives 0, 1, 0 for "a", "b", "a".
  EXPECT_EQ(Get32(records[firstSheet + 7].body, 6), 0u);
  EXPECT_EQ(Get32(records[firstSheet + 8].body, 6), 1u);
  EXPECT_EQ(Get32(records[firstSheet + 9].body, 6), 0u);
  // DIMENSIONS: rows 0..1, columns 0..1; an empty sheet has none.
  EXPECT_EQ(records[firstSheet + 6].body, std::string("\0\0\0\0\2\0\0\0\0\0\2\0\0\0", 14));
  EXPECT_EQ(records[firstSheet + 13].body, std::string(14, '\0'));
}

TEST(XlsWorkbook, SameSheetsGiveTheSameBytes) {
  // The bytes depend only on the sheets, so two builds from equal sheets compare equal.
  EXPECT_EQ(xls::WorkbookBytes({SmallSheet()}), xls::WorkbookBytes({SmallSheet()}));
}

TEST(XlsWorkbook, LongStringTableGoesOnInContinueRecords) {
  xls::Sheet sheet{"S", {}};
  // 2000 distinct strings plus one of 9000 bytes are more than one record body can carry.
  for (int i = 0; i < 2000; ++i) sheet.rows.push_back({"\xD6\xD0" + std::to_string(i)});  // 中<i>
  sheet.rows.push_back({std::string(9000, 'x')});
  const auto bytes = xls::WorkbookBytes({sheet});
  ASSERT_TRUE(bytes);
  size_t nContinue = 0;
  for (const Record& r : Records(WorkbookStream(*bytes))) {
    // No record body exceeds 8224 bytes, so the string table must be split, here into at least two
    // continuation records.
    EXPECT_LE(r.body.size(), 8224u);
    nContinue += r.nType == 0x003C;
  }
  EXPECT_GE(nContinue, 2u);
}

TEST(XlsWorkbook, LargeWorkbookListsItsAllocationSectorsBeyondTheHeader) {
  // About 9 MB of cells: more allocation-table sectors than the header's 109.
  xls::Sheet sheet{"S", std::vector<std::vector<std::string>>(65536, std::vector<std::string>(10, "v"))};
  const auto bytes = xls::WorkbookBytes({sheet});
  ASSERT_TRUE(bytes);
  EXPECT_GT(Get32(*bytes, 44), 109u);
  // Header offset 72 counts the extension sectors; one is enough for this size.
  EXPECT_EQ(Get32(*bytes, 72), 1u);
  const std::vector<Record> records = Records(WorkbookStream(*bytes));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().nType, 0x000Au);
  // 28 global records with one sheet entry, one record per cell (655360), and 4 more sheet
  // records; every row is kept.
  EXPECT_EQ(records.size(), 24u + 4 + 65536 * 10 + 4);
}

TEST(XlsWorkbook, RefusesWhatCannotNameASheet) {
  // Refuses an empty name, the characters / : [ ] ? * and backslash, and a 32-character name,
  // while the 31-character one below is accepted.
  for (const char* name : {"", "a/b", "a:b", "[x]", "a?", "*", "back\\slash", "12345678901234567890123456789012"})
    EXPECT_FALSE(xls::IsValidSheetName(name)) << name;
  EXPECT_TRUE(xls::IsValidSheetName("\xBB\xEC\xCF\xFD\xBE\xD8\xD5\xF3"));  // 混淆矩阵
  EXPECT_TRUE(xls::IsValidSheetName("1234567890123456789012345678901"));
  // An empty sheet list, an invalid name and a repeated name each give no bytes.
  EXPECT_FALSE(xls::WorkbookBytes({}));
  EXPECT_FALSE(xls::WorkbookBytes({{"a/b", {}}}));
  EXPECT_FALSE(xls::WorkbookBytes({SmallSheet(), SmallSheet()})) << "two sheets of one name";
}

// A write cut short by a full disk leaves the workbook saved before.
TEST(XlsWorkbook, AWorkbookThatCannotBeWrittenWholeLeavesTheOldOne) {
  CTempDir dir;
  dir.WriteFile("book.xls", "old");
  bool bWritten = true;
  {
    // The workbook stream alone is padded to 4096 bytes, so a 1000-byte file limit cuts every
    // write short.
    CFileSizeLimit limit(1000);
    ASSERT_TRUE(limit.IsSet());
    bWritten = xls::WriteWorkbook(dir.Folder() + "book.xls", {SmallSheet()});
  }
  EXPECT_FALSE(bWritten);
  EXPECT_EQ(dir.ReadFile("book.xls"), "old");
  // No temporary file is left behind, since book.xls is the only name in the folder.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"book.xls"});
}

TEST(XlsWorkbook, WritesTheFileAndReplacesAnOldOne) {
  CTempDir dir;
  dir.WriteFile("book.xls", std::string(100000, 'o'));
  ASSERT_TRUE(xls::WriteWorkbook(dir.Folder() + "book.xls", {SmallSheet()}));
  EXPECT_EQ(dir.ReadFile("book.xls"), *xls::WorkbookBytes({SmallSheet()}));
  // A missing folder and an empty sheet list both fail, and the refused workbook leaves no file.
  EXPECT_FALSE(xls::WriteWorkbook(dir.Folder() + "missing/book.xls", {SmallSheet()}));
  EXPECT_FALSE(xls::WriteWorkbook(dir.Folder() + "bad.xls", {}));
  EXPECT_FALSE(dir.Exists("bad.xls"));
}
