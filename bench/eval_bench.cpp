// The evaluation of a classified test corpus as the evaluation dialog makes
// it, from a result folder's "classes.txt" and "result.dat" (as
// pipeline_bench leaves them): per category recall, precision and F1, then
// the macro and micro averages, with the time and peak memory of the
// computation. F1 is the workbook's 200 R P / (P + R) of the line's recall
// and precision, divided by 100; the last line is "macro_f1=... micro_f1=...".
// With --xls it also writes "分类评价.xls" into RESULT_DIR as the dialog's
// "保存" does (it needs the folder's "fsinfo.dat" and "params.dat").
//
//   eval_bench RESULT_DIR [--xls]

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/ResultFiles.h"
#include "evaluation/Evaluation.h"
#include "evaluation/EvaluationWorkbook.h"
#include "platform/Gbk.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: eval_bench RESULT_DIR [--xls]\n");
  return 2;
}

void PrintScore(const char* kind, const ClassScore& score) {
  std::printf("%-8s %-20s R %.4f  P %.4f  F1 %.4f\n", kind, gbk::ToUtf8Lossy(score.strName).c_str(), score.dRecall,
              score.dPrecision, evaluation::F1Percent(score) / 100.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  const bool bXls = argc == 3 && std::string(argv[2]) == "--xls";
  if ((argc != 2 && !bXls) || !bench::FolderArgument(argv[1], folder)) return Usage();

  std::vector<std::string> names;
  std::vector<DocResult> results;
  if (!result_files::ReadClassNames(folder + "classes.txt", names) ||
      !bench::ReadResultFile(folder + "result.dat", results)) {
    std::fprintf(stderr, "eval_bench: %s holds no classes.txt or no result.dat\n", argv[1]);
    return 1;
  }
  std::vector<ClassInfo> classes;
  for (const std::string& name : names) classes.push_back({name, 0});

  evaluation::ConfusionMatrix matrix;
  evaluation::Statistics stats;
  int32_t nDocs = 0;
  bench::RunStep("evaluation", [&] {
    matrix = evaluation::BuildConfusionMatrix(results, classes.size());
    nDocs = evaluation::CountedDocuments(matrix);
    stats = evaluation::ComputeStatistics(matrix, classes, nDocs);
  });
  if (bXls) {
    bool bSaved = false;
    bench::RunStep("workbook", [&] {
      bSaved = evaluation::SaveWorkbook(folder, evaluation::ReadRunFiles(folder), classes, matrix, stats.vecScores);
    });
    if (!bSaved) {
      std::fprintf(stderr, "eval_bench: no workbook written (fsinfo.dat or params.dat missing, or not writable)\n");
      return 1;
    }
  }

  std::printf("categories %zu, results %zu, documents evaluated %d\n", classes.size(), results.size(), nDocs);
  for (size_t i = 0; i < classes.size(); ++i) PrintScore("category", stats.vecScores[i]);
  const ClassScore& macro = stats.vecScores[classes.size()];
  const ClassScore& micro = stats.vecScores[classes.size() + 1];
  PrintScore("macro", macro);
  PrintScore("micro", micro);
  std::printf("macro_f1=%.4f micro_f1=%.4f\n", evaluation::F1Percent(macro) / 100.0,
              evaluation::F1Percent(micro) / 100.0);
  return 0;
}
