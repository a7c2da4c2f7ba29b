/*
 * Reads and writes the plain-text files of the result folder: category names, the feature list,
 * training vectors (checked and counted), classifier parameters, feature-selection info and
 * per-document results. Readers open only regular files and clear their output only once the file
 * has opened. Parameter and feature-selection files are parsed by CFieldScanner through chains of
 * `&&`, so parsing stops at the first field or literal that does not match. Fields read before
 * that point keep their new values, and later ones keep whatever the caller passed in.
 */
#include "engine/ResultFiles.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/TextFile.h"
#include "platform/TextScanner.h"
#include "platform/VectorLine.h"

namespace result_files {

namespace {

// The decimal integer at the start of `text` (optional sign, leading
// digits), 0 when there are none, as the C library's atoi reads it.
uint32_t LeadingInteger(std::string_view text) {
  CFieldScanner scanner(text);
  int64_t value = 0;
  // A negative value wraps in the cast to uint32_t, so "-1" gives 4294967295.
  if (!scanner.Int(value)) return 0;
  return static_cast<uint32_t>(value);
}

// The real number that starts `text` after leading white space, 0 when none does.
double LeadingReal(std::string_view text) {
  CFieldScanner scanner(text);
  double value = 0.0;
  return scanner.Real(value) ? value : 0.0;
}

}  // namespace

// Each non-empty line contributes the text after its first space, so "3 sports" gives "sports". A
// line with no space is kept whole, and later spaces stay part of the name.
bool ReadClassNames(const std::string& path, std::vector<std::string>& names) {
  CTextFileReader reader;
  if (!reader.OpenRegular(path)) return false;
  names.clear();
  std::string line;
  while (reader.ReadLine(line)) {
    if (line.empty()) continue;
    size_t blank = line.find(' ');
    names.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  return !reader.Failed();
}

// The index runs up to the first space and the tail follows the last space, so the term may itself
// hold spaces: "12 new york 1.5" gives index "12", term "new york", tail "1.5". "12 x" has no
// second space, so its term is empty, bTermEnded is false and its tail is "x".
FeatureLineFields SplitFeatureLine(std::string_view line) {
  FeatureLineFields fields;
  const size_t first = line.find(' ');
  fields.index = line.substr(0, first);
  if (first == std::string_view::npos) return fields;
  const std::string_view rest = line.substr(first + 1);
  const size_t last = rest.rfind(' ');
  fields.bTermEnded = last != std::string_view::npos;
  fields.term = fields.bTermEnded ? rest.substr(0, last) : std::string_view();
  fields.tail = fields.bTermEnded ? rest.substr(last + 1) : rest;
  return fields;
}

bool ReadFeatures(const std::string& path, std::unordered_map<std::string, FeatureInfo>& features) {
  CTextFileReader reader;
  if (!reader.OpenRegular(path)) return false;
  features.clear();
  std::string line;
  while (reader.ReadLine(line)) {
    if (line.empty()) continue;
    const FeatureLineFields fields = SplitFeatureLine(line);
    FeatureInfo info;
    info.nIndex = LeadingInteger(fields.index);
    info.dIdf = LeadingReal(fields.tail);
    // emplace keeps the first line of a duplicated term; later lines with the same term are
    // dropped.
    features.emplace(fields.term, info);
  }
  return !reader.Failed();
}

namespace {

constexpr size_t kNoPosition = static_cast<size_t>(-1);

// The position of `number` in the ascending `featureNumbers`, or
// kNoPosition. A training run numbers its features 1 .. D, each at the
// position number - 1, which is tried before the search.
size_t FeaturePosition(const std::vector<uint64_t>& featureNumbers, uint64_t number) {
  // With numbers 1..D stored in order, number 5 sits at position 4 and is found without a search;
  // any other layout falls back to the binary search.
  if (number >= 1 && number <= featureNumbers.size() && featureNumbers[number - 1] == number) return number - 1;
  const auto found = std::lower_bound(featureNumbers.begin(), featureNumbers.end(), number);
  return found != featureNumbers.end() && *found == number ? static_cast<size_t>(found - featureNumbers.begin())
                                                          : kNoPosition;
}

// Whether `line` holds a label from 1 to nClassCount and then strictly
// ascending "number:weight" pairs of finite weights, each number one of
// `featureNumbers`, and nothing else; adds the line to the count of each
// of its numbers. `pairs` is working room for the pairs.
bool CountVectorLine(const std::string& line, uint32_t nClassCount, const std::vector<uint64_t>& featureNumbers,
                     std::vector<uint64_t>& linesWith, std::vector<FeatureWeight>& pairs) {
  const char* const p = line.c_str();
  const char* end = nullptr;
  const long nLabel = ReadLong(p, p + line.size(), &end);
  // end == p means no digits were read. The label must be followed by a space or the end of the
  // line, and must lie in 1..nClassCount.
  if (end == p || (*end != ' ' && *end != '\0') || nLabel < 1 || static_cast<unsigned long>(nLabel) > nClassCount)
    return false;
  // Every pair holds a ':', so room for one pair more than the line has
  // colons makes a token after the last pair fail instead of going unread.
  const size_t nColons = std::min<size_t>(std::count(line.begin(), line.end(), ':'), INT_MAX - 2);
  pairs.resize(nColons + 2);
  const int nPairs = vector_line::ReadStrictPairs(end, pairs.data(), static_cast<int>(nColons) + 1, true);
  if (nPairs < 0) return false;
  for (int i = 0; i < nPairs; ++i) {
    const FeatureWeight& pair = pairs[static_cast<size_t>(i)];
    const size_t position = FeaturePosition(featureNumbers, static_cast<uint64_t>(pair.nFeature));
    // On failure the counts already added for earlier pairs of this line stay in linesWith.
    if (!std::isfinite(pair.dWeight) || position == kNoPosition) return false;
    ++linesWith[position];
  }
  return true;
}

}  // namespace

bool CountTrainingVectors(const std::string& path, uint32_t nClassCount, const std::vector<uint64_t>& featureNumbers,
                          TrainingVectorCounts& counts) {
  CTextFileReader reader;
  if (!reader.OpenRegular(path)) return false;
  counts.nLines = 0;
  counts.vecLinesWith.assign(featureNumbers.size(), 0);
  std::vector<FeatureWeight> pairs;
  std::string line;
  while (reader.ReadLine(line)) {
    // A line the reader reports as not ended fails the whole file, even when it is the last one.
    if (!reader.LineEnded()) return false;
    if (line.empty()) continue;
    if (!CountVectorLine(line, nClassCount, featureNumbers, counts.vecLinesWith, pairs)) return false;
    // Empty lines are skipped and are not counted in nLines.
    ++counts.nLines;
  }
  return !reader.Failed();
}

std::string FormatVectorLine(const std::string& label, const SparseVector& pairs) {
  std::string line = label;
  char buf[64];
  for (const auto& [index, weight] : pairs) {
    // A very large weight printed with %.6f can run past 64 bytes. snprintf then returns the full
    // length, so the append is clipped to the 63 bytes actually written.
    int n = std::snprintf(buf, sizeof buf, " %u:%.6f", static_cast<uint32_t>(index), weight);
    if (n > 0) line.append(buf, static_cast<size_t>(std::min<int>(n, sizeof buf - 1)));
  }
  line += '\n';
  return line;
}

namespace {

void ReadKnnForm(CFieldScanner& in, ClassifierParams& p) {
  // Reading stops at the first field or literal that does not match, so nSimilarity stays
  // unchanged when the neighbour line is malformed.
  in.UInt32(p.nNeighbor) && in.Literal(" # Neighbor\n") && in.UInt32(p.nSimilarity) && in.Literal(" # Similarity\n");
}

// Reads a "%d" field into a 32-bit target, leaving it unchanged on failure.
bool Int32(CFieldScanner& in, int32_t& target) {
  int64_t value = 0;
  if (!in.Int(value)) return false;
  target = static_cast<int32_t>(value);
  return true;
}

void ReadSvmForm(CFieldScanner& in, ClassifierParams& p) {
  // The literals must match the writer's text exactly, including " # Epsion". nPolyDegree is read
  // as a 64-bit integer and is narrowed only in ApplyToLearner.
  Int32(in, p.nBiasedHyperplane) && in.Literal(" # Biased Hyperplane\n") && Int32(in, p.nKernelType) &&
      in.Literal(" # Kernel Type\n") && in.Real(p.dEpsilon) && in.Literal(" # Epsion\n") && in.Int(p.nPolyDegree) &&
      in.Literal(" # Kernel Parameter -d\n") && in.Real(p.dRbfGamma) && in.Literal(" # Kernel Parameter -g\n") &&
      in.Real(p.dKernelScale) && in.Literal(" # Kernel Parameter -s\n") && in.Real(p.dKernelOffset) &&
      in.Literal(" # Kernel Parameter -c\n");
}

}  // namespace

void SetFromLearner(ClassifierParams& params, const CCompute_Param& learner) {
  params.nBiasedHyperplane = learner.m_nBiasedHyperplane;
  params.nKernelType = learner.m_nKernelType;
  params.dEpsilon = learner.m_dEpsilon;
  params.nPolyDegree = learner.m_nPolyDegree;
  params.dRbfGamma = learner.m_dRbfGamma;
  params.dKernelScale = learner.m_dKernelScale;
  params.dKernelOffset = learner.m_dKernelOffset;
}

void ApplyToLearner(const ClassifierParams& params, CCompute_Param& learner) {
  learner.m_nBiasedHyperplane = params.nBiasedHyperplane;
  learner.m_nKernelType = params.nKernelType;
  learner.m_dEpsilon = params.dEpsilon;
  // The 64-bit degree is clamped into int32_t range, so 5000000000 becomes 2147483647 rather than
  // wrapping.
  learner.m_nPolyDegree = static_cast<int32_t>(std::clamp<int64_t>(
      params.nPolyDegree, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  learner.m_dRbfGamma = params.dRbfGamma;
  learner.m_dKernelScale = params.dKernelScale;
  learner.m_dKernelOffset = params.dKernelOffset;
}

bool ReadClassifierParams(const std::string& path, ClassifierParams& params, bool& bWordRead) {
  std::string text;
  bWordRead = false;
  // True means only that the file was read. How far parsing got shows in bWordRead and in which
  // fields changed.
  if (!ReadTextFile(path, text)) return false;
  ParseClassifierParams(text, params, bWordRead);
  return true;
}

void ParseClassifierParams(const std::string& text, ClassifierParams& params, bool& bWordRead) {
  bWordRead = false;
  CFieldScanner in(text);
  std::string word;
  if (!in.Word(word, kMaxWordLength)) return;
  bWordRead = true;
  params.strClassifier = word;
  // strClassifier is already set when the header literal fails. Every word other than "KNN" is
  // read in the SVM form.
  if (!in.Literal(" # Classifier\n")) return;
  if (word == "KNN") {
    ReadKnnForm(in, params);
  } else {
    ReadSvmForm(in, params);
  }
}

bool WriteKnnParams(const std::string& path, int32_t nNeighbor, int32_t nSimilarity) {
  CTextFileWriter out;
  if (!out.Open(path)) return false;
  out.Printf("KNN # Classifier\n%d # Neighbor\n%d # Similarity\n", nNeighbor, nSimilarity);
  return out.Close();
}

bool WriteSvmParams(const std::string& path, const ClassifierParams& p) {
  CTextFileWriter out;
  if (!out.Open(path)) return false;
  out.Printf("SVM # Classifier\n");
  out.Printf("%d # Biased Hyperplane\n", p.nBiasedHyperplane);
  out.Printf("%d # Kernel Type\n", p.nKernelType);
  out.Printf("%f # Epsion\n", p.dEpsilon);
  // PRId64 matches the int64_t degree, and ReadSvmForm reads it back through in.Int.
  out.Printf("%" PRId64 " # Kernel Parameter -d\n", p.nPolyDegree);
  out.Printf("%f # Kernel Parameter -g\n", p.dRbfGamma);
  out.Printf("%f # Kernel Parameter -s\n", p.dKernelScale);
  out.Printf("%f # Kernel Parameter -c\n", p.dKernelOffset);
  return out.Close();
}

std::vector<std::string> FormatFSInfoLines(int32_t nMethod, uint32_t nOldDimension, uint32_t nNewDimension) {
  static const char* const kMethods[] = {"CHI # FSMode\n", "IG # FSMode\n", "MI # FSMode\n", "RS # FSMode\n"};
  std::vector<std::string> lines;
  // A method outside 0..3 writes no "# FSMode" line, so the file starts with the old
  // dimensionality.
  if (nMethod >= 0 && nMethod <= 3) lines.emplace_back(kMethods[nMethod]);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%u # Old Dimensionality\n", nOldDimension);
  lines.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "%u # New Dimensionality\n", nNewDimension);
  lines.emplace_back(buf);
  return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  CTextFileWriter out;
  if (!out.Open(path)) return false;
  for (const std::string& line : lines) out.Write(line);
  return out.Close();
}

bool ReadFSInfoFields(const std::string& path, std::string& method, uint32_t& nOldDimension, uint32_t& nNewDimension) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  ParseFSInfoFields(text, method, nOldDimension, nNewDimension);
  return true;
}

void ParseFSInfoFields(const std::string& text, std::string& method, uint32_t& nOldDimension, uint32_t& nNewDimension) {
  CFieldScanner in(text);
  // Each parsed field is assigned as it is read, so a file that breaks off early still updates the
  // fields before the break.
  in.Word(method, kMaxWordLength) && in.Literal(" # FSMode\n") && in.UInt32(nOldDimension) &&
      in.Literal(" # Old Dimensionality\n") && in.UInt32(nNewDimension) && in.Literal(" # New Dimensionality\n");
}

bool ReadFSInfo(const std::string& path, int32_t& nMethod, uint32_t& nOldDimension, uint32_t& nNewDimension) {
  std::string word;
  if (!ReadFSInfoFields(path, word, nOldDimension, nNewDimension)) return false;
  // Any word other than CHI, IG or MI maps to 3. That includes a word that could not be read,
  // which leaves `word` empty.
  nMethod = word == "CHI" ? 0 : word == "IG" ? 1 : word == "MI" ? 2 : 3;
  return true;
}

bool WriteResults(const std::string& path, const std::vector<DocResult>& results) {
  CTextFileWriter out;
  if (!out.Open(path)) return false;
  // One line per document: file name, true class, then assigned class, separated by single spaces.
  for (const DocResult& r : results) out.Printf("%s %d %d\n", r.strFileName.c_str(), r.nTrueClass, r.nAssignedClass);
  return out.Close();
}

}  // namespace result_files
