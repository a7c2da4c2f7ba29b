// Training one category into its model file, and the decision values of a
// vector file under a model file.

#include "LearnClassify.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DocumentIo.h"
#include "Kernel.h"
#include "KernelCache.h"
#include "SubproblemSolver.h"
#include "SvmRecords.h"
#include "Train.h"
#include "platform/FileLines.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace svm_internal {

namespace {

// Opens `path` (a regular file only, without waiting) and scans it; false
// when it cannot be opened or read.
bool ScanPath(const std::string& path, FileSizeFigures& figures) {
  std::FILE* pFile = fs_gbk::OpenRegular(path);
  return pFile && ScanFileSize(pFile, figures);
}

// True when the first `n` labels hold a positive and a negative example.
bool HoldsBothLabels(const std::vector<int>& labels, int n) {
  const auto end = labels.begin() + n;
  return std::find(labels.begin(), end, 1) != end && std::find(labels.begin(), end, -1) != end;
}

void BuildLinearWeights(SvmModel& model) {
  int64_t nEntries = 0;
  for (int i = 1; i < model.nSvCount; ++i)
    for (const FeatureWeight* p = model.ppSupportVectors[i]->pFeatures.get(); p->nFeature; ++p) ++nEntries;
  model.pLinearWeights.Reset(model.nMaxFeature, nEntries);
  for (int i = 1; i < model.nSvCount; ++i)
    model.pLinearWeights.AddScaled(model.ppSupportVectors[i]->pFeatures.get(), model.pAlpha[i]);
}

}  // namespace

int ReadTrainingFile(const std::string& path, SvmTrainingSet& set) {
  FileSizeFigures figures;
  if (!ScanPath(path, figures)) return -1;
  const int nCapacity = figures.nLineCount + 2;
  set.docs.reset(new SvmDoc[static_cast<size_t>(nCapacity)]);
  set.fileLabels.assign(static_cast<size_t>(nCapacity), 0);
  return ReadLabelledDocuments(path, set.docs, set.fileLabels.data(), nCapacity, figures.nMostBlanks + 2,
                               figures.nLongestLine + 2, set.nDocs, set.nMaxFeature);
}

int TrainCategory(const CCompute_Param& param, int k, const SvmTrainingSet& set, CSubproblemSolver& solver,
                  TrainingReport& report) {
  TrainingSettings learn;
  KernelSettings kernel;
  PrepareParams(param, learn, kernel);
  std::vector<int> labels(set.fileLabels.size(), 0);
  for (int i = 0; i < set.nDocs; ++i) labels[static_cast<size_t>(i)] = CategoryLabel(set.fileLabels[static_cast<size_t>(i)], k);

  SvmModel model;
  std::unique_ptr<KernelRowCache> cache;
  if (kernel.nKernelType != 0) {
    cache = std::make_unique<KernelRowCache>();
    CreateKernelCache(*cache, set.nDocs, param.m_nCacheSize);
  }
  // Train relabels the examples, and the transductive step gives the
  // unlabelled ones labels of their own.
  const bool bBothLabels = HoldsBothLabels(labels, set.nDocs);
  TrainingRun run(set.docs.get(), labels.data(), set.nDocs, set.nMaxFeature, learn, kernel, cache.get(), model);
  Train(run, solver);
  report = run.report;
  // A kernel value that is not finite, or a subproblem whose dual values ran
  // off to infinity (an indefinite kernel), leaves nothing that may be used
  // or handed on to the next training.
  if (report.kernelValues.bNotFinite || !solver.HoldsFiniteState()) return kLearnNotFinite;
  // Without a support vector every decision value is -b, and no b puts both
  // labels on the right side of their margins.
  if (model.nSvCount <= 1 && bBothLabels) return kLearnNoSupportVectors;

  CTextFileWriter file;
  if (!file.Open(param.m_strModelFile) || !WriteModel(model, file)) return kLearnNotWritten;
  return report.bStoppedEarly ? kLearnStoppedEarly : kLearnConverged;
}

int ClassifyFile(const CCompute_Param& param, double* pValues, size_t nCapacity, KernelTally& tally) {
  FileSizeFigures vectors, modelFigures;
  if (!ScanPath(param.m_strTestFile, vectors)) return -1;
  if (!ScanPath(param.m_strModelFile, modelFigures)) return -1;
  SvmModel model;
  if (ReadModel(param.m_strModelFile, model, modelFigures.nLineCount, modelFigures.nMostBlanks + 2,
                modelFigures.nLongestLine + 2) != 0) {
    return -1;
  }
  if (model.kernel.nKernelType == 0) BuildLinearWeights(model);

  std::FILE* pFile = fs_gbk::OpenRegular(param.m_strTestFile);
  if (!pFile) return -1;
  const OwnedFile closer(pFile);
  CFileLines lines(pFile);
  // The values go to pValues only once the file has read to its end.
  std::vector<double> values;
  values.reserve(std::min(nCapacity, static_cast<size_t>(vectors.nLineCount)));
  const int nLineBuffer = vectors.nLongestLine + 2, nFeatureBuffer = vectors.nMostBlanks + 2;
  std::unique_ptr<char[]> line(new char[static_cast<size_t>(nLineBuffer)]);
  std::unique_ptr<FeatureWeight[]> buffer(new FeatureWeight[static_cast<size_t>(nFeatureBuffer) + 10]);
  SvmDoc doc;
  while (values.size() < nCapacity && lines.Next(line.get(), nLineBuffer)) {
    if (line[0] == '#') continue;
    int nLabel = 0, nEntries = 0;
    if (!ParseDocument(line.get(), buffer.get(), nFeatureBuffer, nLabel, nEntries)) continue;
    if (model.kernel.nKernelType == 0) {
      // w.x - b over the features the model knows.
      values.push_back(model.pLinearWeights.DotOverKnown(buffer.get()) - model.dThreshold);
    } else {
      doc.pFeatures.reset(buffer.release());
      doc.nFeatures = nEntries - 1;
      doc.dSquaredLength = SparseDot(doc, doc);
      values.push_back(DecisionValue(model, doc, tally));
      buffer.reset(doc.pFeatures.release());
    }
  }
  if (lines.Failed()) return kClassifyUnreadable;
  if (tally.bNotFinite) return kClassifyNotFinite;
  std::copy(values.begin(), values.end(), pValues);
  return kClassified;
}

}  // namespace svm_internal
