#pragma once
// Helpers shared by the readers of vector files and model files.

#include "SvmRecords.h"

// Reads "number:weight" pairs from `p` into `pBuffer` (room for
// nBufferSize + 1 entries) until only white space is left or nBufferSize
// pairs are stored, and ends them with feature number 0. Returns the number
// of pairs, or -1 when a pair does not read, its number is not in
// 1 .. 2^31 - 2, or (with bCheckOrder) it is not above the previous number.
int ReadFeaturePairs(const char* p, FeatureWeight* pBuffer, int nBufferSize, bool bCheckOrder);

// Returns the position after the blanks at `p` and the token that follows them.
const char* SkipFirstToken(const char* p);

// Gives `doc` its own copy of `nEntries` entries (terminator included), its
// number and its squared length.
void FillDocument(SvmDoc& doc, const FeatureWeight* pEntries, int nEntries, int nDocNum);

// The two-class label of a line labelled `nFileLabel` when category `k` is
// trained: 0 stays 0 (unlabelled), k is +1, any other label -1.
int CategoryLabel(int nFileLabel, int k);
