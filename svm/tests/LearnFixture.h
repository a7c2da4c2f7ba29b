#pragma once
// A learner reading and writing in one temporary folder.

#include <sstream>
#include <string>
#include <vector>

#include "svm/SVM.h"
#include "testsupport/TempDir.h"

struct LearnFixture {
  LearnFixture() {
    svm.m_param.m_strTrainFile = dir.Folder() + "train.dat";
    svm.m_param.m_strModelFile = dir.Folder() + "model1.mdl";
    svm.m_param.m_strTestFile = dir.Folder() + "test.dat";
  }
  // Classifies `text` (written as test.dat) and returns the values, or
  // {sentinel} when Classify failed.
  std::vector<double> Classify(const std::string& text, size_t nCapacity = 100) {
    dir.WriteFile("test.dat", text);
    std::vector<double> values(nCapacity, 12345.0);
    const int nResult = svm.Classify(values.data(), values.size());
    if (nResult != 0) return {12345.0};
    size_t n = 0;
    while (n < values.size() && values[n] != 12345.0) ++n;
    values.resize(n);
    return values;
  }
  std::vector<std::string> ModelLines() const {
    std::vector<std::string> lines;
    std::istringstream in(dir.ReadFile("model1.mdl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  CTempDir dir;
  CSVM svm;
};
