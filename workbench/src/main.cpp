// The workbench program: a dialog application.
#include <QApplication>
#include <clocale>

#include "ZarvicApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the locale from the environment; the engine's printf and scanf
  // of reals must always use '.'.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Zarvic"));
  theApp.InitInstance();
  return 0;
}
