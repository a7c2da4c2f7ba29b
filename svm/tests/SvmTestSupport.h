#pragma once
// The learner's internal headers for the tests, and small documents built
// from (feature, weight) pairs.

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Decomposition.h"
#include "DocumentIo.h"
#include "Estimates.h"
#include "InconsistentExamples.h"
#include "Kernel.h"
#include "KernelCache.h"
#include "LearnClassify.h"
#include "SubproblemSolver.h"
#include "SvmRecords.h"
#include "Train.h"
#include "TrainingRun.h"
#include "Transduction.h"
#include "svm/SVM.h"

// A document of the given (feature, weight) pairs, ascending.
inline SvmDoc MakeDoc(const std::vector<std::pair<int, double>>& pairs, int nDocNum = -1) {
  std::vector<FeatureWeight> entries;
  for (const auto& [f, w] : pairs) entries.push_back(FeatureWeight{f, w});
  entries.push_back(FeatureWeight{0, 0.0});
  SvmDoc doc;
  svm_internal::FillDocument(doc, entries.data(), static_cast<int>(entries.size()), nDocNum);
  return doc;
}
