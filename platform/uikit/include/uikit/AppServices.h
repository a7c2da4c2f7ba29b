#pragma once
// Start-up services of a desktop program that this platform does not need:
// each is kept as a call so the start-up reads as it should, and does nothing.

#include <QString>

namespace uikit {

// Registers the common control classes of `classMask`: every Qt widget is ready
// without it, so nothing happens.
void InitCommonControls(unsigned structSize, unsigned classMask);

// Allows dialogs to host embedded controls: nothing to prepare here.
void EnableControlContainer();

// Names the settings key of the program; nothing is stored under it, so
// nothing is created.
void SetRegistryKey(const QString& key);

}  // namespace uikit
