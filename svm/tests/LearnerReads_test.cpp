// How the learner reads the files of a result folder: only regular files,
// without waiting for a pipe; a read that fails as a file that cannot be
// read; and LF, CR LF and bare CR line ends alike.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "LearnFixture.h"
#include "testsupport/FailingReads.h"

namespace {

// `n` training vectors of two categories, CR LF line ends, some blocks long.
std::string TrainingVectors(int n) {
  std::string text;
  char line[128];
  for (int i = 0; i < n; ++i) {
    const int nLabel = 1 + i % 2, f = 1 + (i * 7) % 40;
    std::snprintf(line, sizeof line, "%d %d:0.600000 %d:0.800000\r\n", nLabel, f + 40 * (nLabel - 1), 90 + i % 5);
    text += line;
  }
  return text;
}

// `text` with its CR LF line ends written as `end`.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += end;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Expects the learner of `f` to take its file `name` for one that cannot
// be read: training from it fails and keeps the model file as it is, and
// classifying with it fails without writing a value.
void ExpectUnreadable(LearnFixture& f, const std::string& name) {
  if (name == "train.dat") {
    const std::string model = f.dir.ReadFile("model1.mdl");
    EXPECT_EQ(f.svm.Learn(1), kLearnUnreadable);
    EXPECT_EQ(f.dir.ReadFile("model1.mdl"), model);
    EXPECT_EQ(f.svm.ReadTrainingSet(), nullptr);
  } else {
    std::vector<double> values(4000, 7.0);
    EXPECT_EQ(f.svm.Classify(values.data(), values.size()), -1);
    EXPECT_EQ(values, std::vector<double>(4000, 7.0));
  }
}

}  // namespace

// A pipe (which an ordinary open waits on), a link to a device and a folder
// under the name of the training file, the model file or the vector file to
// classify are files that cannot be opened: training fails and keeps the
// model there, classifying fails and writes no value, and nothing waits.
TEST(LearnerReads, SpecialFilesUnderItsNamesCannotBeOpened) {
  for (const char* kind : {"pipe", "device", "folder"}) {
    for (const char* name : {"train.dat", "model1.mdl", "test.dat"}) {
      SCOPED_TRACE(std::string(kind) + " " + name);
      LearnFixture f;
      f.dir.WriteFile("train.dat", TrainingVectors(20));
      ASSERT_EQ(f.svm.Learn(1), 0);
      f.dir.WriteFile("test.dat", "1 1:1\r\n2 41:1\r\n");
      const std::string path = f.dir.Folder() + name;
      std::filesystem::remove(path);
      if (std::string(kind) == "pipe") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      } else if (std::string(kind) == "device") {
        std::filesystem::create_symlink("/dev/zero", path);
      } else {
        f.dir.MakeFolder(name);
      }
      ExpectUnreadable(f, name);
    }
  }
}

// A file whose read fails partway is one that cannot be read, never a
// shorter one: a training file trains nothing and keeps the model there,
// a vector file or a model file to classify with gives no value at all;
// so also when the size scan read it whole and the reading proper fails.
TEST(LearnerReads, AReadThatFailsIsAFileThatCannotBeRead) {
  const std::string train = TrainingVectors(3000);  // about 90 KB
  ASSERT_GT(train.size(), size_t{1} << 16);
  for (const char* name : {"train.dat", "model1.mdl", "test.dat"}) {
    LearnFixture f;
    f.dir.WriteFile("train.dat", train);
    ASSERT_EQ(f.svm.Learn(1), 0);
    f.dir.WriteFile("test.dat", train);
    const size_t nSize = f.dir.ReadFile(name).size();
    for (const auto& [nGood, nWholeOpens] : {std::pair{size_t{0}, 0}, {nSize / 3, 0}, {nSize - 1, 0}, {nSize / 3, 1}}) {
      SCOPED_TRACE(std::string(name) + " after " + std::to_string(nGood) + " of " + std::to_string(nSize) +
                   (nWholeOpens ? ", read whole once" : ""));
      const CFailingReads failing(name, nGood, nWholeOpens);
      ExpectUnreadable(f, name);
    }
    // Once the files read again, all is as before.
    EXPECT_EQ(f.svm.Learn(1), 0) << name;
    std::vector<double> values(4000, 7.0);
    EXPECT_EQ(f.svm.Classify(values.data(), values.size()), 0) << name;
  }
}

// Training and vector files with LF, CR LF or bare CR line ends give the
// same model and the same values, and so does the model file read back
// with bare CR line ends.
TEST(LearnerReads, EveryKindOfLineEndReadsTheSame) {
  const std::string train = TrainingVectors(400);
  LearnFixture reference;
  reference.dir.WriteFile("train.dat", train);
  ASSERT_EQ(reference.svm.Learn(1), 0);
  const std::string model = reference.dir.ReadFile("model1.mdl");
  const std::vector<double> values = reference.Classify(train, 500);
  ASSERT_EQ(values.size(), 400u);
  for (const char* end : {"\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : "CR");
    LearnFixture f;
    f.dir.WriteFile("train.dat", WithLineEnds(train, end));
    ASSERT_EQ(f.svm.Learn(1), 0);
    EXPECT_EQ(f.dir.ReadFile("model1.mdl"), model);
    EXPECT_EQ(f.Classify(WithLineEnds(train, end), 500), values);
    f.dir.WriteFile("model1.mdl", WithLineEnds(model, end));
    EXPECT_EQ(f.Classify(train, 500), values);
  }
}
