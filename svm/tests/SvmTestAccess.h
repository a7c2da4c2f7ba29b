/*
 * Test-only wrappers that reach the learner's internal CSVM operations and fields, plus a helper
 * that builds one document from (feature, weight) pairs. Each wrapper passes its arguments on to
 * the CSVM member of the same name and returns that member's result, except where a comment below
 * says otherwise. Calls through an object use that instance's state; static ones need only the
 * run, buffers or files passed in.
 */
#pragma once
// Reaches the learner's internal operations for the tests, and builds small
// documents and files.

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DocumentIo.h"
#include "KernelCache.h"
#include "SvmRecords.h"
#include "TrainingRun.h"
#include "svm/SVM.h"

// Holds no state, so a test can call any wrapper in any order; the order a test needs comes from
// the CSVM members themselves.
class CSVMTestAccess {
 public:
  static float Kernel(CSVM& svm, const KernelSettings& k, const SvmDoc& a, const SvmDoc& b) {
    return svm.Kernel(k, a, b);
  }
  static int ParseDocument(char* line, FeatureWeight* pBuffer, int nSize, int& nLabel, int& nEntries) {
    return CSVM::ParseDocument(line, pBuffer, nSize, nLabel, nEntries);
  }
  static int ReadDocuments(const std::string& path, std::unique_ptr<SvmDoc[]>& docs, int* pLabels, int nCapacity,
                           int nFeatureBuffer, int nLineBuffer, int k, int& nDocs, int& nMaxFeature) {
    return CSVM::ReadDocuments(path, docs, pLabels, nCapacity, nFeatureBuffer, nLineBuffer, k, nDocs, nMaxFeature);
  }
  static void WriteModel(const SvmModel& model, CTextFileWriter& file) { CSVM::WriteModel(model, file); }
  static int ReadModel(const std::string& path, SvmModel& model, int nLines, int nFeatureBuffer, int nLineBuffer) {
    return CSVM::ReadModel(path, model, nLines, nFeatureBuffer, nLineBuffer);
  }
  static void StoreKernelRow(CSVM& svm, KernelRowCache& cache, const SvmDoc* pDocs, int e, const KernelSettings& k) {
    svm.StoreKernelRow(cache, pDocs, e, k);
  }
  static int SelectBySteepestGradient(TrainingRun& run, DecompositionBuffers& work, int nWanted) {
    return CSVM::SelectBySteepestGradient(run, work, nWanted);
  }
  static void SelectWorkingSet(CSVM& svm, TrainingRun& run, DecompositionBuffers& work, int nRetrain) {
    // Unlike the other wrappers, this one fixes two of the arguments: it always passes -1, and the
    // bound tolerance is taken from the run's own training settings rather than from the caller.
    svm.SelectWorkingSet(run, work, nRetrain, -1, run.learn.dBoundTolerance);
  }
  static int MarkWorstMisclassified(TrainingRun& run, int& nInconsistent) {
    return CSVM::MarkWorstMisclassified(run, nInconsistent);
  }
  static const double* OptimizeSubproblem(CSVM& svm, int q, const QpSubproblem& qp, double& dTolerance,
                                          double& dThreshold, TrainingSettings& learn) {
    return svm.OptimizeSubproblem(q, qp, dTolerance, dThreshold, learn);
  }
  // These three read the fields directly rather than calling a method, so they report whatever the
  // object holds at that moment, including values left by an earlier call.
  static double Sensitivity(const CSVM& svm) { return svm.m_dLinDepSensitivity; }
  static int PrecisionViolations(const CSVM& svm) { return svm.m_nPrecisionViolations; }
  static int MaxIterations(const CSVM& svm) { return svm.m_nMaxIterations; }
  static void PrepareParams(const CSVM& svm, TrainingSettings& learn, KernelSettings& kernel) {
    svm.PrepareParams(learn, kernel);
  }
  static void Train(CSVM& svm, TrainingRun& run) { svm.Train(run); }
  static int TransductionStep(CSVM& svm, TrainingRun& run, int nCycle) { return svm.TransductionStep(run, nCycle); }
  static void WriteUnlabeledPredictions(const TrainingRun& run, CTextFileWriter& file) {
    CSVM::WriteUnlabeledPredictions(run, file);
  }
  static double MaxDocumentRadius(CSVM& svm, int n, const KernelSettings& k, const SvmDoc* pDocs) {
    return svm.MaxDocumentRadius(n, k, pDocs);
  }
  static double MeanDocumentRadius(CSVM& svm, int n, const KernelSettings& k, const SvmDoc* pDocs) {
    return svm.MeanDocumentRadius(n, k, pDocs);
  }
  static double SupportVectorRadius(CSVM& svm, const SvmModel& model, const KernelSettings& k) {
    return svm.SupportVectorRadius(model, k);
  }
  static void EstimateXiAlpha(CSVM& svm, const TrainingRun& run, double& dError, double& dRecall,
                              double& dPrecision) {
    svm.EstimateXiAlpha(run, dError, dRecall, dPrecision);
  }
  static double SpreadAlphaGreedily(CSVM& svm, const TrainingRun& run, const std::vector<int32_t>& freeVectors,
                                    int t, double dThreshold) {
    // The vector is passed on as a pointer to its data plus an int count, so an empty vector gives
    // a count of 0.
    return svm.SpreadAlphaGreedily(run, freeVectors.data(), static_cast<int>(freeVectors.size()), t, dThreshold);
  }
};

// A document of the given (feature, weight) pairs, ascending.
inline SvmDoc MakeDoc(const std::vector<std::pair<int, double>>& pairs, int nDocNum = -1) {
  std::vector<FeatureWeight> entries;
  for (const auto& [f, w] : pairs) entries.push_back(FeatureWeight{f, w});
  // A closing entry with feature number 0 marks the end of the document, the same end marker
  // ParseDocument writes after a line's pairs.
  entries.push_back(FeatureWeight{0, 0.0});
  SvmDoc doc;
  // The count includes the end marker: two pairs such as (1, 0.5) and (3, 0.2) give three entries.
  FillDocument(doc, entries.data(), static_cast<int>(entries.size()), nDocNum);
  return doc;
}
