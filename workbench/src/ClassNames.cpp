/*
 * Converts category names from GBK to QString and looks one up by index, giving an empty text for
 * any index outside the list.
 */
#include "ClassNames.h"

#include "uikit/GbkText.h"

std::vector<QString> DisplayNames(const std::vector<ClassInfo>& classes) {
  std::vector<QString> names;
  names.reserve(classes.size());
  for (const ClassInfo& info : classes) names.push_back(uikit::FromGbk(info.strName));
  return names;
}

QString NameAt(const std::vector<QString>& names, int32_t nIndex) {
  return nIndex >= 0 && size_t(nIndex) < names.size() ? names[size_t(nIndex)] : QString();
}
