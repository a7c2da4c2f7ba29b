// Sentences segmented with the data folder this build made (skipped when the
// build has none), each against the words a Chinese reader expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SegTestSupport.h"
#include "segmentation/WordSegment.h"

namespace {

// The words of the UTF-8 `text` as the facade cuts and segments it, stop
// words kept, joined by "/".
std::string Words(CWordSegment& segmenter, const std::string& text) {
  const std::string gbk = G(text);
  std::string out;
  size_t pos = 0;
  while (gbk.c_str()[pos] != '\0') {
    const size_t length = segmenter.NextToken(gbk.c_str(), pos);
    if (length == 0) continue;
    std::string words = U(g_szToken);
    if (length > 2) {
      segmenter.SegmentSentence(g_szToken);
      words = ListText(segmenter.m_segment.List(0));
    }
    out += (out.empty() ? "" : "/") + words;
  }
  return out;
}

class GoldenSentences : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::string(ZARVIC_DATA_PARENT) + "/data/coreDict.dct"))
      GTEST_SKIP() << "no data folder in " << ZARVIC_DATA_PARENT;
    ASSERT_TRUE(segmenter->LoadData(ZARVIC_DATA_PARENT));
  }

  std::unique_ptr<CWordSegment> segmenter = std::make_unique<CWordSegment>();
};

}  // namespace

TEST_F(GoldenSentences, CommonWordsStayWholeWithAndWithoutNames) {
  struct Case {
    const char* text;
    const char* words;
  };
  const Case cases[] = {
      {"沿着直线", "沿着/直线"},              // a common word at the end of a sentence
      {"画一条直线", "画/一条/直线"},
      {"拖动鼠标", "拖动/鼠标"},              // not 拖/动鼠标
      {"他们都同意", "他们/都/同意"},         // not 同/意
      {"研究生命的起源", "研究/生命/起源"},   // not 研究生/命, 起/源
  };
  for (int16_t mode : {0, 2}) {
    segmenter->m_nAnalysisMode = mode;
    for (const Case& c : cases) EXPECT_EQ(Words(*segmenter, c.text), c.words) << c.text << " mode " << mode;
  }
}

TEST_F(GoldenSentences, TwoPersonsJoinedByAConjunction) {
  segmenter->m_nAnalysisMode = 2;
  EXPECT_EQ(Words(*segmenter, "小王和李明"), "小王/和/李明");  // not 小/王和李/明
}
