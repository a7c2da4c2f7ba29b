// The model file: eleven header lines "value # key", then one line per
// support vector, "coefficient number:weight ...", each ending in a blank.

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DocumentIo.h"
#include "SvmRecords.h"
#include "platform/FileLines.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/TextScanner.h"
#include "platform/VectorLine.h"

// Size at which the formatted support-vector lines are handed to the file.
static constexpr size_t kWriteBlock = size_t{1} << 16;

bool svm_internal::WriteModel(const SvmModel& model, CTextFileWriter& file) {
  file.Printf("SVM-model Version %s\n", "V3.50");
  file.Printf("%d # kernel type\n", model.kernel.nKernelType);
  file.Printf("%d # kernel parameter -d \n", model.kernel.nPolyDegree);
  file.Printf("%.8g # kernel parameter -g \n", model.kernel.dRbfGamma);
  file.Printf("%.8g # kernel parameter -s \n", model.kernel.dScale);
  file.Printf("%.8g # kernel parameter -r \n", model.kernel.dOffset);
  file.Printf("EmptyParam # kernel parameter -u \n");
  file.Printf("%d # highest feature index \n", model.nMaxFeature);
  file.Printf("%d # number of training documents \n", model.nDocCount);
  file.Printf("%d # number of support vectors plus 1 \n", model.nSvCount);
  file.Printf("%.8g # threshold b \n", model.dThreshold);
  // The support-vector lines, "%.32g " and then "%d:%.8g " per feature, are
  // formatted into a buffer that goes to the file in large pieces.
  std::string text;
  text.reserve(kWriteBlock + 4096);
  for (int i = 1; i < model.nSvCount; ++i) {
    AppendReal(text, model.pAlpha[i], 32);
    text += ' ';
    for (const FeatureWeight* p = model.ppSupportVectors[i]->pFeatures.get(); p->nFeature; ++p) {
      AppendInt(text, p->nFeature);
      text += ':';
      AppendReal(text, p->dWeight, 8);
      text += ' ';
    }
    text += '\n';
    if (text.size() >= kWriteBlock) {
      file.Write(text);
      text.clear();
    }
  }
  file.Write(text);
  return file.Close();
}

