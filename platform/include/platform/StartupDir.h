#pragma once
// The working directory captured when the program started. The application
// object records it; the engine reads it to find the segmenter's data folder
// without depending on the user-interface library.

#include <string>

// Records `dir` (GBK, without a trailing separator) as the start-up directory.
void SetStartupDir(const std::string& dir);

// Returns the recorded start-up directory, empty when none was recorded.
const std::string& GetStartupDir();
