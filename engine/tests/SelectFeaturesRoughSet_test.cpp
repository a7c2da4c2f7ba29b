// Feature selection by the rough-set method: the decision table built from
// the training corpus, the ranking kept until the next feature index, the
// message with the reduct's size, and the quota per category.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>

#include "SegCorpus.h"

namespace {

// "粗集约简后的特征项数：" and "粗糙集" in GBK.
const std::string kSizeText =
    "\xB4\xD6\xBC\xAF\xD4\xBC\xBC\xF2\xBA\xF3\xB5\xC4\xCC\xD8\xD5\xF7\xCF\xEE\xCA\xFD\xA3\xBA";
const std::string kCaption = "\xB4\xD6\xB2\xDA\xBC\xAF";

// Term table A, C, B: A in both documents of c0 (d2 lists it twice, so the
// index counts it three times), C in all four, B in one of c1. A and B are
// the candidates; A alone tells the categories apart and is the reduct.
void MakeCorpus(const CSegCorpus& c) {
  c.Add("train/c0/d1.seg", "A:1\r\nC:1\r\n");
  c.Add("train/c0/d2.seg", "A:1\r\nA:2\r\nC:1\r\n");
  c.Add("train/c1/d3.seg", "B:1\r\nC:1\r\n");
  c.Add("train/c1/d4.seg", "C:1\r\n");
}

struct Engine {
  CTextClassifier engine;
  std::vector<EngineMessage> messages;
  Engine() {
    engine.SetMessageSink([this](const EngineMessage& m) { messages.push_back(m); });
  }
  void Index(const CSegCorpus& c) {
    c.Preprocess(engine);
    engine.BuildFeatureIndex();
  }
  void Select(uint32_t nDimension) {
    engine.m_nFSMethod = 3;
    engine.m_nNewDimension = nDimension;
    engine.SelectFeatures();
  }
};

// Makes a Unix socket at `path`: a directory entry that is not a folder
// and that no one can open as a file.
bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

}  // namespace

TEST(RoughSetSelection, FeaturesFromTheCorpusWithTheReductSize) {
  CSegCorpus c;
  MakeCorpus(c);
  Engine e;
  e.Index(c);
  c.Add("train/c1/d3.seg", "B:1\r\nZ:1\r\nC:1\r\n");  // Z is not in the term table
  e.engine.m_nVectorMode = 1;
  e.engine.m_knn.m_bLoaded = true;
  e.Select(2);

  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.messages[0].strText, kSizeText + "1");
  EXPECT_EQ(e.messages[0].strCaption, kCaption);
  EXPECT_EQ(e.engine.m_nReductSize, 1u);
  EXPECT_EQ(e.engine.m_lstRankedAttributes, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(e.engine.m_lstAttributeClasses, (std::vector<int32_t>{-1, 1}));
  // Quota (2 - 1) / 2 = 0: B comes after the reduct from the deferred terms.
  EXPECT_EQ(c.Read("model/features.txt"), "0 A 0.287682\r\n1 B 1.386294\r\n");
  ASSERT_EQ(e.engine.m_mapFeatures.size(), 2u);
  EXPECT_EQ(e.engine.m_mapFeatures.at("B").nIndex, 1u);
  EXPECT_DOUBLE_EQ(e.engine.m_mapFeatures.at("B").dIdf, std::log(4.0));
  EXPECT_EQ(e.engine.m_mapAllTerms.at("C").nIndex, 1u);
  // A listed twice in d2 is one attribute, Z is skipped, and C, not a
  // candidate, is gone.
  ASSERT_EQ(e.engine.m_roughSet.m_lstObjects.size(), 4u);
  EXPECT_EQ(e.engine.m_roughSet.m_lstObjects[1].mapAttributes, (AttributeValues{{0, 1}}));
  EXPECT_EQ(e.engine.m_roughSet.m_lstObjects[2].mapAttributes, (AttributeValues{{2, 1}}));
  EXPECT_EQ(e.engine.m_nVectorMode, 0);
  EXPECT_FALSE(e.engine.m_knn.m_bLoaded);

  // "train.dat" follows the features.
  e.engine.WriteVectorFile();
  EXPECT_EQ(c.Read("model/train.dat").substr(0, 11), "1 1:1.00000");
}

TEST(RoughSetSelection, RankingKeptUntilTheNextFeatureIndex) {
  CSegCorpus c;
  MakeCorpus(c);
  Engine e;
  e.Index(c);
  e.Select(2);
  ASSERT_EQ(e.engine.m_bRoughSetReady, 1);

  // A document added now is not read: the second selection, with another
  // number of features, writes from the same ranking.
  c.Add("train/c1/d5.seg", "A:1\r\nZ:1\r\n");
  e.Select(1);
  EXPECT_EQ(e.engine.m_roughSet.m_lstObjects.size(), 4u);
  EXPECT_EQ(c.Read("model/features.txt"), "0 A 0.287682\r\n");
  ASSERT_EQ(e.messages.size(), 2u);  // shown on every selection
  EXPECT_EQ(e.messages[1].strText, kSizeText + "1");

  // Another method in between reorders the term table, not the positions.
  e.engine.m_nFSMethod = 0;
  e.engine.SelectFeatures();
  e.Select(2);
  EXPECT_EQ(c.Read("model/features.txt"), "0 A 0.287682\r\n1 B 1.386294\r\n");

  // A new feature index prepares again, with the new document.
  e.Index(c);
  EXPECT_EQ(e.engine.m_bRoughSetReady, 0);
  e.Select(2);
  EXPECT_EQ(e.engine.m_roughSet.m_lstObjects.size(), 5u);
  EXPECT_EQ(e.engine.m_bRoughSetReady, 1);
}

