// Every text of the three pages fits its control and every control lies
// inside its page and window. With ZARVIC_SCREENSHOTS naming a folder, the
// window is saved there on each page as a PNG to be looked at.
#include <gtest/gtest.h>

#include "PageTest.h"
#include "VarnixArt.h"
#include "uitest/LayoutCheck.h"

using Screenshots = PageTest;

TEST_F(Screenshots, EveryPageShowsItsTextsWhole) {
  MakeCategory("体育", 12);
  MakeCategory("经济", 30);
  ChooseFolders(*m_pRss, "data", "训练集", "测试集");
  ChooseFolders(*m_pRss1, "data", "训练集", "测试集");
  ExpectNothingClipped(m_dlg, "Varnix");
  const char* const names[] = {"Varnix-rss", "Varnix-kcv", "Varnix-rss1"};
  for (int i = 0; i < 3; ++i) {
    PressTab(i);
    ExpectNothingClipped(*m_dlg.m_tab->m_tabPages[i], names[i]);
    EXPECT_TRUE(m_dlg.m_tab->rect().contains(m_dlg.m_tab->m_tabPages[i]->geometry())) << names[i];
    SaveShot(m_dlg, names[i]);
  }
}

TEST(VarnixIcon, DrawsSomethingAtEverySize) {
  uikit::TestApplication();
  for (int size : {16, 32, 64}) {
    const QImage image = VarnixIcon().pixmap(size, size).toImage();
    int nPainted = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) nPainted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(nPainted, size * size / 4) << size;
    if (size == 64 && std::getenv("ZARVIC_SCREENSHOTS"))
      image.save(QString::fromUtf8(std::getenv("ZARVIC_SCREENSHOTS")) + QStringLiteral("/Varnix-icon.png"));
  }
}
