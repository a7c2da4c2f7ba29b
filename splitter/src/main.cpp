// The corpus splitting program: a dialog application.
#include <QApplication>
#include <clocale>

#include "VarnixApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt takes the locale from the environment; the proportions are read with '.'.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Varnix"));
  theApp.InitInstance();
  return 0;
}
