#pragma once
// The rough-set reducer held by the engine; it holds no data until the
// rough-set method is in use.

class CRoughSet {
 public:
  CRoughSet() = default;
};
