#pragma once
// The splitter's application object: prepares the window services and runs
// the main dialog modally; when it closes, the program ends.

class QWidget;

class CVarnixApp {
 public:
  CVarnixApp() = default;
  virtual ~CVarnixApp() = default;
  CVarnixApp(const CVarnixApp&) = delete;
  CVarnixApp& operator=(const CVarnixApp&) = delete;

  // Gives every window the program icon, runs the main dialog until it
  // closes and returns false: the program then ends. Needs a QApplication.
  virtual bool InitInstance();

  // The main window while it runs, else nullptr.
  QWidget* m_pMainWnd = nullptr;
};

// The application's single instance.
extern CVarnixApp theApp;
