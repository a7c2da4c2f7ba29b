#pragma once
// Workbooks in the Excel 97 file format (BIFF8 records in a compound
// document with one "Workbook" stream), as spreadsheet programs and the
// xlrd library read them. Every cell is a text cell; the texts are GBK and
// are stored as Unicode. A workbook is always written whole, replacing any
// file of that name, and its bytes depend only on its sheets.

#include <optional>
#include <string>
#include <vector>

namespace xls {

// The limits of the format: 256 columns and 65536 rows per sheet, 32767
// characters per text, 31 characters per sheet name.
inline constexpr size_t kMaxColumns = 256;
inline constexpr size_t kMaxRows = 65536;
inline constexpr size_t kMaxTextLength = 32767;
inline constexpr size_t kMaxSheetNameLength = 31;

// One sheet: its name and its rows of text cells, from the top left cell.
struct Sheet {
  std::string strName;                         // GBK
  std::vector<std::vector<std::string>> rows;  // GBK cell texts, row by row
};

// Returns true when `name` (GBK) can name a sheet: 1 to 31 characters, none
// of them : \ / ? * [ ].
bool IsValidSheetName(const std::string& name);

// Returns the bytes of a workbook holding `sheets` in order, the first one
// selected. Cells beyond the 256th of a row and rows beyond the 65536th are
// left out, and a text is cut after 32767 characters; a byte that does not
// begin a GBK character is stored as U+FFFD. Returns nullopt when there is no
// sheet, a sheet name is not valid or two sheets have the same name.
std::optional<std::string> WorkbookBytes(const std::vector<Sheet>& sheets);

// Writes the workbook of `sheets` to the GBK `path`, replacing the file once
// it is written whole (through CAtomicFile). Returns false, leaving any file
// of that name as it was, when WorkbookBytes gives none or the file cannot
// be written.
bool WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace xls
