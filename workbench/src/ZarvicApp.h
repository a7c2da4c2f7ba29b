#pragma once
// The workbench's application object: remembers the working directory the
// program started in (the engine finds the segmenter's "data" folder under
// it), prepares the window services and runs the main dialog modally.

#include <string>

class QWidget;

class CZarvicApp {
 public:
  CZarvicApp() = default;
  virtual ~CZarvicApp() = default;
  CZarvicApp(const CZarvicApp&) = delete;
  CZarvicApp& operator=(const CZarvicApp&) = delete;

  // Captures the working directory, loads the window kits' Chinese texts,
  // gives every window the program icon, runs the main dialog until it
  // closes and returns false: the program then ends. Needs a QApplication.
  virtual bool InitInstance();

  // Stores the working directory (GBK, no trailing '/' except the root) in
  // m_strCurrentDir and as the start-up directory the engine reads. A
  // directory longer than 259 bytes, or one that GBK cannot write, leaves it
  // empty.
  void CaptureCurrentDir();

  // The working directory when the program started; empty until captured.
  std::string m_strCurrentDir;
  // The main window while it runs, else nullptr.
  QWidget* m_pMainWnd = nullptr;
};

// The application's single instance.
extern CZarvicApp theApp;
