#pragma once
// What the fuzz harnesses share: every reader takes a path, so each input is
// written to a file of this process's own scratch folder first.

#include <cstddef>
#include <cstdint>
#include <string>

// The process's scratch folder (ASCII, so also a GBK path), ending with '/';
// made at the first call and removed when the process ends normally.
const std::string& ScratchFolder();

// Writes `size` bytes to the scratch file `name` (a path below the scratch
// folder, whose folders are made as needed), replacing it; returns its path.
std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// The entry point every harness defines, called once per input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
