#pragma once
// A new file beside a target under a name that no other writer picks: the
// temporaries of CAtomicFile and the segmenter's word list of a document.

#include <cstdio>
#include <string>

// Creates a new file beside the native path `target`, exclusively (a file
// of that name is never opened, replaced or truncated), named after the
// target: its name followed by ".~", the process id and a number this
// process gives each temporary ("doc.cla.~1234-5"), so that no two writers,
// in one process or in two, share one and no listing of documents ("*.txt",
// "*.seg") matches it. A name that is taken (left by a process that ran
// under the same id) is passed over for the next number. Returns the file
// open for binary writing and sets `temporary` to its native path; nullptr
// when it cannot be created (the folder is missing or cannot be written).
std::FILE* CreateTemporaryFile(const std::string& target, std::string& temporary);
