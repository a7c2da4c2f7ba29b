#pragma once
// A segmented training corpus made by a test in its own temporary folder,
// and the training-text settings the workbench would hand to the engine.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextClassifier.h"
#include "testsupport/TempDir.h"

class CSegCorpus {
 public:
  CSegCorpus() { m_dir.MakeFolder("model"); }

  // Writes the word-count file `relative` (UTF-8 path below the corpus folder).
  void Add(const std::string& relative, const std::string& content) const { m_dir.WriteFile(relative, content); }
  void MakeFolder(const std::string& relative) const { m_dir.MakeFolder(relative); }

  // The GBK folder string of `relative` (ASCII), ending with '/'.
  std::string Folder(const std::string& relative) const { return m_dir.Folder() + relative; }
  std::string Read(const std::string& relative) const { return m_dir.ReadFile(relative); }
  bool Exists(const std::string& relative) const { return m_dir.Exists(relative); }
  // The names in the folder `relative`, sorted.
  std::vector<std::string> Names(const std::string& relative) const { return m_dir.Names(relative); }

  // Sets the fields of `engine` as the training-text step does for the
  // segmented corpus in "train/" (K: its sub-folders, N: their ".seg" files)
  // with the result folder "model/", and runs the preprocessing; returns
  // its result.
  int Preprocess(CTextClassifier& engine) const {
    namespace fs = std::filesystem;
    engine.m_strTrainingFolder = Folder("train/");
    engine.m_strResultFolder = Folder("model/");
    engine.m_nTextFormat = 1;
    engine.m_nClassCount = 0;
    engine.m_nTrainingDocs = 0;
    std::error_code ec;
    for (const auto& category : fs::directory_iterator(m_dir.Folder() + "train", ec)) {
      if (!category.is_directory()) continue;
      ++engine.m_nClassCount;
      for (const auto& doc : fs::directory_iterator(category.path()))
        if (!doc.is_directory() && doc.path().extension() == ".seg") ++engine.m_nTrainingDocs;
    }
    engine.m_nVectorMode = 0;
    return engine.PreprocessTraining();
  }

 private:
  CTempDir m_dir;
};
