#pragma once
// Helpers of the tests that build random decision tables.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/RoughSet.h"

// Removes attribute `a` from `values`, or adds it with the value 1 when absent.
inline void FlipAttribute(AttributeValues& values, uint32_t a) {
  auto it = std::find_if(values.begin(), values.end(), [&](const auto& e) { return e.first == a; });
  if (it != values.end())
    values.erase(it);
  else
    values.insert(std::upper_bound(values.begin(), values.end(), std::pair{a, 0u}), {a, 1u});
}
