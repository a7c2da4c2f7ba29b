/*
 * Builds a small two-category result folder below the scratch folder and drives a fresh engine
 * through it. The constructor writes every model file. LoadWithInput overwrites one of them with
 * the fuzz input and loads the folder, and only a successful load goes on to ClassifyDocuments,
 * which vectorises the docs subfolder.
 */
#include "ResultFolder.h"

#include "FuzzSupport.h"
#include "platform/Gbk.h"

namespace {

// The feature and document files hold GBK text, so their UTF-8 literals are converted here.
std::string G(const char* utf8) { return gbk::FromUtf8(utf8).value(); }

}  // namespace

CResultFolder::CResultFolder(const std::string& name) : m_name(name), m_folder(ScratchFolder() + name + "/") {
  WriteScratchFile(name + "/classes.txt", "0 a\r\n1 b\r\n");
  // Each feature is held by three of the four training vectors: idf ln(4 / 3).
  WriteScratchFile(name + "/features.txt", G("0 甲 0.287682\r\n1 乙 0.287682\r\n"));
  // Each vector has unit length, e.g. 0.316228² + 0.948683² ≈ 0.1 + 0.9 = 1.
  WriteScratchFile(name + "/train.dat", "1 1:0.600000 2:0.800000\r\n2 2:1.000000\r\n1 1:1.000000\r\n2 1:0.316228 2:0.948683\r\n");
  WriteScratchFile(name + "/test.dat", "1 1:1.000000\r\n2 2:1.000000\r\n");
  WriteScratchFile(name + "/fsinfo.dat", "CHI # FSMode\r\n2 # Old Dimensionality\r\n2 # New Dimensionality\r\n");
  WriteScratchFile(name + "/params.dat",
                   "SVM # Classifier\r\n1 # Biased Hyperplane\r\n0 # Kernel Type\r\n0.001000 # Epsion\r\n"
                   "1 # Kernel Parameter -d\r\n1.000000 # Kernel Parameter -g\r\n1.000000 # Kernel Parameter -s\r\n"
                   "0.000000 # Kernel Parameter -c\r\n");
  WriteScratchFile(name + "/docs/x.seg", G("甲:2\r\n乙:1\r\n"));
  WriteScratchFile(name + "/docs/y.seg", G("乙:3\r\n丙:1\r\n"));
}

void CResultFolder::ClassifyDocuments(CTextClassifier& engine) const {
  engine.m_strResultFolder = m_folder;
  engine.m_strOriginalFolder = m_folder + "docs/";
  engine.m_nTextFormat = 1;
  // Mode 2 makes WriteVectorFile write the documents as example.dat.
  engine.m_nVectorMode = 2;
  engine.PreprocessOriginal();
  engine.WriteVectorFile();
}

void CResultFolder::LoadWithInput(const std::string& file, const uint8_t* data, size_t size) const {
  WriteScratchFile(m_name + "/" + file, data, size);
  CTextClassifier engine;
  engine.m_strResultFolder = m_folder;
  if (engine.LoadModel()) ClassifyDocuments(engine);
}
