#pragma once
// The one QApplication of a test program, made on first use (the tests run
// with QT_QPA_PLATFORM=offscreen) with the C locale for numbers, as the
// programs run.

#include <QApplication>
#include <clocale>

namespace uikit {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "zarvic-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return made;
  }();
  return *app;
}

}  // namespace uikit
