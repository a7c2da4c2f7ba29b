#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SvmTestSupport.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "testsupport/TempDir.h"

namespace {

using namespace svm_internal;

const char kHeader[] =
    "SVM-model Version V3.50\r\n"
    "0 # kernel type\r\n"
    "1 # kernel parameter -d \r\n"
    "1 # kernel parameter -g \r\n"
    "1 # kernel parameter -s \r\n"
    "0 # kernel parameter -r \r\n"
    "EmptyParam # kernel parameter -u \r\n"
    "7 # highest feature index \r\n"
    "4 # number of training documents \r\n";

std::string TwoVectorFile() {
  return std::string(kHeader) + "3 # number of support vectors plus 1 \r\n0.5 # threshold b \r\n" +
         "0.25 3:0.5 7:1.25 \r\n-1 2:0.75 \r\n";
}

// Reads `path` as the classifier does: sizes from the scan, then the reader.
int ReadBack(const std::string& path, SvmModel& model) {
  std::FILE* pFile = fs_gbk::OpenFile(path, "r");
  if (!pFile) return -1;
  FileSizeFigures f;
  if (!ScanFileSize(pFile, f)) return -1;
  return ReadModel(path, model, f.nLineCount, f.nMostBlanks + 2, f.nLongestLine + 2);
}

TEST(ModelFileTest, WritesTheFileByteForByte) {
  CTempDir dir;
  const SvmDoc a = MakeDoc({{3, 0.5}, {7, 1.25}}), b = MakeDoc({{2, 0.75}});
  SvmModel model;
  model.nSvCount = 3;
  model.dThreshold = 0.5;
  model.ppSupportVectors = {nullptr, &a, &b};
  model.pAlpha = {0.0, 0.25, -1.0};
  model.nMaxFeature = 7;
  model.nDocCount = 4;
  std::strcpy(model.kernel.szCustom, "ignored");
  CTextFileWriter file;
  ASSERT_TRUE(file.Open(dir.Folder() + "model1.mdl"));
  WriteModel(model, file);
  EXPECT_EQ(dir.ReadFile("model1.mdl"), TwoVectorFile());

  model.nSvCount = 1;
  ASSERT_TRUE(file.Open(dir.Folder() + "model2.mdl"));
  WriteModel(model, file);
  EXPECT_EQ(dir.ReadFile("model2.mdl"),
            std::string(kHeader) + "1 # number of support vectors plus 1 \r\n0.5 # threshold b \r\n");
}

// The support-vector lines as printf writes them: "%.32g " for the
// coefficient, "%d:%.8g " per feature.
std::string PrintfLines(const SvmModel& model) {
  std::string text;
  char buf[128];
  for (int i = 1; i < model.nSvCount; ++i) {
    std::snprintf(buf, sizeof buf, "%.32g ", model.pAlpha[i]);
    text += buf;
    for (const FeatureWeight* p = model.ppSupportVectors[i]->pFeatures.get(); p->nFeature; ++p) {
      std::snprintf(buf, sizeof buf, "%d:%.8g ", p->nFeature, p->dWeight);
      text += buf;
    }
    text += "\r\n";
  }
  return text;
}

TEST(ModelFileTest, WritesNumbersAsPrintfDoes) {
  // Coefficients and weights of every kind, and enough lines that the writer
  // hands its buffer to the file several times.
  const double values[] = {1.0 / 3.0, -2.5e-17, 1e300, 123456789.123, 0.1, 1e-5, 1e-4, 100000000.0, 123456789.0,
                           99999999.5, 5e-324, -0.0, 0.001, 2.0 / 3.0, -1.0, 0.999999995, 1.7976931348623157e308};
  const int nValues = static_cast<int>(sizeof values / sizeof values[0]);
  std::vector<SvmDoc> docs;
  SvmModel model;
  model.pAlpha.push_back(0.0);
  for (int i = 0; i < 3000; ++i) {
    std::vector<std::pair<int, double>> pairs;
    for (int j = 0; j < 12; ++j) pairs.push_back({1 + j * 97 + i % 97, values[(i + j) % nValues] * (1 + i % 5)});
    docs.push_back(MakeDoc(pairs));
    model.pAlpha.push_back(values[i % nValues] / (1 + i % 7));
  }
  docs.push_back(MakeDoc({}));  // a support vector without features
  model.pAlpha.push_back(0.75);
  model.ppSupportVectors.push_back(nullptr);
  for (const SvmDoc& d : docs) model.ppSupportVectors.push_back(&d);
  model.nSvCount = static_cast<int>(model.ppSupportVectors.size());
  model.dThreshold = -1.0 / 7.0;
  model.nMaxFeature = 2000;
  model.nDocCount = 5000;
  CTempDir dir;
  CTextFileWriter file;
  ASSERT_TRUE(file.Open(dir.Folder() + "model.mdl"));
  WriteModel(model, file);
  const std::string written = dir.ReadFile("model.mdl");
  const std::string header =
      "SVM-model Version V3.50\r\n0 # kernel type\r\n1 # kernel parameter -d \r\n1 # kernel parameter -g \r\n"
      "1 # kernel parameter -s \r\n0 # kernel parameter -r \r\nEmptyParam # kernel parameter -u \r\n"
      "2000 # highest feature index \r\n5000 # number of training documents \r\n";
  EXPECT_EQ(written, header + "3002 # number of support vectors plus 1 \r\n-0.14285714 # threshold b \r\n" +
                         PrintfLines(model));
  EXPECT_NE(written.find("\r\n0.75 \r\n"), std::string::npos);
}

TEST(ModelFileTest, ReadsTheFileBack) {
  CTempDir dir;
  dir.WriteFile("model.mdl", TwoVectorFile());
  SvmModel model;
  ASSERT_EQ(ReadBack(dir.Folder() + "model.mdl", model), 0);
  EXPECT_EQ(model.nSvCount, 3);
  EXPECT_DOUBLE_EQ(model.dThreshold, 0.5);
  EXPECT_EQ(model.nMaxFeature, 7);
  EXPECT_EQ(model.nDocCount, 4);
  EXPECT_STREQ(model.kernel.szCustom, "EmptyParam");
  EXPECT_DOUBLE_EQ(model.pAlpha[1], 0.25);
  EXPECT_DOUBLE_EQ(model.pAlpha[2], -1.0);
  const FeatureWeight* p = model.ppSupportVectors[1]->pFeatures.get();
  EXPECT_EQ(p[0].nFeature, 3);
  EXPECT_DOUBLE_EQ(p[1].dWeight, 1.25);
  EXPECT_EQ(p[2].nFeature, 0);
  EXPECT_DOUBLE_EQ(model.ppSupportVectors[1]->dSquaredLength, 0.25 + 1.5625);
  EXPECT_EQ(model.ppSupportVectors[2]->nDocNum, -1);
}

TEST(ModelFileTest, AcceptsBareLineFeeds) {
  CTempDir dir;
  std::string text = TwoVectorFile();
  std::string bare;
  for (char c : text)
    if (c != '\r') bare += c;
  dir.WriteFile("model.mdl", bare);
  SvmModel model;
  EXPECT_EQ(ReadBack(dir.Folder() + "model.mdl", model), 0);
  EXPECT_EQ(model.nSvCount, 3);
}

TEST(ModelFileTest, RejectsMalformedFiles) {
  const std::string good = TwoVectorFile();
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // `good` with the kernel type `type` and one header value replaced.
  auto kernel = [&](const std::string& type, const std::string& from, const std::string& to) {
    std::string s = replace(from, to);
    s.replace(s.find("0 # kernel type"), 1, type);
    return s;
  };
  const std::string cases[] = {
      replace("V3.50", "V3.51"),
      replace("V3.50", "V3.500"),
      replace("V3.50", ""),
      replace("# kernel type", "# kernel kind"),
      replace("1 # kernel parameter -d", "x # kernel parameter -d"),
      replace("EmptyParam", std::string(60, 'E')),
      replace("3 # number of support vectors", "4 # number of support vectors"),   // more than the file holds
      replace("3 # number of support vectors", "0 # number of support vectors"),
      replace("3 # number of support vectors", "99999999999 # number of support vectors"),
      replace("7 # highest", "-1 # highest"),
      replace("7:1.25", "9:1.25"),    // above the highest feature index
      replace("7:1.25", "-7:1.25"),
      replace("3:0.5 7:1.25", "7:1.25 3:0.5"),
      replace("-1 2:0.75", "-1 2:x"),
      replace("-1 2:0.75", "abc 2:0.75"),
      good.substr(0, good.size() - 14),  // truncated in the last support vector's line
      good.substr(0, good.size() - 4),   // the last line cut short of its end: "-1 2:0.7"
      good.substr(0, good.size() - 2),   // the last line without its line end
      good.substr(0, 60),
      "",
      // Numbers that are not finite give decision values that are not: the
      // parameters of the model's kernel.
      kernel("2", "1 # kernel parameter -g", "nan # kernel parameter -g"),
      kernel("2", "1 # kernel parameter -g", "inf # kernel parameter -g"),
      kernel("1", "1 # kernel parameter -s", "-inf # kernel parameter -s"),
      kernel("3", "0 # kernel parameter -r", "NAN # kernel parameter -r"),
      replace("0.5 # threshold b", "nan # threshold b"),
      replace("0.25 3:0.5", "inf 3:0.5"),
      replace("7:1.25", "7:nan"),
  };
  CTempDir dir;
  for (const std::string& text : cases) {
    dir.WriteFile("bad.mdl", text);
    SvmModel model;
    EXPECT_EQ(ReadBack(dir.Folder() + "bad.mdl", model), -1) << text;
  }
  SvmModel model;
  EXPECT_EQ(ReadBack(dir.Folder() + "missing.mdl", model), -1);
}

// The header records every kernel parameter as the settings held it; one
// that the model's kernel does not compute with may be any number, as the
// settings dialog takes any: the model reads.
TEST(ModelFileTest, AcceptsParametersThatItsKernelDoesNotUse) {
  const std::string good = TwoVectorFile();
  auto header = [&](const char* type, const char* g, const char* s, const char* r) {
    std::string text = good;
    auto set = [&text](const std::string& key, const char* value) {
      const size_t end = text.find(key);
      const size_t begin = text.rfind('\n', end) + 1;
      text.replace(begin, end - begin, value);
    };
    set(" # kernel type", type);
    set(" # kernel parameter -g", g);
    set(" # kernel parameter -s", s);
    set(" # kernel parameter -r", r);
    return text;
  };
  const std::string cases[] = {
      header("0", "inf", "nan", "-inf"),  // linear
      header("1", "nan", "2", "1"),       // polynomial: d, s and r
      header("2", "1", "inf", "nan"),     // radial basis: g
      header("3", "-inf", "1", "0"),      // sigmoid: s and r
      header("4", "nan", "nan", "nan"),   // the custom kernel has fixed constants
      header("7", "nan", "inf", "inf"),   // a type outside 0-4: the constant kernel
  };
  CTempDir dir;
  for (const std::string& text : cases) {
    dir.WriteFile("unused.mdl", text);
    SvmModel model;
    EXPECT_EQ(ReadBack(dir.Folder() + "unused.mdl", model), 0) << text;
    EXPECT_EQ(model.nSvCount, 3) << text;
  }
}

}  // namespace
