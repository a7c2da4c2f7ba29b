#pragma once
// Opening a file that a folder of documents holds, whatever it turns out to
// be: only a regular file is read. The open does not wait, so a pipe named
// like a document cannot block it, and a pipe or a device (a link to
// /dev/zero, say) is refused instead of read without end.

#include <cstdio>
#include <vector>

// Opens the native `path` (links followed) for binary reading when it names
// a regular file. Returns nullptr when it cannot be opened or is anything
// else; nothing is left open then.
std::FILE* OpenRegularFile(const char* path);

// Makes the stream of a regular file that OpenRegularFile opened at the
// native `path` from its descriptor `fd` (which the stream then owns), or
// returns nullptr to leave it to fdopen.
using RegularStreamMaker = std::FILE* (*)(int fd, const char* path);

// For tests: every file OpenRegularFile opens from now on gets its stream
// from `maker` (nullptr: from fdopen), so that a test can hand the readers a
// stream whose reads fail. Returns the maker in place before.
RegularStreamMaker SetRegularStreamMaker(RegularStreamMaker maker);

// What OpenRegularFile found at a path.
enum class RegularFileOpen {
  kOpened,      // a regular file, open
  kNotRegular,  // something else that exists: a pipe, a device, a folder
  kUnreadable,  // a regular file that cannot be opened (no right to read it), or nothing there now
};

// Opens the native `path` as OpenRegularFile does and sets `outcome` to
// what it found, so that a document that cannot be read is told apart from
// a pipe or a device named like one.
std::FILE* OpenRegularFile(const char* path, RegularFileOpen& outcome);

// Reads the file at the native `path` whole into `bytes` when it is a
// regular file, opened as OpenRegularFile does. Returns kOpened when every
// byte was read; kNotRegular for a pipe, a device or a folder, and
// kUnreadable when it cannot be opened or a read failed, both with `bytes`
// empty.
RegularFileOpen ReadRegularFile(const char* path, std::vector<char>& bytes);
