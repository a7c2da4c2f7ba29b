#pragma once
// The two-class support-vector learner: trains one category against all
// others from a sparse vector file into a model file, and computes the
// decision value of every line of a vector file under such a model.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Settings and file paths of the learner. The engine writes the public
// fields directly; the record is never reset between runs.
class CCompute_Param {
 public:
  // Sets every field to its default and the three paths to empty strings.
  CCompute_Param();
  virtual ~CCompute_Param();

  double m_dSvmC;                  // upper bound C on the multipliers; 0.0 derives it from the data
  double m_dCostRatio;             // factor on C for positive examples
  int32_t m_nBiasedHyperplane;     // nonzero: the hyperplane has a threshold b
  int32_t m_nRemoveInconsistent;   // 0 off; 1, 2, 3: rule that sets inconsistent examples aside
  int32_t m_nComputeLoo;           // nonzero: leave-one-out estimate after training
  double m_dRho;                   // rho of the leave-one-out pruning and the xi/alpha estimates
  int32_t m_nXaDepth;              // depth of the xi/alpha estimates
  double m_dTransductionPosRatio;  // share of unlabelled examples labelled positive
  int32_t m_nKernelType;           // 0 linear, 1 polynomial, 2 radial basis, 3 sigmoid, 4 custom
  int32_t m_nPolyDegree;           // degree d of the polynomial kernel
  double m_dRbfGamma;              // gamma of the radial-basis kernel
  double m_dKernelScale;           // s, factor on the dot product (polynomial, sigmoid)
  double m_dKernelOffset;          // c, constant of the polynomial and sigmoid kernels
  int32_t m_nMaxQpSize;            // q, the largest working set
  int32_t m_nNewVarsInQp;          // examples that may enter the working set per iteration
  int32_t m_nCacheSize;            // kernel cache in megabytes (non-linear kernels)
  double m_dEpsilon;               // tolerance from "params.dat"; kept for the engine, unused here
  int32_t m_nIterToShrink;         // iterations at a bound before an example may be shrunk
  int32_t m_nSkipFinalOptCheck;    // nonzero: no final test of shrunk examples (non-linear)
  std::string m_strTrainFile;      // path of the training vector file (GBK)
  std::string m_strModelFile;      // path of the model file of the current category (GBK)
  std::string m_strTestFile;       // path of the vector file to classify (GBK)
};

// The learner's result record; it carries no data.
class CCompute_Result {
 public:
  virtual ~CCompute_Result();
};

// What one training run of a learner leaves to the next: the solver's
// adaptive limits, the size of its work areas, and the first two values of
// its dual area, from which a subproblem that no dual solve answered takes
// its threshold.
struct SolverState {
  int32_t nPrecisionViolations = 0;  // failed solver runs since the last relaxation
  int32_t nMaxIterations = 200;      // iteration budget of every solver run
  double dLinDepSensitivity = 1e-8;  // pivots below this are linearly dependent
  int32_t nCapacity = 0;             // q of the work areas; 0 before the first solver call
  double dDual[2] = {0.0, 0.0};      // the first two dual values
};

// True when `a` and `b` hold the same limits and capacity, bit for bit.
bool SameSolverLimits(const SolverState& a, const SolverState& b);

// True when `a` and `b` are the same state, bit for bit.
bool SameSolverState(const SolverState& a, const SolverState& b);

// The results of CSVM::Learn.
enum LearnResult : int {
  kLearnConverged = 0,     // trained; the model file is written
  kLearnStoppedEarly = 1,  // trained without converging; the model file is written
  kLearnUnreadable = -1,   // the training file cannot be opened or read whole (no regular file, a
                           // read that fails), or its data do not fit in memory
  kLearnNotWritten = -2,   // the model file could not be written whole
  kLearnNotFinite = -3,    // the training met a value that is not finite (a kernel value, or a dual
                           // value of the solver state it would hand on): the kernel settings give
                           // no finite model here
  kLearnNoSupportVectors = -4,  // the model has no support vector although the training held examples
                                // of both labels: it violates every example's margin condition, so it
                                // is no optimum (kernel values so large that the bound C they give is nil)
};

