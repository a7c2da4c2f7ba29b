// How the training and classification steps read the ".seg" files: LF,
// CR LF and bare CR line ends give the same term table, features and
// vectors, also where a CR LF falls across the reader's blocks; and a
// ".seg" document that cannot be opened or whose read fails is left out and
// counted, where a pipe under its name is a document without words.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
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
// "train.dat" of the chi-square and the rough-set selection, and "test.dat";
// and the documents each preprocessing left out as unreadable.
struct RoadOutput {
  std::vector<std::string> terms;
  std::vector<std::string> files;
  std::vector<int> unreadable;
  bool operator==(const RoadOutput&) const = default;
};

// Where the reads of files whose path holds `part` fail after their first
// `nGood` bytes: in the steps after each preprocessing, which read them
// whole.
struct LaterReadFailure {
  const char* part;
  size_t nGood;
};

RoadOutput RunRoad(const CSegCorpus& c, std::optional<LaterReadFailure> laterFailure = std::nullopt) {
  RoadOutput out;
  CTextClassifier engine;
  std::optional<CFailingReads> failing;
  const auto failFromHere = [&] {
    if (laterFailure) failing.emplace(laterFailure->part, laterFailure->nGood);
  };
  EXPECT_EQ(c.Preprocess(engine), 1);
  out.unreadable.push_back(engine.m_leftOut.nUnreadable);
  failFromHere();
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
  failing.reset();
  EXPECT_EQ(engine.PreprocessOriginal(), 1);
  out.unreadable.push_back(engine.m_leftOut.nUnreadable);
  failFromHere();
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

namespace {

const char* const kBadDocuments[] = {"train/c1/bad.seg", "test/c1/bad.seg"};

// The corpus of WriteCorpus with a document "c1/bad.seg" in training and
// test: words of the other documents first, then words of its own, more
// than a block of the reader's.
void WriteCorpusWithBad(const CSegCorpus& c) {
  WriteCorpus(c, "\r\n");
  const std::string bad = SegLines(40, 20, "\r\n") + SegLines(300, 50, "\r\n") + SegLines(1300, 400, "\r\n", 190);
  for (const char* name : kBadDocuments) c.Add(name, bad);
}

// What the steps make of that corpus when "bad.seg" is left out as unreadable:
// the output of the corpus without it, with one such document in each step.
RoadOutput LeftOutAsUnreadable() {
  CSegCorpus absent;
  WriteCorpus(absent, "\r\n");
  RoadOutput expected = RunRoad(absent);
  expected.unreadable = {1, 1};
  return expected;
}

}  // namespace

// A ".seg" document of the training and of the test corpus that cannot be
// opened (a link to nothing) or fails to read partway is left out and
// counted, as if it were not there: no part of its words is taken for the
// whole. A pipe under its name is a document without words: its vector
// lines hold only their labels; so does one whose read fails only after
// preprocessing read it.
TEST(SegReads, ADocumentThatCannotBeReadIsLeftOutAndCounted) {
  CSegCorpus readable;
  WriteCorpusWithBad(readable);
  const RoadOutput whole = RunRoad(readable);
  EXPECT_EQ(whole.unreadable, (std::vector<int>{0, 0}));
  const RoadOutput expected = LeftOutAsUnreadable();
  ASSERT_NE(expected.files, whole.files);

  CSegCorpus pipes;
  WriteCorpusWithBad(pipes);
  for (const char* name : kBadDocuments) {
    ASSERT_EQ(::unlink(pipes.Folder(name).c_str()), 0);
    ASSERT_EQ(::mkfifo(pipes.Folder(name).c_str(), 0600), 0);
  }
  const RoadOutput withoutWords = RunRoad(pipes);
  EXPECT_EQ(withoutWords.unreadable, (std::vector<int>{0, 0}));
  EXPECT_NE(withoutWords.files, expected.files) << "a pipe's vector lines hold their labels";
  EXPECT_NE(withoutWords.files, whole.files);

  for (size_t nGood : {size_t{0}, size_t{200}, size_t{70000}}) {
    SCOPED_TRACE(nGood);
    CSegCorpus c;
    WriteCorpusWithBad(c);
    const CFailingReads failing("/c1/bad.seg", nGood);
    EXPECT_EQ(RunRoad(c), expected);
  }
  // One that reads whole when preprocessing reads it and fails later is
  // kept, and every later reader takes it as one without words.
  for (size_t nGood : {size_t{0}, size_t{200}, size_t{70000}}) {
    SCOPED_TRACE("a later read fails after " + std::to_string(nGood));
    CSegCorpus c;
    WriteCorpusWithBad(c);
    EXPECT_EQ(RunRoad(c, LaterReadFailure{"/c1/bad.seg", nGood}), withoutWords);
  }
  SCOPED_TRACE("a link to nothing");
  CSegCorpus c;
  WriteCorpusWithBad(c);
  for (const char* name : kBadDocuments) {
    ASSERT_EQ(::unlink(c.Folder(name).c_str()), 0);
    ASSERT_EQ(::symlink(c.Folder("nowhere.seg").c_str(), c.Folder(name).c_str()), 0);
  }
  EXPECT_EQ(RunRoad(c), expected);
}

TEST(SegReads, ADocumentWithoutTheRightToReadItIsLeftOutAndCounted) {
  CSegCorpus c;
  WriteCorpusWithBad(c);
  for (const char* name : kBadDocuments) ASSERT_EQ(::chmod(c.Folder(name).c_str(), 0), 0);
  if (::access(c.Folder(kBadDocuments[0]).c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads a file without read permission (root)";
  EXPECT_EQ(RunRoad(c), LeftOutAsUnreadable());
}
