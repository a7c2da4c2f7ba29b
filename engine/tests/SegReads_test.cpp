// How the training and classification steps read the ".seg" files: LF,
// CR LF and bare CR line ends give the same term table, features and
// vectors, also where a CR LF falls across the reader's blocks; and a
// ".seg" file whose read fails counts as one that cannot be opened.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "SegCorpus.h"
#include "testsupport/FailingReads.h"

namespace {

// Word `i`: two GBK characters, or `nPad` more bytes of a long one.
std::string Word(int i, size_t nPad = 0) {
  std::string word = {static_cast<char>(0xB0 + (i / 94) % 40), static_cast<char>(0xA1 + i % 94),
                      static_cast<char>(0xC0 + (i / 94) % 20), static_cast<char>(0xA1 + (i * 7) % 94)};
  return word + std::string(nPad, 'x');
}

// The ".seg" lines "word:count" of the words first .. first + n - 1, with
// `end` after each.
std::string SegLines(int first, int n, const std::string& end, size_t nPad = 0) {
  std::string text;
  for (int i = first; i < first + n; ++i) text += Word(i, nPad) + ":" + std::to_string(1 + i % 4) + end;
  return text;
}

// A document longer than two of the reader's 64 KiB blocks whose first
// line end begins at the first block's last byte: the CR of a CR LF, or a
// bare CR, is that byte.
std::string LongDocument(const std::string& end) {
  const std::string head = Word(501) + ":1";
  std::string text = head + std::string((size_t{1} << 16) - 1 - head.size(), 'p') + end;
  for (int i = 0; i < 700; ++i) text += Word(502 + i, 190) + ":2" + end;
  return text;
}

// A corpus of three categories, a test corpus beside it, every ".seg" file
// with the line end `end`.
void WriteCorpus(const CSegCorpus& c, const std::string& end) {
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d < 4; ++d) {
      const std::string name = "c" + std::to_string(k) + "/d" + std::to_string(d) + ".seg";
      c.Add("train/" + name, SegLines(40 * k + 3 * d, 12, end) + SegLines(200, 2 + d, end));
      c.Add("test/" + name, SegLines(40 * k + 5 * d, 6, end));
    }
  c.Add("train/c2/long.seg", LongDocument(end));
}

// What the steps made of a corpus: the term table, and "features.txt" and
// "train.dat" of the chi-square and the rough-set selection, and "test.dat".
struct RoadOutput {
  std::vector<std::string> terms;
  std::vector<std::string> files;
  bool operator==(const RoadOutput&) const = default;
};

RoadOutput RunRoad(const CSegCorpus& c) {
  RoadOutput out;
  CTextClassifier engine;
  EXPECT_EQ(c.Preprocess(engine), 1);
  engine.BuildFeatureIndex();
  for (const TermEntry& t : engine.m_lstTerms) {
    std::string row = t.strTerm + " " + std::to_string(t.nDocFreq);
    for (uint32_t n : t.vecClassDocFreq) row += " " + std::to_string(n);
    out.terms.push_back(row);
  }
  for (int32_t method : {0, 3}) {
    engine.m_nFSMethod = method;
    engine.m_nNewDimension = 60;
    EXPECT_TRUE(engine.SelectFeatures());
    EXPECT_TRUE(engine.WriteVectorFile());
    out.files.push_back(c.Read("model/features.txt"));
    out.files.push_back(c.Read("model/train.dat"));
  }
  engine.m_strOriginalFolder = c.Folder("test/");
  engine.m_nVectorMode = 1;
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  EXPECT_TRUE(engine.WriteVectorFile());
  out.files.push_back(c.Read("model/test.dat"));
  return out;
}

}  // namespace

TEST(SegReads, EveryKindOfLineEndGivesTheSameTermsAndVectors) {
  CSegCorpus crlf;
  WriteCorpus(crlf, "\r\n");
  const std::string longDoc = crlf.Read("train/c2/long.seg");
  ASSERT_EQ(longDoc.substr((size_t{1} << 16) - 1, 2), "\r\n") << "a CR LF across the first block's end";
  const RoadOutput expected = RunRoad(crlf);
  ASSERT_GT(expected.terms.size(), 600u);
  EXPECT_NE(expected.files[1].find("3 "), std::string::npos);
  for (const char* end : {"\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
    CSegCorpus c;
    WriteCorpus(c, end);
    EXPECT_EQ(RunRoad(c), expected);
  }
}

// A ".seg" file that fails to read partway, in the training corpus and in
// the test corpus, is taken as one that cannot be opened (as a pipe under
// its name is): it adds no term and no rough-set attribute, and its vector
// lines hold only their labels, never a part of its words.
TEST(SegReads, AFileWhoseReadFailsCountsAsOneThatCannotBeOpened) {
  const auto write = [](const CSegCorpus& c) {
    WriteCorpus(c, "\r\n");
    // Words of the other documents first, then words of its own, more than
    // a block of the reader's.
    const std::string bad = SegLines(40, 20, "\r\n") + SegLines(300, 50, "\r\n") + SegLines(1300, 400, "\r\n", 190);
    c.Add("train/c1/bad.seg", bad);
    c.Add("test/c1/bad.seg", bad);
  };
  CSegCorpus readable;
  write(readable);
  const RoadOutput whole = RunRoad(readable);

  CSegCorpus unopenable;
  write(unopenable);
  for (const char* name : {"train/c1/bad.seg", "test/c1/bad.seg"}) {
    ASSERT_EQ(::unlink(unopenable.Folder(name).c_str()), 0);
    ASSERT_EQ(::mkfifo(unopenable.Folder(name).c_str(), 0600), 0);
  }
  const RoadOutput expected = RunRoad(unopenable);
  ASSERT_NE(expected, whole);

  for (size_t nGood : {size_t{0}, size_t{200}, size_t{70000}}) {
    SCOPED_TRACE(nGood);
    CSegCorpus c;
    write(c);
    const CFailingReads failing("/c1/bad.seg", nGood);
    EXPECT_EQ(RunRoad(c), expected);
  }
}
