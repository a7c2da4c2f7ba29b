#pragma once
// A small result folder as the workbench leaves it, for the harnesses that
// fuzz one of its files: two categories, two features, training vectors
// that agree with their idf, test vectors, the settings files, and two
// segmented documents to classify.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/TextClassifier.h"

class CResultFolder {
 public:
  // Writes every file of the folder `name` below the scratch folder anew.
  explicit CResultFolder(const std::string& name);

  // The folder (ending with '/') and the file `file` in it.
  const std::string& Folder() const { return m_folder; }
  std::string Path(const std::string& file) const { return m_folder + file; }

  // Sets the engine's folders and the documents to classify as the workbench
  // does after loading this folder, and writes their vector file.
  void ClassifyDocuments(CTextClassifier& engine) const;

  // Replaces `file` of the folder by the input, loads the folder into a fresh
  // engine as an existing classifier and, when that succeeds, writes the
  // vectors of the documents to classify.
  void LoadWithInput(const std::string& file, const uint8_t* data, size_t size) const;

 private:
  std::string m_name;
  std::string m_folder;
};
