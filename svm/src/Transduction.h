#pragma once
// The transductive step over the unlabelled examples of a training run.

#include "TrainingRun.h"

class CTextFileWriter;

namespace svm_internal {

// Cycle `nCycle` of the transductive step (0 labels, odd cycles switch,
// even ones apply the switched labels). Returns kRelabelled to go on
// optimising, kRestart to restart with a pair switched, kNone when the
// transductive training is finished; then the report's message is set.
Retrain TransductionStep(TrainingRun& run, int nCycle);

// Writes the labels settled on for the unlabelled examples and closes the file.
void WriteUnlabeledPredictions(const TrainingRun& run, CTextFileWriter& file);

}  // namespace svm_internal
