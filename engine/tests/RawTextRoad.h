#pragma once
// A small raw-text training and test corpus, and the whole road over it as
// the workbench's steps run it, with the segmenter's real data folder (the
// fixture skips its tests when the build has none).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/TextClassifier.h"
#include "platform/Gbk.h"
#include "platform/StartupDir.h"
#include "platform/Workers.h"
#include "testsupport/TempDir.h"

namespace raw_text_road {

namespace fs = std::filesystem;

inline std::string G(const std::string& utf8) { return gbk::FromUtf8(utf8).value(); }

const char* const kSport[] = {"中国队在比赛中获得了冠军。运动员说：这次比赛很难。", "足球比赛在北京举行，球迷很多。",
                              "孙晓燕和周建国参加了篮球比赛", "运动员每天训练，教练很满意。"};
const char* const kMusic[] = {"音乐会在上海举行，听众很多。", "钢琴家演奏了一首新的乐曲。", "歌手在音乐节上唱了三首歌。",
                              "乐队的演出很成功，音乐很好听。"};

// A training and a test corpus in `dir`, with a category without documents
// and a document that cannot be opened (a link to nothing, left out as a
// document that cannot be read).
inline void WriteCorpus(const CTempDir& dir) {
  for (const char* part : {"train", "test"}) {
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      dir.WriteFile(std::string(part) + "/sport/s" + n + ".txt", G(kSport[(i + (part[1] == 'e')) % 4]) + "\r\n");
      dir.WriteFile(std::string(part) + "/music/m" + n + ".txt", G(kMusic[(i + (part[1] == 'e')) % 4]));
    }
    dir.MakeFolder(std::string(part) + "/empty");
    fs::create_symlink(dir.Folder() + "nowhere.txt", dir.Folder() + part + "/music/broken.txt");
  }
  dir.MakeFolder("model");
}

// Every file under `dir` and its bytes.
inline std::map<std::string, std::string> Files(const CTempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.Folder())) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), dir.Folder()).string();
    files[relative] = dir.ReadFile(relative);
  }
  return files;
}

// Preprocessing, features by `nMethod` (chi-square unless given),
// vectors and support-vector classification of the test corpus, as the
// workbench's steps run them.
inline void RunRoad(const CTempDir& dir, CTextClassifier& engine, int32_t nMethod = 0) {
  engine.m_strTrainingFolder = dir.Folder() + "train/";
  engine.m_strResultFolder = dir.Folder() + "model/";
  engine.m_nTextFormat = 0;
  engine.m_nClassCount = 3;
  ASSERT_EQ(engine.PreprocessTraining(), 1);
  // N, as the training-text dialog counts it: without it every idf is
  // ln(0 / df) and every weight and decision value NaN.
  engine.m_nTrainingDocs = 0;
  for (const ClassInfo& c : engine.m_vecClasses) engine.m_nTrainingDocs += c.nDocCount;
  engine.BuildFeatureIndex();
  engine.m_nFSMethod = nMethod;
  engine.m_nNewDimension = 30;
  engine.SelectFeatures();
  engine.WriteVectorFile();
  dir.WriteFile("model/params.dat",
                "SVM # Classifier\r\n1 # Biased Hyperplane\r\n0 # Kernel Type\r\n0.001000 # Epsion\r\n"
                "1 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
                "0.000000 # Kernel Parameter -c\r\n");
  engine.m_strOriginalFolder = dir.Folder() + "test/";
  engine.m_nVectorMode = 1;
  ASSERT_EQ(engine.PreprocessOriginal(), 1);
  engine.WriteVectorFile();
  engine.Classify();
  engine.WriteResult();
}

class RawTextRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
      GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
    m_previousStartup = GetStartupDir();
    SetStartupDir(ZARVIC_DATA_PARENT);
  }
  void TearDown() override {
    workers::SetCount(0);
    if (!IsSkipped()) SetStartupDir(m_previousStartup);
  }
  std::string m_previousStartup;
};

}  // namespace raw_text_road
