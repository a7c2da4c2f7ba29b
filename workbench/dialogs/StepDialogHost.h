#pragma once
// What a settings dialog reads from the main dialog, its parent: copies of
// the engine's values, never the engine itself.

#include <string>
#include <vector>

class CStepDialogHost {
 public:
  // Returns a copy of the engine's result folder (ending with '/', or empty).
  virtual std::string GetResultFolder() const = 0;
  // Returns the lines of "fsinfo.dat" for the engine's feature-selection
  // settings, each ending in "\n".
  virtual std::vector<std::string> GetFSInfoLines() const = 0;

 protected:
  ~CStepDialogHost() = default;
};
