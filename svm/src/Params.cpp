// The learner's parameter record and the two records of one training run
// filled from it.

#include <cstring>

#include "LearnClassify.h"

CCompute_Param::CCompute_Param()
    : m_dSvmC(0.0),
      m_dCostRatio(1.0),
      m_nBiasedHyperplane(1),
      m_nRemoveInconsistent(0),
      m_nComputeLoo(0),
      m_dRho(1.0),
      m_nXaDepth(0),
      m_dTransductionPosRatio(1.0),
      m_nKernelType(0),
      m_nPolyDegree(1),
      m_dRbfGamma(1.0),
      m_dKernelScale(1.0),
      m_dKernelOffset(0.0),
      m_nMaxQpSize(10),
      m_nNewVarsInQp(10),
      m_nCacheSize(40),
      m_dEpsilon(0.001),
      m_nIterToShrink(100),
      m_nSkipFinalOptCheck(1) {}

CCompute_Param::~CCompute_Param() = default;

CCompute_Result::~CCompute_Result() = default;

namespace svm_internal {

namespace {

// The fixed values of every training run: the tolerance on the optimality
// conditions, the margin within which a multiplier lies on its bound, and
// the cost factor and starting bound (a share of C) of unlabelled examples.
constexpr double kTolerance = 0.001;
constexpr double kBoundTolerance = 1e-15;
constexpr double kUnlabeledCostRatio = 1.0;
constexpr double kUnlabeledBound = 1e-5;

}  // namespace

void PrepareParams(const CCompute_Param& param, TrainingSettings& learn, KernelSettings& kernel) {
  learn = TrainingSettings();
  learn.dSvmC = param.m_dSvmC;
  learn.dCostRatio = param.m_dCostRatio;
  learn.dTransductionPosRatio = param.m_dTransductionPosRatio;
  learn.nBiasedHyperplane = param.m_nBiasedHyperplane;
  learn.nMaxQpSize = param.m_nMaxQpSize;
  learn.nNewVarsInQp = param.m_nNewVarsInQp;
  learn.dTolerance = kTolerance;
  learn.nIterToShrink = param.m_nIterToShrink;
  learn.nRemoveInconsistent = param.m_nRemoveInconsistent;
  learn.nSkipFinalOptCheck = param.m_nSkipFinalOptCheck;
  learn.nComputeLoo = param.m_nComputeLoo;
  learn.dRho = param.m_dRho;
  learn.nXaDepth = param.m_nXaDepth;
  learn.szPredictionFile[0] = '\0';
  learn.dBoundTolerance = kBoundTolerance;
  learn.dUnlabeledCostRatio = kUnlabeledCostRatio;
  learn.dUnlabeledBound = kUnlabeledBound;

  kernel = KernelSettings();
  kernel.nKernelType = param.m_nKernelType;
  kernel.nPolyDegree = param.m_nPolyDegree;
  kernel.dRbfGamma = param.m_dRbfGamma;
  kernel.dScale = param.m_dKernelScale;
  kernel.dOffset = param.m_dKernelOffset;
}

}  // namespace svm_internal
