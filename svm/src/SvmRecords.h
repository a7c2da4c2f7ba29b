#pragma once
// The learner's working records: the settings of one training run, the
// kernel record, sparse documents and the two-class model.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "WeightVector.h"
#include "platform/SparseVector.h"

// Settings of one training run, copied from CCompute_Param and then changed
// by the driver.
struct TrainingSettings {
  double dSvmC = 0.0;                  // C; derived from the data when 0.0
  double dCostRatio = 1.0;             // factor on C for positive examples
  double dTransductionPosRatio = 1.0;  // share of unlabelled examples labelled positive
  int32_t nBiasedHyperplane = 1;       // nonzero: the subproblems carry the equality constraint
  int32_t nMaxQpSize = 10;             // q, lowered by the solver
  int32_t nNewVarsInQp = 10;           // new working-set members per iteration
  double dTolerance = 0.001;           // working tolerance on the optimality conditions
  double dShrinkTolerance = 2.0;       // margin an example at a bound must keep before it is shrunk
  int32_t nIterToShrink = 100;         // iterations optimal before an example may be shrunk
  int32_t nRemoveInconsistent = 0;     // rule that sets inconsistent examples aside
  int32_t nSkipFinalOptCheck = 1;      // nonzero: shrunk examples of non-linear kernels are not tested again
  int32_t nComputeLoo = 0;             // nonzero: leave-one-out estimate
  double dRho = 1.0;                   // rho of the estimates
  int32_t nXaDepth = 0;                // depth of the xi/alpha estimates
  char szPredictionFile[200] = {};     // file of the transductive predictions
  double dBoundTolerance = 1e-15;      // a multiplier within this of a bound lies on it
  double dUnlabeledCostRatio = 1.0;    // cost factor of unlabelled positives
  double dUnlabeledBound = 1e-5;       // starting bound of unlabelled examples
  std::vector<double> pCosts;          // C_i of every training example
  int32_t nMaxFeature = 0;             // highest feature number of the training file
  int64_t nSolverStepsLeft = INT64_MAX;  // dual steps the solver may still take in this decomposition
};

// The kernel of one training run, stored in the model file.
struct KernelSettings {
  int32_t nKernelType = 0;  // 0 linear, 1 polynomial, 2 radial basis, 3 sigmoid, 4 custom
  int32_t nPolyDegree = 1;  // d
  double dRbfGamma = 1.0;   // gamma
  double dScale = 1.0;      // s
  double dOffset = 0.0;     // c
  char szCustom[50] = {};   // custom-parameter word of a model file; never computed with
};

// One document: strictly ascending 1-based feature numbers, the array
// ended by feature number 0.
struct SvmDoc {
  int32_t nDocNum = -1;                        // position in the training array, -1 elsewhere
  int32_t nFeatures = 0;                       // entries before the terminator
  double dSquaredLength = 0.0;                 // <x, x>, computed when the line is parsed
  std::unique_ptr<FeatureWeight[]> pFeatures;  // the features and their terminator
};

// The documents of a training file with the labels the file gives them,
// read once for training several categories; training only reads them.
struct SvmTrainingSet {
  std::unique_ptr<SvmDoc[]> docs;  // room for the file's line count + 2
  std::vector<int> fileLabels;     // the label of every line as written
  int nDocs = 0;
  int nMaxFeature = 0;
};

// A two-class model: decision value sum_i pAlpha[i] K(sv_i, x) - dThreshold.
struct SvmModel {
  int32_t nSvCount = 1;                       // support vectors plus 1; position 0 is empty
  int32_t nAtUpperBound = 0;                  // support vectors at their upper bound
  double dThreshold = 0.0;                    // b
  std::vector<const SvmDoc*> ppSupportVectors;  // positions 1 .. nSvCount - 1
  std::vector<double> pAlpha;                 // alpha_i y_i of each support vector
  std::vector<int32_t> pIndex;                // training document -> position, or -1
  int32_t nMaxFeature = 0;                    // highest feature number of the training data
  int32_t nDocCount = 0;                      // number of training documents
  KernelSettings kernel;                      // the kernel the model was trained with
  double dLooError = -1.0, dLooRecall = -1.0, dLooPrecision = -1.0;
  double dXaError = -1.0, dXaRecall = -1.0, dXaPrecision = -1.0;
  CWeightVector pLinearWeights;               // w of a linear model, built for classification
  std::vector<SvmDoc> ownedVectors;           // support vectors read from a model file
};

// Sizes of a text file as the readers need them.
struct FileSizeFigures {
  int nLineCount = 1;    // 1 plus the line ends
  int nMostBlanks = 0;   // most blanks (0x20) in one line
  int nLongestLine = 0;  // most characters in one line, its line end included
};

// The dot product of the features of two documents.
inline double SparseDot(const SvmDoc& a, const SvmDoc& b) {
  return SparseDot(a.pFeatures.get(), a.pFeatures.get() + a.nFeatures, b.pFeatures.get(),
                   b.pFeatures.get() + b.nFeatures);
}

namespace svm_internal {

// Reads the open text file `pFile` to its end into `figures` and closes it;
// false when a read failed (the figures then describe no whole file).
bool ScanFileSize(std::FILE* pFile, FileSizeFigures& figures);

}  // namespace svm_internal
