// Every text of every settings dialog fits its control and every control lies
// inside its dialog. With ZARVIC_SCREENSHOTS naming a folder, each dialog is
// also saved there as a PNG to be looked at.

#include <memory>

#include "DialogTest.h"
#include "DlgCM.h"
#include "DlgFS.h"
#include "DlgFT.h"
#include "DlgTT.h"
#include "uitest/LayoutCheck.h"

namespace {

class CNoHost final : public CStepDialogHost {
 public:
  std::string GetResultFolder() const override { return {}; }
  std::vector<std::string> GetFSInfoLines() const override { return {}; }
};

using Screenshots = DialogTest;

}  // namespace

TEST_F(Screenshots, EveryDialogShowsItsTextsWhole) {
  m_dir.WriteFile("语料/训练/体育/a.txt", "a");
  m_dir.WriteFile("语料/训练/经济/b.txt", "b");
  CNoHost host;
  struct Shot {
    const char* name;
    std::unique_ptr<QDialog> dlg;
    std::function<void(QDialog&)> fill;
  };
  Shot shots[] = {
      {"DlgTT", std::make_unique<CDlgTT>(),
       [this](QDialog& dlg) {
         m_script.AnswerFolder(Picked(Path("语料/训练/")));
         ClickId(dlg, CDlgTT::kIdBrowseTraining);
       }},
      {"DlgFT", std::make_unique<CDlgFT>(),
       [this](QDialog& dlg) {
         ClickId(dlg, CDlgFT::kIdTest);
         m_script.AnswerFolder(Picked(Path("语料/训练/")));
         ClickId(dlg, CDlgFT::kIdBrowse);
       }},
      {"DlgFS", std::make_unique<CDlgFS>(), [](QDialog&) {}},
      {"DlgCM", std::make_unique<CDlgCM>(&host),
       [](QDialog& dlg) {
         ClickId(dlg, CDlgCM::kIdSvm);
         Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(1);
       }},
      {"DlgCM-rbf", std::make_unique<CDlgCM>(&host),
       [](QDialog& dlg) {
         ClickId(dlg, CDlgCM::kIdSvm);
         Child<QComboBox>(dlg, CDlgCM::kIdKernel)->setCurrentIndex(2);
       }},
  };
  for (Shot& shot : shots) {
    Open(*shot.dlg);
    shot.fill(*shot.dlg);
    ExpectNothingClipped(*shot.dlg, shot.name);
    SaveShot(*shot.dlg, shot.name);
  }
}
