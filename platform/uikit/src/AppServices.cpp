/*
 * Three setup calls that take their arguments and do nothing.
 */
#include "uikit/AppServices.h"

namespace uikit {

void InitCommonControls(unsigned, unsigned) {}
void EnableControlContainer() {}
void SetRegistryKey(const QString&) {}

}  // namespace uikit
