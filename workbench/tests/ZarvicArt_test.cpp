// The pictures drawn by code: every one draws something, stays sharp at a
// high pixel density, and the main window shows all of them.
#include "ZarvicArt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "ZarvicDlg.h"
#include "uikit/PaintedIcon.h"
#include "uikit/TestApplication.h"

namespace {

// Ids checked by the first test; the background tile and an unknown id are checked separately
// below because they expect full and zero coverage instead of a partial share.
const int kStepPictures[] = {art::kTrainingText,         art::kOriginalText,        art::kPreprocess,
                             art::kIntermediate,         art::kFeatureIndex,        art::kFeatureSelection,
                             art::kClassificationModel,  art::kTextRepresentation,  art::kTextClassification,
                             art::kClassificationResult, art::kEvaluation,          art::kProgramIcon,
                             art::kToolTipIcon,          art::kRightIcon,           art::kCategoryIcon,
                             art::kWrongIcon,            art::kDocumentsIcon};

// Share of pixels that are not fully transparent.
double Coverage(const QImage& image) {
  // Counts pixels whose alpha is above zero; for example 1152 drawn pixels in a 48 by 48 image
  // give 2304 in all and a coverage of 0.5.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
  return double(drawn) / (image.width() * image.height());
}

}  // namespace

// Each picture is rendered at the same logical size at ratios 1.0 and 2.0, so the second must have
// twice as many pixels per side yet cover about the same share.
TEST(ZarvicArt, EveryPictureDrawsAndScalesWithThePixelRatio) {
  uikit::TestApplication();
  for (int id : kStepPictures) {
    const QImage normal = uikit::RenderPicture(art::Picture(id), QSize(48, 48), 1.0).toImage();
    const QImage sharp = uikit::RenderPicture(art::Picture(id), QSize(48, 48), 2.0).toImage();
    // 48 logical pixels at ratio 2.0 give a 96 by 96 image.
    EXPECT_EQ(sharp.size(), QSize(96, 96)) << id;
    EXPECT_GT(Coverage(normal), 0.15) << id;
    EXPECT_LT(Coverage(normal), 0.95) << id << ": the corners stay transparent";
    // Coverage equal within 0.06 shows the doubled render scales the drawing instead of leaving it
    // at the old size in a corner, which would cut the share to a quarter.
    EXPECT_NEAR(Coverage(sharp), Coverage(normal), 0.06) << id;
  }
  const QImage tile = uikit::RenderPicture(art::Picture(art::kBackground), art::BackgroundTileSize(), 1.0).toImage();
  EXPECT_DOUBLE_EQ(Coverage(tile), 1.0) << "the background tile is opaque";
  // An id outside the known set is expected to render nothing at all.
  EXPECT_DOUBLE_EQ(Coverage(uikit::RenderPicture(art::Picture(12345), QSize(8, 8), 1.0).toImage()), 0.0);
}

TEST(ZarvicArt, MainWindowShowsEveryButtonInsideTheWindow) {
  uikit::TestApplication();
  CZarvicDlg dlg;
  dlg.show();
  const QImage shot = dlg.grab().toImage();
  // Setting ZARVIC_SCREENSHOT saves the window image to that path; the tooltip image below reuses
  // it with a suffix.
  if (const char* path = std::getenv("ZARVIC_SCREENSHOT")) shot.save(QString::fromLocal8Bit(path));
  const QRect window = dlg.rect();
  for (auto* button : dlg.findChildren<uikit::CPictureButton*>()) {
    EXPECT_TRUE(window.contains(button->geometry())) << button->objectName().toStdString();
    EXPECT_FALSE(button->Picture().isNull()) << button->objectName().toStdString();
    // The picture lies in the upper part of the button and differs from the background.
    const QImage face = button->grab().toImage();
    const QImage background = dlg.grab(button->geometry()).toImage();
    int differing = 0;
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x) differing += face.pixel(x, y) != background.pixel(x, y);
    // More than a tenth of the pixels must differ; a 100 by 40 button needs over 400.
    EXPECT_GT(differing, face.width() * face.height() / 10) << button->objectName().toStdString();
  }
  EXPECT_EQ(dlg.findChildren<uikit::CPictureButton*>().size(), 11);

  // The tooltip of a button with a two-line body.
  dlg.m_tooltip.ShowTip(dlg.m_btnPreprocess, dlg.mapToGlobal(QPoint(10, 10)));
  QWidget* tip = dlg.m_tooltip.VisibleTip();
  // ASSERT ends the test here if no tip is shown, since the size checks would otherwise use a null
  // pointer.
  ASSERT_NE(tip, nullptr);
  EXPECT_GT(tip->width(), 100);
  EXPECT_GT(tip->height(), 50);
  if (const char* path = std::getenv("ZARVIC_SCREENSHOT"))
    tip->grab().save(QString::fromLocal8Bit(path) + QStringLiteral(".tip.png"));
}
