#pragma once
// The categories' names as the result views show them.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/Records.h"

// The names of `classes` for display, in index order.
std::vector<QString> DisplayNames(const std::vector<ClassInfo>& classes);

// The name of category `nIndex` of `names`; an empty text for an index
// outside the list, such as the -1 of a document no classifier answered for
// or a category of another classifier's list.
QString NameAt(const std::vector<QString>& names, int32_t nIndex);
