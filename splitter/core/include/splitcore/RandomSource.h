#pragma once
// The random numbers that decide which side a document goes to. The split
// starts a new sequence for every category; only the parity of a number is
// used. Tests give their own source to fix the draws.

class CRandomSource {
 public:
  virtual ~CRandomSource() = default;
  // Starts a new sequence; called once before each category.
  virtual void Reseed() = 0;
  // Returns the next number of the sequence, never negative.
  virtual int Draw() = 0;
};

// The C library's generator, reseeded with the current time in seconds: every
// category starts afresh, and categories handled within one second draw the
// same sequence.
class CClockRandom final : public CRandomSource {
 public:
  void Reseed() override;
  int Draw() override;
};
