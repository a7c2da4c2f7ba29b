#pragma once
// The engine object: carries the state of the text classification pipeline
// from one workbench step to the next. The workbench's step handlers write
// its settings fields directly and call its operations in pipeline order.
// Each operation CTextClassifier::X is defined in src/X.cpp beside its own
// helpers; what several operations share is in src/TextClassifier.cpp.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineMessage.h"
#include "engine/KnnClassifier.h"
#include "engine/Records.h"
#include "engine/RoughSet.h"
#include "platform/FolderLock.h"
#include "svm/SVM.h"

class CSegmentWorker;

// A document of a corpus: its folder (ending with '/') and its file name.
struct DocumentPath {
  std::string strFolder;
  std::string strFileName;
};

class CTextClassifier {
 public:
  CTextClassifier() = default;
  CTextClassifier(const CTextClassifier&) = delete;
  CTextClassifier& operator=(const CTextClassifier&) = delete;

  // Makes `folder` m_strResultFolder and holds it for this engine alone
  // while it stays so, until the next SetResultFolder or the engine's end:
  // another engine, in this process or another, is refused it meanwhile.
  // Returns false, with m_strResultFolder empty, when another engine holds
  // `folder`. A folder that cannot be opened (not made yet) or whose file
  // system takes no locks becomes the result folder without the hold.
  bool SetResultFolder(const std::string& folder);

  // Reads "classes.txt", "features.txt", "train.dat" (checked only) and
  // "fsinfo.dat" of m_strResultFolder. Returns false at the first file that
  // cannot be opened or would classify with values no run could use: a
  // category name listed twice; an idf that is not finite; a "train.dat"
  // that is empty, has a line cut short or a line that is no vector of
  // finite weights, labels 1 to K and feature numbers of the features read,
  // or lacks training vectors (a feature claims, by df * e^idf, more training
  // documents than the file has lines). What was read before the refused
  // file stays.
  bool LoadModel();

  // Lists the training categories into m_vecClasses and "classes.txt",
  // counts their documents and, for raw text, writes a ".seg" file beside
  // every document; sets m_nClassCount and m_nTrainingDocs to the categories
  // and documents kept, whatever was counted before. The training steps
  // after it read the ".seg" files of exactly these documents. Returns 0
  // when "classes.txt" cannot be written, when the segmenter's data cannot
  // be loaded, or at the first document whose word list or ".seg" file
  // cannot be written; otherwise 1. Sets m_leftOut in either case.
  int PreprocessTraining();

  // Appends every distinct term of the training documents' ".seg" files to
  // the term table.
  void BuildFeatureIndex();

  // Lowers m_nNewDimension to m_nOldDimension; for m_nFSMethod 0, 1 or 2
  // scores the terms, keeps the best m_nNewDimension and writes
  // "features.txt"; for 3 ranks the terms by the rough-set reduction (once
  // per feature index) and writes the features it picks from the ranking,
  // after telling the user the reduct's size; any other method keeps the
  // features as they are. Always marks the neighbour classifier's training
  // vectors stale and sets m_nVectorMode to 0. Returns false when
  // "features.txt" cannot be written (the features in memory are those
  // selected).
  bool SelectFeatures();

  // Writes "train.dat" (the training documents the last preprocessing
  // kept), "test.dat" or "example.dat" (one line per record of
  // m_lstResults, in its order) by m_nVectorMode. Returns false when the
  // file cannot be written whole, and then removes the file of that name,
  // made from other features or documents; true also for a mode that has
  // no file.
  bool WriteVectorFile();

  // Lists the documents to classify into m_lstResults (and zero score
  // vectors into m_lstScores) and, for raw text, segments them; a raw-text
  // document that cannot be read or cannot be GBK text gets no record.
  // Returns 0 when the segmenter's data cannot be loaded, when a document's
  // word list or ".seg" file cannot be written, or when vector mode 1 or 2
  // finds no document (in mode 1: none under a training category's name);
  // otherwise 1. Sets m_leftOut in either case.
  int PreprocessOriginal();

  // Reads "params.dat" of the result folder and runs the classifier it
  // names over the documents to classify: exactly "KNN" selects k nearest
  // neighbours, any other first word the support-vector machines. The
  // settings read stay in the classifier members; a value the file lacks
  // keeps the earlier one. Each record of m_lstResults gets the answer for
  // the vector line of the same position. Returns false, so that no result
  // of the run is used, when the file cannot be opened or holds no word
  // (changing nothing) or when the classifier it names fails.
  bool Classify();

  // True when the last Classify failed because the training of a category,
  // or a decision value, met a kernel value that is not finite: the kernel
  // settings give no finite kernel on those vectors.
  bool KernelNotFinite() const { return m_bKernelNotFinite; }

  // True when the last Classify failed because a category with training
  // examples in it and outside it got a model without a support vector: the
  // kernel settings train no model on those vectors.
  bool KernelTrainsNoModel() const { return m_bKernelTrainsNoModel; }

  // Writes "result.dat" ("%s %d %d" of file name, true and assigned
  // category per record of m_lstResults). Returns false, leaving any earlier
  // "result.dat" as it was, when it cannot be written whole.
  bool WriteResult();

