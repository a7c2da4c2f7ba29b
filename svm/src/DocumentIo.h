#pragma once
// Helpers shared by the readers of vector files and model files.

#include <memory>
#include <string>

#include "SvmRecords.h"

class CTextFileWriter;

namespace svm_internal {

// Gives `doc` its own copy of `nEntries` entries (terminator included), its
// number and its squared length.
void FillDocument(SvmDoc& doc, const FeatureWeight* pEntries, int nEntries, int nDocNum);

// The two-class label of a line labelled `nFileLabel` when category `k` is
// trained: 0 stays 0 (unlabelled), k is +1, any other label -1.
int CategoryLabel(int nFileLabel, int k);

// Parses one vector-file line (cut at its first '#') into `pBuffer`: 1 for an
// accepted line with its label and its entries (the terminator included),
// 0 for a rejected one.
int ParseDocument(char* line, FeatureWeight* pBuffer, int nBufferSize, int& nLabel, int& nEntries);

// Reads the accepted lines of the vector file at `path` into `docs`, their
// labels as the file writes them into `pLabels`, at most nCapacity of them.
// Returns 0, or -1 when the file cannot be opened or read whole (no regular
// file, a read that fails).
int ReadLabelledDocuments(const std::string& path, std::unique_ptr<SvmDoc[]>& docs, int* pLabels, int nCapacity,
                          int nFeatureBuffer, int nLineBuffer, int& nDocs, int& nMaxFeature);

// ReadLabelledDocuments, the labels those of training category `k`.
int ReadDocuments(const std::string& path, std::unique_ptr<SvmDoc[]>& docs, int* pLabels, int nCapacity,
                  int nFeatureBuffer, int nLineBuffer, int k, int& nDocs, int& nMaxFeature);

// Writes `model` in the "V3.50" model format and closes the file. Returns
// false when the file could not be written whole (it then keeps its old
// content).
bool WriteModel(const SvmModel& model, CTextFileWriter& file);

// Reads the model file at `path` (of nLineCount lines) into `model`. Returns
// 0, or -1 when it cannot be opened or read (no regular file, a read that
// fails) or is not a readable "V3.50" model: a header or support-vector line
// that does not read, a last line cut short of its line end, or a threshold,
// coefficient, weight or parameter of its kernel that is not a finite number.
int ReadModel(const std::string& path, SvmModel& model, int nLineCount, int nFeatureBuffer, int nLineBuffer);

}  // namespace svm_internal
