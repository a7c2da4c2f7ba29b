/*
 * Wraps std::srand and std::rand, seeding from std::time in seconds.
 */
#include "splitcore/RandomSource.h"

#include <cstdlib>
#include <ctime>

void CClockRandom::Reseed() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

int CClockRandom::Draw() { return std::rand(); }