  // Installs the sink of the messages for the user (an empty one drops them).
  void SetMessageSink(EngineMessageSink sink) { m_messageSink = std::move(sink); }

  // Folders, each ending with '/'.
  std::string m_strTrainingFolder;
  std::string m_strOriginalFolder;
  std::string m_strResultFolder;
  // N and K: as the training-text dialog counted them, until preprocessing
  // counts the corpus it lists (or a load, K).
  uint32_t m_nTrainingDocs = 0;
  uint32_t m_nClassCount = 0;
  std::vector<ClassInfo> m_vecClasses;
  int32_t m_nTextFormat = 0;     // 0 raw "*.txt", otherwise segmented "*.seg"
  int32_t m_nFSMethod = 0;       // 0 CHI, 1 IG, 2 MI, 3 RS
  uint32_t m_nOldDimension = 0;  // distinct terms in the term table
  uint32_t m_nNewDimension = 0;  // features to keep
  int32_t m_nVectorMode = 0;     // 0 training, 1 labelled test, 2 unlabelled documents
  uint32_t m_nOriginalDocs = 0;  // documents to classify, as counted by the dialog
  std::vector<DocResult> m_lstResults;
  CKnnClassifier m_knn;
  CSVM m_svm;  // the support-vector learner; its m_param receives settings and paths
  CRoughSet m_roughSet;
  std::vector<TermEntry> m_lstTerms;  // first-seen order until features are written
  std::unordered_map<std::string, FeatureInfo> m_mapFeatures;
  std::unordered_map<std::string, FeatureInfo> m_mapAllTerms;
  std::vector<std::vector<double>> m_lstScores;
  uint32_t m_nReductSize = 0;
  std::vector<uint32_t> m_lstRankedAttributes;
  std::vector<int32_t> m_lstAttributeClasses;
  int32_t m_bRoughSetReady = 0;
  // What the last PreprocessTraining or PreprocessOriginal left out.
  LeftOutDocuments m_leftOut;

 private:
  // Returns false when "classes.txt" cannot be written; the categories are
  // listed all the same.
  bool EnumerateCategories();
  // The names of the sub-folders of `folder`, in listing order. Counts in
  // m_leftOut the names GBK cannot hold and those holding a control
  // character (a line end would split their lines in the result folder's
  // files): they are left out.
  std::vector<std::string> ListCategoryFolders(const std::string& folder);
  // The number of category positions a loop may visit: m_nClassCount, but
  // never beyond the end of m_vecClasses.
  uint32_t ClassLoopCount() const;
  // The model files of the categories 1 .. m_nClassCount in the result folder.
  std::vector<std::string> ModelPaths() const;
  // Names of the documents directly in the category folder `folder` that
  // match the text format's pattern, in listing order; folders are not
  // documents. Counts in m_leftOut the entries whose names GBK cannot hold,
  // the documents whose names hold a control character (left out) and,
  // when `folder` cannot be listed, the folder: it lists no documents.
  std::vector<std::string> ListDocuments(const std::string& folder);
  // Segments the raw-text `documents` (those of a segmented corpus are read
  // as they are) and counts in m_leftOut those that cannot be read or, of
  // raw text, cannot be GBK text. Returns the positions of the documents
  // kept, in order; a document whose files could not be written ends them,
  // kept as the last, as when documents are listed while they are
  // segmented, and clears `bWritten`.
  std::vector<size_t> KeepDocuments(const std::vector<DocumentPath>& documents, bool& bWritten);
  // The ".seg" file of the listed document `document`.
  std::string DocumentSegFile(const DocumentPath& document) const;
  // Counts in m_leftOut the documents of the sub-folders `folders` of the
  // test corpus that no training category is named after, the names left
  // out among their entries, and those of them that cannot be listed.
  void CountUnknownClassDocuments(const std::unordered_set<std::string>& folders);
  // Loads the segmenter's data for a raw-text run; false when it cannot be loaded.
  bool LoadSegmenter() const;

  // The ".seg" files of the training documents of category `nClass` that
  // the last preprocessing kept, in listing order; none for a category it
  // did not list (none since a classifier was loaded).
  const std::vector<std::string>& TrainingSegFiles(uint32_t nClass) const;
  // The ".seg" file of every document that the last preprocessing kept,
  // one list per entry of m_vecClasses; emptied with m_vecClasses by
  // LoadModel.
  std::vector<std::vector<std::string>> m_lstTrainingSegFiles;
  // The ".seg" file of every record of m_lstResults, in its order.
  std::vector<std::string> m_lstOriginalSegFiles;

  // Counts one more training document of category `nClass` containing
  // `word`, appending the word to the term table when it is new.
  void AddTerm(uint32_t nClass, const std::string& word);
  // Position of every term of m_lstTerms, valid while the index is built.
  std::unordered_map<std::string, uint32_t> m_mapTermPositions;

