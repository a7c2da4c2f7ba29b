// One model per category on several learners. Training a category depends
// on the solver state that the category before it left (adaptive limits
// that only grow, and in rare cases the dual values of its last subproblem),
// so the categories are trained speculatively: a worker starts a category
// from the state known at that moment, and the category is settled, in
// category order, only when that start proves the same as the state the
// category before it really left. A wrong guess is trained again from the
// right state, so every model is that of the one-learner run.

#include "svm/CategoryModels.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <set>

#include "platform/Progress.h"
#include "platform/Workers.h"

namespace {

using Clock = std::chrono::steady_clock;

// Trains category `k` (1-based) into `modelFile` on `learner` as it stands,
// from the documents of `pSet` or, without one, from the training file.
CategoryTraining TrainOne(CSVM& learner, int k, const std::string& modelFile, const SvmTrainingSet* pSet) {
  learner.m_param.m_strModelFile = modelFile;
  const Clock::time_point start = Clock::now();
  CategoryTraining outcome;
  // The message stays as it was after a run without a transductive step.
  const std::string previous = learner.m_szMessage;
  learner.m_szMessage[0] = '\0';
  outcome.nResult = pSet ? learner.Learn(k, *pSet) : learner.Learn(k);
  outcome.strMessage = learner.m_szMessage;
  if (outcome.strMessage.empty()) std::snprintf(learner.m_szMessage, sizeof learner.m_szMessage, "%s", previous.c_str());
  outcome.dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  outcome.nIterations = learner.m_nIterations;
  outcome.dMaxDiff = learner.m_dMaxDiff;
  outcome.nMisclassified = learner.m_nMisclassified;
  outcome.nKernelEvaluations = learner.m_nKernelEvaluations;
  return outcome;
}

// One training of one category from a given start state.
struct Attempt {
  SolverState start;
  SolverState end;
  bool bUsedCarriedDual = false;
  CategoryTraining outcome;
};

// The categories still to train, the runs waiting to be checked, and the
// state that the settled categories (a prefix of them) really left.
class CSpeculativeTraining {
 public:
  CSpeculativeTraining(CSVM& svm, const std::vector<std::string>& modelFiles, const SvmTrainingSet& set)
      : m_svm(svm), m_modelFiles(modelFiles), m_set(set), m_attempts(modelFiles.size()), m_outcomes(modelFiles.size()),
        m_runs(modelFiles.size(), 0),
        m_known(svm.GetSolverState()) {
    for (size_t k = 0; k < modelFiles.size(); ++k) m_pending.insert(k);
  }

  // One worker: trains categories, each on its own learner, until all are
  // settled or one of them failed.
  void Work() {
    CSVM learner;
    learner.m_param = m_svm.m_param;
    size_t k = 0;
    Attempt attempt;
    try {
      while (Take(k, attempt.start)) {
        learner.SetSolverState(attempt.start);
        attempt.outcome = TrainOne(learner, static_cast<int>(k) + 1, m_modelFiles[k], &m_set);
        attempt.end = learner.GetSolverState();
        attempt.bUsedCarriedDual = learner.LastRunUsedCarriedDual();
        Finished(k, attempt);
      }
    } catch (...) {
      Fail();
      throw;
    }
  }

  // Leaves `svm` as the last category left it and returns the outcomes.
  std::vector<CategoryTraining> Finish() {
    m_svm.SetSolverState(m_known);
    if (!m_outcomes.empty()) {
      const CategoryTraining& last = m_outcomes.back();
      m_svm.m_nIterations = last.nIterations;
      m_svm.m_dMaxDiff = last.dMaxDiff;
      m_svm.m_nMisclassified = last.nMisclassified;
      m_svm.m_nKernelEvaluations = last.nKernelEvaluations;
      m_svm.m_param.m_strModelFile = m_modelFiles.back();
    }
    for (const CategoryTraining& outcome : m_outcomes)
      if (!outcome.strMessage.empty())
        std::snprintf(m_svm.m_szMessage, sizeof m_svm.m_szMessage, "%s", outcome.strMessage.c_str());
    return m_outcomes;
  }

