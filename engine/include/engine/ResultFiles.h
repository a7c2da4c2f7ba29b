#pragma once
// Readers and writers of the result folder's text files. Every writer
// creates its file anew with CR LF line ends; every reader opens regular
// files only, without waiting (a pipe or a device is no such file), reads
// as far as the file's rules go and reports only whether the file could be
// opened.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Records.h"
#include "platform/SparseVector.h"
#include "svm/SVM.h"

namespace result_files {

// The longest first word the readers of "params.dat" and "fsinfo.dat" take;
// the rest of a longer word fails the literal that follows it.
constexpr size_t kMaxWordLength = 15;

// Reads the category names of "classes.txt" at `path` into `names`
// (replaced): one per non-empty line, the text after the first blank, or the
// whole line without one. False when the file cannot be opened or read.
bool ReadClassNames(const std::string& path, std::vector<std::string>& names);

// The fields of a "features.txt" line. The idf is written after the term,
// which may itself hold blanks (a word of a ".seg" file supplied by a user),
// so the term ends at the line's last blank.
struct FeatureLineFields {
  std::string_view index;  // the text before the first blank; the whole line without one
  std::string_view term;   // the text between the first and the last blank; empty when they are one
  std::string_view tail;   // the text after the last blank; without a second blank all after the first
  bool bTermEnded = false;  // the line holds a second blank, so a term was written before the idf
};

// Splits a line of "features.txt" into its fields; the views point into `line`.
FeatureLineFields SplitFeatureLine(std::string_view line);

// Reads "features.txt" at `path` into `features` (replaced): by the fields
// of SplitFeatureLine, the index read as a decimal integer at its start (0
// without digits), the term, and the idf the real that starts the tail (0
// when none does); a term seen before keeps its first line. False when the
// file cannot be opened or read.
bool ReadFeatures(const std::string& path, std::unordered_map<std::string, FeatureInfo>& features);

// What a training vector file holds, counted by CountTrainingVectors.
struct TrainingVectorCounts {
  uint64_t nLines = 0;                // vector lines (empty lines are none)
  std::vector<uint64_t> vecLinesWith;  // per feature number asked for, the lines that hold it
};

// Reads the training vector file at `path` whole and counts into `counts`
// its lines and, for every entry of `featureNumbers` (ascending, unique),
// the lines holding that number. Every line must end with a line end and
// hold a label from 1 to `nClassCount`, then "number:weight" pairs of finite
// weights in strictly ascending numbers, each one of `featureNumbers`, and
// nothing else; empty lines are skipped. False when the file cannot be
// opened or read or a line breaks that form, as the last line of a file cut
// short does.
bool CountTrainingVectors(const std::string& path, uint32_t nClassCount, const std::vector<uint64_t>& featureNumbers,
                          TrainingVectorCounts& counts);

// One sparse vector line: `label` then " index:weight" for every pair, with
// the 1-based feature numbers as given, written unsigned, and weights written
// "%.6f", and "\n".
std::string FormatVectorLine(const std::string& label, const SparseVector& pairs);

// The settings of "params.dat", in the types the file is written in.
struct ClassifierParams {
  std::string strClassifier;      // "KNN" selects k nearest neighbours
  uint32_t nNeighbor = 20;
  uint32_t nSimilarity = 0;
  int32_t nBiasedHyperplane = 1;
  int32_t nKernelType = 0;
  double dEpsilon = 0.001;
  int64_t nPolyDegree = 1;
  double dRbfGamma = 1.0;
  double dKernelScale = 1.0;
  double dKernelOffset = 0.0;
};

// The support-vector fields of `params` set to the learner's settings.
void SetFromLearner(ClassifierParams& params, const CCompute_Param& learner);

// The learner's settings set to the support-vector fields of `params`; the
// degree, a "%ld" field of the file, is held at the bounds of 32 bits.
void ApplyToLearner(const ClassifierParams& params, CCompute_Param& learner);

// Reads "params.dat" at `path` into `params` field by field, stopping at the
// first field that does not match the written layout; fields not read keep
// their values. The form read follows the first word: exactly "KNN" reads the
// neighbour form, anything else the support-vector form. Returns false when
// the file cannot be opened or read; `bWordRead` tells whether a first word
// was found.
bool ReadClassifierParams(const std::string& path, ClassifierParams& params, bool& bWordRead);

// Reads `text`, the content of a "params.dat" with LF line ends, into
// `params` as ReadClassifierParams reads the file.
void ParseClassifierParams(const std::string& text, ClassifierParams& params, bool& bWordRead);

// Writes "params.dat" at `path` in the neighbour form. False when it cannot be created.
bool WriteKnnParams(const std::string& path, int32_t nNeighbor, int32_t nSimilarity);

// Writes "params.dat" at `path` in the support-vector form. False when it cannot be created.
bool WriteSvmParams(const std::string& path, const ClassifierParams& params);

// The lines of "fsinfo.dat" for the given settings, each ending in "\n"; the
// method line is left out for a method other than 0..3.
std::vector<std::string> FormatFSInfoLines(int32_t nMethod, uint32_t nOldDimension, uint32_t nNewDimension);

// Writes `lines` as they stand to `path`. False when it cannot be created.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Reads "fsinfo.dat" at `path` as it is written: the method word into
// `method` and the two dimensions, stopping at the first field that does not
// match; values not read keep theirs. False when it cannot be opened or read.
bool ReadFSInfoFields(const std::string& path, std::string& method, uint32_t& nOldDimension, uint32_t& nNewDimension);

// Reads `text`, the content of a "fsinfo.dat" with LF line ends, as
// ReadFSInfoFields reads the file.
void ParseFSInfoFields(const std::string& text, std::string& method, uint32_t& nOldDimension, uint32_t& nNewDimension);

// Reads "fsinfo.dat" at `path`: the method word ("CHI" 0, "IG" 1, "MI" 2,
// anything else 3) and the two dimensions, stopping at the first field that
// does not match; values not read keep theirs. False when it cannot be opened
// or read.
bool ReadFSInfo(const std::string& path, int32_t& nMethod, uint32_t& nOldDimension, uint32_t& nNewDimension);

// Writes "result.dat" at `path`: "%s %d %d\n" per record. False when it cannot be created.
bool WriteResults(const std::string& path, const std::vector<DocResult>& results);

}  // namespace result_files
