// Every text of every settings dialog fits its control and every control lies
// inside its dialog. With ZARVIC_SCREENSHOTS naming a folder, each dialog is
// also saved there as a PNG to be looked at.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <cstdlib>
#include <memory>

#include "DialogTest.h"
#include "DlgCM.h"
#include "DlgFS.h"
#include "DlgFT.h"
#include "DlgTT.h"

namespace {

class CNoHost final : public CStepDialogHost {
 public:
  std::string GetResultFolder() const override { return {}; }
  std::vector<std::string> GetFSInfoLines() const override { return {}; }
};

// The width a control needs to show its whole text.
int NeededWidth(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control))
    return button->fontMetrics().horizontalAdvance(button->text()) + 4;
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->fontMetrics().horizontalAdvance(box->title()) + 8;
  if (auto* label = qobject_cast<QLabel*>(control)) return label->fontMetrics().horizontalAdvance(label->text());
  QStyle* style = control->style();
  const int advance = control->fontMetrics().horizontalAdvance(control->property("text").toString());
  if (qobject_cast<QRadioButton*>(control))
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + advance;
  if (qobject_cast<QCheckBox*>(control))
    return style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + advance;
  return control->sizeHint().width();
}

void ExpectNothingClipped(QDialog& dlg, const char* name) {
  const QRect client = dlg.rect();
  for (QWidget* control : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString what = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
    EXPECT_TRUE(client.contains(control->geometry())) << name << " " << what.toStdString();
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control) ||
        qobject_cast<QComboBox*>(control)) {
      EXPECT_LE(NeededWidth(control), control->width()) << name << " " << what.toStdString();
    }
  }
}

void Save(QDialog& dlg, const char* name) {
  const char* folder = std::getenv("ZARVIC_SCREENSHOTS");
  if (!folder || !*folder) return;
  EXPECT_TRUE(dlg.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
}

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
         ClickId(dlg, 1012);
       }},
      {"DlgFT", std::make_unique<CDlgFT>(),
       [this](QDialog& dlg) {
         ClickId(dlg, 1022);
         m_script.AnswerFolder(Picked(Path("语料/训练/")));
         ClickId(dlg, 1012);
       }},
      {"DlgFS", std::make_unique<CDlgFS>(), [](QDialog&) {}},
      {"DlgCM", std::make_unique<CDlgCM>(&host),
       [](QDialog& dlg) {
         ClickId(dlg, 1046);
         Child<QComboBox>(dlg, 1048)->setCurrentIndex(1);
       }},
      {"DlgCM-rbf", std::make_unique<CDlgCM>(&host),
       [](QDialog& dlg) {
         ClickId(dlg, 1046);
         Child<QComboBox>(dlg, 1048)->setCurrentIndex(2);
       }},
  };
  for (Shot& shot : shots) {
    Open(*shot.dlg);
    shot.fill(*shot.dlg);
    ExpectNothingClipped(*shot.dlg, shot.name);
    Save(*shot.dlg, shot.name);
  }
}
