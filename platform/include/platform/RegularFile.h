#pragma once
// Opening a file that a folder of documents holds, whatever it turns out to
// be: only a regular file is read. The open does not wait, so a pipe named
// like a document cannot block it, and a pipe or a device (a link to
// /dev/zero, say) is refused instead of read without end.

#include <cstdio>

// Opens the native `path` (links followed) for binary reading when it names
// a regular file. Returns nullptr when it cannot be opened or is anything
// else; nothing is left open then.
std::FILE* OpenRegularFile(const char* path);
