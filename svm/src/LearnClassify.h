#pragma once
// The work behind the learner's entry points: reading a training file,
// training one category into its model file, and the decision values of a
// vector file under a model file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "TrainingRun.h"
#include "svm/SVM.h"

namespace svm_internal {

class CSubproblemSolver;

// Fills the two records of one training run from the learner's parameters;
// the tolerance and the bounds of the transductive step are fixed values.
void PrepareParams(const CCompute_Param& param, TrainingSettings& learn, KernelSettings& kernel);

// Reads the training file at `path` into `set`. Returns 0, or -1 when it
// cannot be opened.
int ReadTrainingFile(const std::string& path, SvmTrainingSet& set);

// Trains category `k` of `set` with `param`'s settings and `solver`, its
// statistics into `report`, and writes the model to param.m_strModelFile.
// Returns kLearnConverged or kLearnStoppedEarly; kLearnNotFinite, writing
// nothing, when the training met a value that is not finite, also in the
// solver state it leaves; kLearnNoSupportVectors, writing nothing, when the
// model has no support vector although the category has examples of both
// labels; kLearnNotWritten when the model file could not be written whole.
int TrainCategory(const CCompute_Param& param, int k, const SvmTrainingSet& set, CSubproblemSolver& solver,
                  TrainingReport& report);

// Writes the decision values of param.m_strTestFile under the model
// param.m_strModelFile into `pValues` (at most nCapacity), counting the
// kernel values in `tally`. Returns a ClassifyResult; after a failure
// nothing has been written.
int ClassifyFile(const CCompute_Param& param, double* pValues, size_t nCapacity, KernelTally& tally);

}  // namespace svm_internal
