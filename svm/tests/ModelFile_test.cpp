#include <gtest/gtest.h>

#include "SvmTestAccess.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "testsupport/TempDir.h"

namespace {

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
  const FileSizeFigures f = ScanFileSize(pFile);
  return CSVMTestAccess::ReadModel(path, model, f.nLineCount, f.nMostBlanks + 2, f.nLongestLine + 2);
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
  CSVMTestAccess::WriteModel(model, file);
  EXPECT_EQ(dir.ReadFile("model1.mdl"), TwoVectorFile());

  model.nSvCount = 1;
  ASSERT_TRUE(file.Open(dir.Folder() + "model2.mdl"));
  CSVMTestAccess::WriteModel(model, file);
  EXPECT_EQ(dir.ReadFile("model2.mdl"),
            std::string(kHeader) + "1 # number of support vectors plus 1 \r\n0.5 # threshold b \r\n");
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
      good.substr(0, 60),
      "",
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

}  // namespace
