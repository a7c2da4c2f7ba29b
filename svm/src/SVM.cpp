// The learner's entry points over the training and classification steps,
// and the solver state it keeps from one training run to the next.

#include "svm/SVM.h"

#include <cstdio>
#include <new>

#include "LearnClassify.h"
#include "SubproblemSolver.h"

CSVM::CSVM() : m_pSolver(std::make_unique<svm_internal::CSubproblemSolver>()) {}

CSVM::~CSVM() = default;

int CSVM::Learn(int k) {
  m_pSolver->BeginRun();
  try {
    SvmTrainingSet set;
    if (svm_internal::ReadTrainingFile(m_param.m_strTrainFile, set) != 0) return kLearnUnreadable;
    return Learn(k, set);
  } catch (const std::bad_alloc&) {
    return kLearnUnreadable;  // the training data do not fit in memory; no model file is written
  }
}

// A training that fails hands nothing on: the solver state goes back to
// the one it started from, so that neither the limits it raised nor a value
// that is not finite reach the next category or the next classification.
int CSVM::Learn(int k, const SvmTrainingSet& set) {
  const SolverState start = GetSolverState();
  m_pSolver->BeginRun();
  int nResult = kLearnUnreadable;
  try {
    TrainingReport report;
    nResult = svm_internal::TrainCategory(m_param, k, set, *m_pSolver, report);
    m_dMaxDiff = report.dMaxDiff;
    m_nMisclassified = report.nMisclassified;
    m_nKernelEvaluations = report.kernelValues.nEvaluations;
    m_nIterations = report.nIterations;
    if (report.szMessage[0]) std::snprintf(m_szMessage, sizeof m_szMessage, "%s", report.szMessage);
  } catch (const std::bad_alloc&) {
    nResult = kLearnUnreadable;
  }
  if (nResult < 0) SetSolverState(start);
  return nResult;
}

std::shared_ptr<const SvmTrainingSet> CSVM::ReadTrainingSet() const {
  try {
    auto set = std::make_shared<SvmTrainingSet>();
    if (svm_internal::ReadTrainingFile(m_param.m_strTrainFile, *set) != 0) return nullptr;
    return set;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int CSVM::Classify(double* pValues, size_t nCapacity) {
  // The values of this call alone tell whether one was not finite.
  KernelTally tally;
  tally.nEvaluations = m_nKernelEvaluations;
  try {
    const int nResult = svm_internal::ClassifyFile(m_param, pValues, nCapacity, tally);
    m_nKernelEvaluations = tally.nEvaluations;
    return nResult;
  } catch (const std::bad_alloc&) {
    return kClassifyUnreadable;  // the values reach the caller only after the last allocation
  }
}

SolverState CSVM::GetSolverState() const { return m_pSolver->GetState(); }

void CSVM::SetSolverState(const SolverState& state) { m_pSolver->SetState(state); }

bool CSVM::LastRunUsedCarriedDual() const { return m_pSolver->UsedCarriedDual(); }
