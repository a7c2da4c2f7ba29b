#pragma once
// Tag codes, class words, sentence markers and the sizes of the segmenter's
// fixed buffers, shared by the graph, the segmenter and the taggers.
//
// A part-of-speech tag of one or two lowercase letters is coded as the first
// letter's byte * 256 plus the second letter's byte (0 without one). A class
// word, whose text stands for a whole class of words, carries the negated
// code of its class.

#include <string_view>

inline constexpr int kTagNumber = 'm' * 256;          // m  27904
inline constexpr int kTagTime = 't' * 256;            // t  29696
inline constexpr int kTagPunctuation = 'w' * 256;     // w  30464
inline constexpr int kTagString = 'n' * 256 + 'x';    // nx 28280
// Tag under which the core dictionary holds the counts of the class words.
inline constexpr int kTagClassWordCount = 2;
// Tag under which the word-pair dictionary holds every pair count.
inline constexpr int kTagBigramCount = 3;

// Sentence markers, each one atom and the first and last word of every list.
inline constexpr std::string_view kStartMarker = "\xca\xbc\x23\x23\xca\xbc";  // 始##始
inline constexpr std::string_view kEndMarker = "\xc4\xa9\x23\x23\xc4\xa9";    // 末##末
// Class words.
inline constexpr std::string_view kNumberWord = "\xce\xb4\x23\x23\xca\xfd";  // 未##数
inline constexpr std::string_view kStringWord = "\xce\xb4\x23\x23\xb4\xae";  // 未##串
inline constexpr std::string_view kTimeWord = "\xce\xb4\x23\x23\xca\xb1";    // 未##时

// The value of a word-net cell holding a delimiter, a marker or a character
// of class 17 before the dictionary is consulted; also T of the bigram cost.
inline constexpr double kMarkerValue = 2079997.0;

// Atoms of one sentence, including the two markers; one slot stays free for
// the empty string after the last atom.
inline constexpr int kMaxAtoms = 2000;
// Byte size of one atom, of a word of a word list and of a dictionary
// candidate, including the terminating NUL.
inline constexpr int kMaxWordBytes = 100;
// The tied best segmentations kept per sentence.
inline constexpr int kMaxPaths = 10;
// Entries of one word list: every word covers at least one atom, so a list
// never holds more words than the sentence has atoms, plus its end entry.
inline constexpr int kMaxListWords = kMaxAtoms + 1;