  EngineMessageSink m_messageSink;
  CFolderLock m_resultFolderLock;  // holds m_strResultFolder while it names the folder
  bool m_bKernelNotFinite = false;  // the last classification's training met a value that is not finite
  bool m_bKernelTrainsNoModel = false;  // the last classification trained a category model without a support vector

  // Classifies "test.dat" (vector mode 1) or "example.dat" (vector mode 2)
  // by k nearest neighbours; any other vector mode classifies nothing.
  // Returns false, changing no record, when "train.dat" (unless its vectors
  // are held already) or the vector file cannot be opened.
  bool ClassifyKnn();
  // Trains model k ("%smodel%d.mdl" of the result folder) for every category
  // k = 1 .. m_nClassCount against all others from "train.dat". Returns
  // false when a model could not be made.
  bool TrainSvmModels();
  // Stores the decision value of every category's model for every document
  // of "test.dat" (vector mode 1) or "example.dat" (any other mode) in
  // m_lstScores (0 where a model gave none) and assigns each record the
  // category of its largest value. Returns false when the values could not
  // be taken.
  bool ClassifySvm();

  // Fills m_roughSet with one object per training document (the ".seg"
  // files of TrainingSegFiles) and its terms (positions of m_lstTerms,
  // listed in m_mapAllTerms with their idf), ranks them into m_nReductSize,
  // m_lstRankedAttributes and m_lstAttributeClasses, and marks the rough-set
  // data prepared.
  void PrepareRoughSet();
  // The term positions of the words of the ".seg" file at `path` that
  // m_mapAllTerms knows, each with the value 1; empty when it cannot be read
  // whole (it cannot be opened, is no regular file, or a read fails).
  AttributeValues LoadDocumentTerms(const std::string& path) const;
  // Tells the user the reduct's size, then keeps m_nNewDimension features of
  // the ranking: the reduct, then up to (D - reduct size) / K terms tagged
  // with each category, then the other terms in ranking order; writes them to
  // m_mapFeatures and "features.txt"; false when that file cannot be written.
  bool WriteRoughSetFeatures();
  // The ranked term positions in the order they become features.
  std::vector<uint32_t> PickRoughSetFeatures() const;

  // Sets TermEntry::dScore of every term by m_nFSMethod (0, 1 or 2).
  void ScoreTerms();
  // Sorts the term table by score, keeps the best m_nNewDimension terms in
  // m_mapFeatures and writes them with their idf to "features.txt"; false
  // when that file cannot be written.
  bool WriteFeatures();

  // The pairs " index:weight" of the ".seg" file at `path` followed by "\n":
  // the selected features it holds, weighted ln(count + 1) * idf and scaled
  // to unit length, in ascending 1-based feature number. A file that cannot
  // be read, or is no regular file, gives only "\n".
  std::string BuildDocumentVector(const std::string& path) const;
};

// Returns the category whose value among the first `nClassCount` of
// `values` is the largest: the lowest index among equal values, and 0 when
// there are fewer than two. A NaN never becomes the largest, and a NaN in
// the first place stays there.
int BestCategory(const std::vector<double>& values, uint32_t nClassCount);

// The name of the word-count file of the raw-text document `fileName`: its
// title and ".seg", each letter of the extension in the case of the
// document's own ("a.txt" gives "a.seg", "a.TXT" gives "a.SEG"), so that
// documents whose names differ only in case keep a word file each.
std::string SegFileName(const std::string& fileName);

// What SegmentDocument made of a raw-text document.
enum class SegmentResult {
  kSegmented,   // its ".seg" file is written
  kUnreadable,  // it cannot be opened or read: no ".seg" file is written
  kNotGbkText,  // it cannot be GBK text (gbk::CannotBeGbkText): no ".seg" file is written
  kNotWritten,  // its word list or its ".seg" file could not be written whole
};

// Has the segmenter write the word list of the document `folder` + `fileName`
// to a temporary file beside it, its title + ".cla" with this process's
// temporary ending (CreateTemporaryFile: a file of the user's is never
// written over), counts the words, writes the ".seg" file (SegFileName,
// replaced) in first-seen order and deletes the word list. The source is
// opened under its listed name, so an extension written in capitals is
// found on a case-sensitive file system. The segmenter is the single
// instance, or `pWorker` when one is given. A pipe or a device named like a
// document has no words (an empty ".seg" file).
SegmentResult SegmentDocument(const std::string& folder, const std::string& fileName,
                              CSegmentWorker* pWorker = nullptr);

// SegmentDocument of every document of `documents`, by several workers at
// once over the loaded single instance (one per core, at most one per
// document), each with a working state of its own; the files are those of
// segmenting them one after the other. Returns the result of every
// document, in order. When the files of a document could not be written,
// it and every document after it are kNotWritten: as in segmenting them one
// after the other, none after it is segmented (some may have been by other
// workers when it failed).
std::vector<SegmentResult> SegmentDocuments(const std::vector<DocumentPath>& documents);

// Adds one occurrence of `word` to `counts` (first-seen order), appending it
// when it is new; `index` maps each word of `counts` to its position.
void CountWord(std::vector<WordCount>& counts, std::unordered_map<std::string, size_t>& index,
               const std::string& word);
