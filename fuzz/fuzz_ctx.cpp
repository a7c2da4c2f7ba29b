// A ".ctx" tag-context file through CContextStat::Load, then the look-ups of
// the taggers over its symbols.

#include "FuzzSupport.h"
#include "segmentation/ContextStat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteScratchFile("input.ctx", data, size);
  CContextStat stat;
  if (!stat.Load(path.c_str())) return 0;
  const size_t n = stat.m_pTagSymbols.size() < 8 ? stat.m_pTagSymbols.size() : 8;
  for (size_t i = 0; i < n; ++i) {
    stat.GetTagFrequency(stat.m_pTagSymbols[i]);
    for (size_t j = 0; j < n; ++j) stat.GetTransitionProbability(stat.m_pTagSymbols[j], stat.m_pTagSymbols[i]);
  }
  stat.GetTransitionProbability(-1, 0);
  return 0;
}
