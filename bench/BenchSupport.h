#pragma once
// Helpers shared by the engine benchmarks: timing one step with its peak
// memory, folder arguments and corpus counting as the dialogs do them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Records.h"

class CTextClassifier;

namespace bench {

// Time and peak resident memory of one step.
struct StepMeasure {
  double dSeconds = 0.0;     // wall time
  double dCpuSeconds = 0.0;  // processor time of every thread
  double dPeakMiB = 0.0;
};

// Runs `step` after resetting the process's peak resident set size (where
// the kernel allows it), prints "name  time  cpu  peak" and returns them.
StepMeasure RunStep(const char* name, const std::function<void()>& step);

// The GBK folder string of the UTF-8 command-line path `arg`, ending with
// '/'; false for an empty or unconvertible path.
bool FolderArgument(const char* arg, std::string& folder);

// Counts as the training-text and texts-to-classify dialogs do: every
// sub-folder of `folder` is a category, and its documents are the files
// directly in it that match `pattern`.
void CountCorpus(const std::string& folder, const char* pattern, uint32_t& categories, uint32_t& documents);

// Makes the GBK `folder` the result folder of `engine`, held for this run as
// the training-text step holds it. False when another run holds it, after
// telling so on the error stream as `program`, with the folder as `shown`.
bool TakeResultFolder(CTextClassifier& engine, const std::string& folder, const char* program, const char* shown);

// Reads the records of "result.dat" at `path` ("name true assigned", the
// name possibly holding blanks, so the two numbers are taken from the end
// of the line) into `results`; false when the file cannot be opened.
bool ReadResultFile(const std::string& path, std::vector<DocResult>& results);

}  // namespace bench