 private:
  // The lowest category still to train and the state to start it from;
  // false when nothing is left to take.
  bool Take(size_t& k, SolverState& start) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bFailed || m_nSettled == m_attempts.size() || !m_pending.empty(); });
    if (m_bFailed || m_pending.empty()) return false;
    k = *m_pending.begin();
    m_pending.erase(m_pending.begin());
    start = k == m_nSettled ? m_known : Guess();
    return true;
  }

  // The state a category after the next one to settle is likely to find:
  // the known one, whose work areas the next training will have allocated.
  SolverState Guess() const {
    SolverState guess = m_known;
    if (guess.nCapacity == 0) guess.nCapacity = std::max(m_svm.m_param.m_nMaxQpSize, 2);
    return guess;
  }

  void Finished(size_t k, const Attempt& attempt) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_attempts[k] = attempt;
    ++m_runs[k];
    Settle();
    m_changed.notify_all();
  }

  // Settles the categories whose runs started from the state that really
  // came before them; the first one that did not is trained again.
  void Settle() {
    while (m_nSettled < m_attempts.size() && m_attempts[m_nSettled]) {
      const Attempt& a = *m_attempts[m_nSettled];
      const bool bExact = a.bUsedCarriedDual ? SameSolverState(a.start, m_known) : SameSolverLimits(a.start, m_known);
      if (!bExact) {
        m_attempts[m_nSettled].reset();
        m_pending.insert(m_nSettled);
        return;
      }
      m_known = a.end;
      m_outcomes[m_nSettled] = a.outcome;
      m_outcomes[m_nSettled].nAttempts = m_runs[m_nSettled];
      ++m_nSettled;
    }
  }

  void Fail() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFailed = true;
    m_changed.notify_all();
  }

  CSVM& m_svm;
  const std::vector<std::string>& m_modelFiles;
  const SvmTrainingSet& m_set;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::set<size_t> m_pending;
  std::vector<std::optional<Attempt>> m_attempts;
  std::vector<CategoryTraining> m_outcomes;
  std::vector<int> m_runs;
  SolverState m_known;
  size_t m_nSettled = 0;
  bool m_bFailed = false;
};

}  // namespace

std::vector<CategoryTraining> LearnCategories(CSVM& svm, const std::vector<std::string>& modelFiles,
                                              unsigned nWorkers) {
  const size_t nCategories = modelFiles.size();
  const unsigned nThreads = static_cast<unsigned>(std::min<size_t>(nWorkers, nCategories));
  if (nThreads <= 1) {
    std::vector<CategoryTraining> outcomes;
    for (size_t k = 0; k < nCategories; ++k)
      outcomes.push_back(TrainOne(svm, static_cast<int>(k) + 1, modelFiles[k], nullptr));
    return outcomes;
  }
  // The workers share one reading of the training file. When it cannot be
  // read, every category fails as Learn fails: nothing trained, no model
  // file written, the learner unchanged.
  const std::shared_ptr<const SvmTrainingSet> set = svm.ReadTrainingSet();
  if (!set) {
    CategoryTraining failed;
    failed.nResult = kLearnUnreadable;
    svm.m_param.m_strModelFile = modelFiles.back();
    return std::vector<CategoryTraining>(nCategories, failed);
  }
  CSpeculativeTraining training(svm, modelFiles, *set);
  workers::ForEach(nThreads, nThreads, [&training](size_t, unsigned) { training.Work(); });
  return training.Finish();
}

std::vector<int> ClassifyCategories(CSVM& svm, const std::vector<std::string>& modelFiles, size_t nCapacity,
                                    std::vector<std::vector<double>>& values, unsigned nWorkers) {
  const size_t nCategories = modelFiles.size();
  values.assign(nCategories, std::vector<double>(nCapacity, 0.0));
  std::vector<int> results(nCategories, 0);
  const unsigned nThreads = static_cast<unsigned>(std::min<size_t>(nWorkers, nCategories));
  if (nThreads <= 1) {
    for (size_t c = 0; c < nCategories; ++c) {
      progress::Tick();
      svm.m_param.m_strModelFile = modelFiles[c];
      results[c] = svm.Classify(values[c].data(), nCapacity);
    }
    return results;
  }
  std::vector<CSVM> learners(nThreads);
  for (CSVM& learner : learners) learner.m_param = svm.m_param;
  workers::ForEach(nCategories, nThreads, [&](size_t c, unsigned w) {
    learners[w].m_param.m_strModelFile = modelFiles[c];
    results[c] = learners[w].Classify(values[c].data(), nCapacity);
  });
  // Kernel values of classification count as those of one learner would.
  uint32_t nEvaluations = static_cast<uint32_t>(svm.m_nKernelEvaluations);
  for (const CSVM& learner : learners) nEvaluations += static_cast<uint32_t>(learner.m_nKernelEvaluations);
  svm.m_nKernelEvaluations = static_cast<int32_t>(nEvaluations);
  svm.m_param.m_strModelFile = modelFiles.back();
  return results;
}