namespace {

// Reads one header line: a value matched by `format` (which ends in %n, so
// the key is known to have matched) within [nLow, nHigh].
bool ReadHeaderInt(std::FILE* pFile, const char* format, long nLow, long nHigh, int32_t& nValue) {
  long nRead = 0;
  int nEnd = -1;
  if (std::fscanf(pFile, format, &nRead, &nEnd) != 1 || nEnd < 0) return false;
  if (nRead < nLow || nRead > nHigh) return false;
  nValue = static_cast<int32_t>(nRead);
  return true;
}

// Reads one header line whose value is a real; with `bFinite` it must be a
// finite number.
bool ReadHeaderReal(std::FILE* pFile, const char* format, double& dValue, bool bFinite = true) {
  int nEnd = -1;
  return std::fscanf(pFile, format, &dValue, &nEnd) == 1 && nEnd >= 0 && (!bFinite || std::isfinite(dValue));
}

// Whether the parameters that the kernel of `k` computes with are finite.
// The header records every parameter as the settings held it; one that the
// kernel does not use (a gamma beside the linear kernel, say) never reaches
// a decision value.
bool UsedKernelParametersFinite(const KernelSettings& k) {
  switch (k.nKernelType) {
    case 1:
    case 3:
      return std::isfinite(k.dScale) && std::isfinite(k.dOffset);
    case 2:
      return std::isfinite(k.dRbfGamma);
    default:
      return true;
  }
}

bool ReadHeader(std::FILE* pFile, SvmModel& model, int nLineCount) {
  char szVersion[10] = {};
  int nEnd = -1;
  if (std::fscanf(pFile, "SVM-model Version %9s%n", szVersion, &nEnd) != 1 || nEnd < 0) return false;
  if (std::strcmp(szVersion, "V3.50") != 0) return false;
  KernelSettings& k = model.kernel;
  nEnd = -1;
  if (!ReadHeaderInt(pFile, " %ld # kernel type%n", INT_MIN, INT_MAX, k.nKernelType) ||
      !ReadHeaderInt(pFile, " %ld # kernel parameter -d%n", INT_MIN, INT_MAX, k.nPolyDegree) ||
      !ReadHeaderReal(pFile, " %lf # kernel parameter -g%n", k.dRbfGamma, false) ||
      !ReadHeaderReal(pFile, " %lf # kernel parameter -s%n", k.dScale, false) ||
      !ReadHeaderReal(pFile, " %lf # kernel parameter -r%n", k.dOffset, false) || !UsedKernelParametersFinite(k) ||
      std::fscanf(pFile, " %49s # kernel parameter -u%n", k.szCustom, &nEnd) != 1 || nEnd < 0 ||
      !ReadHeaderInt(pFile, " %ld # highest feature index%n", 0, INT_MAX - 1, model.nMaxFeature) ||
      !ReadHeaderInt(pFile, " %ld # number of training documents%n", 0, INT_MAX, model.nDocCount) ||
      !ReadHeaderInt(pFile, " %ld # number of support vectors plus 1%n", 1, nLineCount, model.nSvCount) ||
      !ReadHeaderReal(pFile, " %lf # threshold b%n", model.dThreshold)) {
    return false;
  }
  // The rest of line 11, so that the next read starts at the first support vector.
  return std::fscanf(pFile, " ") == 0;
}

// Reads one support-vector line into the model's position `i`. Every line
// of a model ends in a line end, so one without it was cut short.
bool ReadSupportVector(char* line, FeatureWeight* pBuffer, int nBufferSize, SvmModel& model, int i) {
  const size_t nLength = std::strlen(line);
  if (nLength == 0 || (line[nLength - 1] != '\n' && line[nLength - 1] != '\r')) return false;
  const char* end = nullptr;
  model.pAlpha[i] = ReadReal(line, line + nLength, &end);
  if (end == line || !std::isfinite(model.pAlpha[i])) return false;
  const int nPairs = vector_line::ReadStrictPairs(vector_line::SkipFirstToken(line), pBuffer, nBufferSize, true);
  if (nPairs < 0) return false;
  if (nPairs > 0 && pBuffer[nPairs - 1].nFeature > model.nMaxFeature) return false;
  for (int p = 0; p < nPairs; ++p)
    if (!std::isfinite(pBuffer[p].dWeight)) return false;
  svm_internal::FillDocument(model.ownedVectors[static_cast<size_t>(i)], pBuffer, nPairs + 1, -1);
  model.ppSupportVectors[i] = &model.ownedVectors[static_cast<size_t>(i)];
  return true;
}

}  // namespace

int svm_internal::ReadModel(const std::string& path, SvmModel& model, int nLineCount, int nFeatureBuffer,
                            int nLineBuffer) {
  std::unique_ptr<FeatureWeight[]> buffer(new FeatureWeight[static_cast<size_t>(nFeatureBuffer) + 10]);
  std::unique_ptr<char[]> line(new char[static_cast<size_t>(nLineBuffer)]);
  std::FILE* pFile = fs_gbk::OpenRegular(path);
  if (!pFile) return -1;
  const OwnedFile closer(pFile);
  bool bOk = ReadHeader(pFile, model, nLineCount);
  if (bOk) {
    CFileLines lines(pFile);  // the support-vector lines, from where the header ends
    model.ppSupportVectors.assign(static_cast<size_t>(model.nSvCount), nullptr);
    model.pAlpha.assign(static_cast<size_t>(model.nSvCount), 0.0);
    model.ownedVectors.clear();
    model.ownedVectors.resize(static_cast<size_t>(model.nSvCount));
    for (int i = 1; bOk && i < model.nSvCount; ++i) {
      bOk = lines.Next(line.get(), nLineBuffer) &&
            ReadSupportVector(line.get(), buffer.get(), nFeatureBuffer, model, i);
    }
  }
  return bOk ? 0 : -1;
}
