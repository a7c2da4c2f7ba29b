#pragma once
// One model per category, each category against all others, trained and
// applied by several learners at once with the files and values that one
// learner gives when it does the categories one after the other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "svm/SVM.h"

// The outcome of training one category.
struct CategoryTraining {
  int nResult = kLearnConverged;    // CSVM::Learn's result, a LearnResult
  int32_t nIterations = 0;          // the learner's inspection values after the run
  double dMaxDiff = 0.0;
  int32_t nMisclassified = 0;
  int32_t nKernelEvaluations = 0;
  double dSeconds = 0.0;            // wall time of the run that was kept
  int nAttempts = 1;                // runs made; more than 1 when a guessed start state was wrong
  std::string strMessage;           // the transductive step's message of this run, empty without one
};

// Trains the 1-based categories k = 1 .. modelFiles.size() with the
// parameters of `svm`, category k into modelFiles[k - 1], on up to
// `nWorkers` threads. Every model file, every result and the state `svm`
// is left in are those of calling svm.Learn(k) for k = 1, 2, ... in turn:
// each category's training starts from the solver state that the one
// before it left (the other learners start from a guess and train again
// when the guess was wrong), and a category that fails leaves the state as
// it found it. `svm`'s model path is left at the last file.
std::vector<CategoryTraining> LearnCategories(CSVM& svm, const std::vector<std::string>& modelFiles,
                                              unsigned nWorkers);

// The decision values of the vector file svm.m_param.m_strTestFile under
// every model file, on up to `nWorkers` threads: values[c] (resized to
// nCapacity) receives those of modelFiles[c] as svm.Classify writes them,
// and stays 0 where it writes none. Returns svm.Classify's result for every
// model file (kClassifyUnreadable where the vector file or the model file
// cannot be read, kClassifyNotFinite where a kernel value is not finite).
// `svm`'s model path is left at the last file.
std::vector<int> ClassifyCategories(CSVM& svm, const std::vector<std::string>& modelFiles, size_t nCapacity,
                                    std::vector<std::vector<double>>& values, unsigned nWorkers);