// The picking of features from a ranking, set by hand: a..g are the terms
// at positions 0..6 (idf 0.1 .. 0.7).
TEST(RoughSetSelection, QuotaPerCategory) {
  const struct Case {
    const char* name;
    uint32_t nClasses, nDimension, nReductSize;
    std::vector<int32_t> tags;  // of positions 0, 1, 2, ...
    std::string features;       // the terms of "features.txt" in order
  } cases[] = {
      {"quota 1", 2, 5, 2, {-1, -1, 0, 0, 1, 0, 1}, "abced"},
      // 8 / 3 = 2 per category, then the deferred terms in ranking order.
      {"remainder dropped", 3, 10, 2, {-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0}, "abcdfgijeh"},
      {"reduct fills D", 2, 2, 2, {-1, -1, 0, 1}, "ab"},
      {"reduct beyond D", 2, 1, 2, {-1, -1, 0, 1}, "a"},
      {"ranking shorter than D", 2, 6, 1, {-1, 1, 0}, "abc"},
      {"no ranking", 2, 3, 0, {}, ""},
      {"no categories", 0, 3, 1, {-1}, "a"},
  };
  for (const Case& k : cases) {
    CSegCorpus c;
    Engine e;
    e.engine.m_strResultFolder = c.Folder("model/");
    e.engine.m_nClassCount = k.nClasses;
    e.engine.m_nOldDimension = 12;
    e.engine.m_bRoughSetReady = 1;
    e.engine.m_nReductSize = k.nReductSize;
    e.engine.m_lstAttributeClasses = k.tags;
    e.engine.m_lstRankedAttributes.clear();
    for (uint32_t p = 0; p < k.tags.size(); ++p) {
      e.engine.m_lstRankedAttributes.push_back(p);
      e.engine.m_mapAllTerms[std::string(1, char('a' + p))] = {p, 0.1 * (p + 1)};
    }
    e.Select(k.nDimension);

    std::string want;
    for (size_t n = 0; n < k.features.size(); ++n) {
      char line[64];
      std::snprintf(line, sizeof line, "%zu %c %.6f\r\n", n, k.features[n], 0.1 * (k.features[n] - 'a' + 1));
      want += line;
    }
    EXPECT_EQ(c.Read("model/features.txt"), want) << k.name;
    EXPECT_EQ(e.engine.m_mapFeatures.size(), k.features.size()) << k.name;
    ASSERT_EQ(e.messages.size(), 1u);
    EXPECT_EQ(e.messages[0].strText, kSizeText + std::to_string(k.nReductSize)) << k.name;
  }
}

TEST(RoughSetSelection, BadInputGivesShortRankings) {
  // A ".seg" entry that cannot be opened counts as a document without
  // terms, as an empty file does; an empty category folder adds no document.
  std::string features[2];
  for (int unreadable = 0; unreadable < 2; ++unreadable) {
    CSegCorpus c;
    MakeCorpus(c);
    c.MakeFolder("train/c2");
    if (unreadable)
      ASSERT_TRUE(MakeSocket(c.Folder("train/c1/d6.seg")));
    else
      c.Add("train/c1/d6.seg", "");
    Engine e;
    e.Index(c);
    ASSERT_EQ(e.engine.m_nTrainingDocs, 5u);
    ASSERT_EQ(e.engine.m_nClassCount, 3u);
    e.Select(3);
    EXPECT_EQ(e.engine.m_roughSet.m_lstObjects.size(), 5u);
    features[unreadable] = c.Read("model/features.txt");
  }
  EXPECT_EQ(features[1], features[0]);
  // The empty category makes C, in every document of c0 and c1, a candidate.
  EXPECT_EQ(features[0], "0 A 0.510826\r\n1 C 0.223144\r\n2 B 1.609438\r\n");

  // No category: no document, no candidate, an empty "features.txt".
  CSegCorpus c;
  MakeCorpus(c);
  Engine e;
  e.Index(c);
  e.engine.m_nClassCount = 0;
  e.Select(2);
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.messages[0].strText, kSizeText + "0");
  EXPECT_EQ(c.Read("model/features.txt"), "");
  EXPECT_TRUE(e.engine.m_mapFeatures.empty());

  // Without a sink the selection runs all the same.
  e.engine.SetMessageSink({});
  e.engine.m_nClassCount = 2;
  e.engine.m_bRoughSetReady = 0;
  e.Select(2);
  EXPECT_EQ(c.Read("model/features.txt"), "0 A 0.287682\r\n1 B 1.386294\r\n");
  EXPECT_EQ(e.messages.size(), 1u);
}