// The results of CSVM::Classify.
enum ClassifyResult : int {
  kClassified = 0,            // one decision value per accepted line is written
  kClassifyUnreadable = -1,   // a file cannot be read as it must be (see CSVM::Classify); nothing written
  kClassifyNotFinite = -3,    // a kernel value of a support vector and a document is not finite; nothing written
};

struct SvmTrainingSet;
namespace svm_internal {
class CSubproblemSolver;
}

// One two-class learner. Its solver work areas and adaptive limits live as
// long as the object and are shared by every training run it makes.
class CSVM {
 public:
  // Builds the parameters with their defaults and the solver state empty.
  CSVM();
  virtual ~CSVM();
  CSVM(const CSVM&) = delete;
  CSVM& operator=(const CSVM&) = delete;

  // Trains the 1-based category `k` against all others from
  // m_param.m_strTrainFile and writes the model to m_param.m_strModelFile.
  // Returns a LearnResult: kLearnConverged, or kLearnStoppedEarly when the
  // training stopped before the optimality conditions held within the
  // tolerance (it stopped converging; the model of its last iteration is
  // written and m_dMaxDiff tells the violation left). A training that fails
  // (a negative result) writes no model file, so any earlier one stays as it
  // was, and leaves the solver state as it found it, so that nothing of it
  // reaches a later training.
  int Learn(int k);

  // The documents of m_param.m_strTrainFile read once, so that several
  // categories (on several learners at once) can be trained from them; null
  // when the file cannot be opened or read whole or its data do not fit in
  // memory.
  std::shared_ptr<const SvmTrainingSet> ReadTrainingSet() const;

  // Learn(k) from documents that ReadTrainingSet read: the same model, as
  // long as the file has not changed since.
  int Learn(int k, const SvmTrainingSet& set);

  // Reads the model m_param.m_strModelFile and writes one decision value per
  // accepted line of m_param.m_strTestFile into `pValues`, in line order,
  // never more than `nCapacity` values. Returns a ClassifyResult:
  // kClassified; kClassifyUnreadable when either file cannot be opened or
  // read whole (no regular file, a read that fails), the model file is not a
  // readable "V3.50" model (also one cut short, or holding a threshold,
  // coefficient, weight or parameter of its kernel that is not finite) or
  // the model does not fit in memory; kClassifyNotFinite when a kernel value
  // of the model and a document is not finite. After a failure nothing has
  // been written.
  int Classify(double* pValues, size_t nCapacity);

  // The solver state as the next training run would find it, and the same
  // state put in place (work areas sized for its capacity, dual area zero
  // beyond its first two values).
  SolverState GetSolverState() const;
  void SetSolverState(const SolverState& state);

  // True when the last training run took a threshold from dual values that
  // it had not computed itself, or ended without computing the first two
  // dual values: its model or the state it leaves may then depend on the
  // dual values it started with, not only on the limits and the capacity.
  bool LastRunUsedCarriedDual() const;

  CCompute_Param m_param;    // settings and paths
  CCompute_Result m_result;  // no content

  // Inspection values of the last training run.
  double m_dMaxDiff = 0.0;            // largest violation of the optimality conditions left
  int32_t m_nMisclassified = 0;       // training examples on the wrong side of the hyperplane
  int32_t m_nKernelEvaluations = 0;   // kernel evaluations of the run
  int32_t m_nIterations = 0;          // decomposition iterations of the run
  char m_szMessage[64] = {};          // "Number of switches: N\n" of the last finished transductive run

 private:
  // The solver's work areas and adaptive limits, kept from the first
  // training run to the object's end and shared by every run it makes.
  std::unique_ptr<svm_internal::CSubproblemSolver> m_pSolver;
};
