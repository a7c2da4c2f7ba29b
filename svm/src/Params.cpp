#include <cstring>

#include "SvmRecords.h"
#include "svm/SVM.h"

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

CSVM::CSVM() = default;

CSVM::~CSVM() = default;

// Copies the parameters into the two records of one training run; the
// tolerance and the bounds of the transductive step are fixed values.
void CSVM::PrepareParams(TrainingSettings& learn, KernelSettings& kernel) const {
  learn = TrainingSettings();
  learn.dSvmC = m_param.m_dSvmC;
  learn.dCostRatio = m_param.m_dCostRatio;
  learn.dTransductionPosRatio = m_param.m_dTransductionPosRatio;
  learn.nBiasedHyperplane = m_param.m_nBiasedHyperplane;
  learn.nMaxQpSize = m_param.m_nMaxQpSize;
  learn.nNewVarsInQp = m_param.m_nNewVarsInQp;
  learn.dTolerance = 0.001;
  learn.nIterToShrink = m_param.m_nIterToShrink;
  learn.nRemoveInconsistent = m_param.m_nRemoveInconsistent;
  learn.nSkipFinalOptCheck = m_param.m_nSkipFinalOptCheck;
  learn.nComputeLoo = m_param.m_nComputeLoo;
  learn.dRho = m_param.m_dRho;
  learn.nXaDepth = m_param.m_nXaDepth;
  learn.szPredictionFile[0] = '\0';
  learn.dBoundTolerance = 1e-15;
  learn.dUnlabeledCostRatio = 1.0;
  learn.dUnlabeledBound = 1e-5;

  kernel = KernelSettings();
  kernel.nKernelType = m_param.m_nKernelType;
  kernel.nPolyDegree = m_param.m_nPolyDegree;
  kernel.dRbfGamma = m_param.m_dRbfGamma;
  kernel.dScale = m_param.m_dKernelScale;
  kernel.dOffset = m_param.m_dKernelOffset;
}
