#pragma once
// A random source that hands out a fixed list of numbers, starting over at
// every reseed, and counts what it was asked for.

#include <vector>

#include "splitcore/RandomSource.h"

class CScriptedRandom final : public CRandomSource {
 public:
  explicit CScriptedRandom(std::vector<int> draws) : m_draws(std::move(draws)) {}
  void Reseed() override {
    ++m_nReseeds;
    m_nNext = 0;
  }
  int Draw() override {
    ++m_nDraws;
    return m_draws.empty() ? 0 : m_draws[m_nNext++ % m_draws.size()];
  }

  int m_nReseeds = 0;
  int m_nDraws = 0;

 private:
  std::vector<int> m_draws;
  size_t m_nNext = 0;
};
