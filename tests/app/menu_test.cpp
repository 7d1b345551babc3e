/*
 * Checks the main window's menu as built by TForm1: the order and captions of the bar, the country
 * list under "Страны", access keys, flag pictures, the popup's layout and what triggering items
 * does. Each test gets a fresh form from the fixture, and DialogRecorder collects the message and
 * error boxes that triggered items raise. The picture test cuts its expected cells from the flag
 * sheets itself, so a wrong index in the picture list shows up as a pixel mismatch.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "app/country_names.h"
#include "app/qt_text.h"
#include "dialog_recorder.h"

namespace {

// Declares the recorder before the form, so the form is destroyed first and can still raise boxes
// into a live recorder while it goes.
class Menu : public ::testing::Test {
 protected:
  // A new form per test keeps triggered items and shown windows from leaking between tests.
  void SetUp() override { form = std::make_unique<TForm1>(); }

  // The countries follow "Страна 1", "Страна 2" and the separator.
  QAction* CountryItem(int index) const { return form->N4->actions().at(3 + index); }

  // Renders at the 25 x 25 cell size and converts to ARGB32, so menu and combo icons compare pixel
  // by pixel in one format, whatever format the pixmap had.
  static QImage Rendered(const QIcon& icon) {
    return icon.pixmap(QSize(25, 25)).toImage().convertToFormat(QImage::Format_ARGB32);
  }

  DialogRecorder recorder;
  std::unique_ptr<TForm1> form;
};

TEST_F(Menu, MenuBarInOrder) {
  const QList<QAction*> bar = form->MainMenu1->actions();
  ASSERT_EQ(bar.size(), 4);
  EXPECT_EQ(bar[0], form->N1->menuAction());
  EXPECT_EQ(bar[1], form->N3->menuAction());
  EXPECT_EQ(bar[2], form->N6);
  EXPECT_EQ(bar[3], form->N7);
  EXPECT_EQ(form->N1->title(), QStringLiteral("Файл"));
  EXPECT_EQ(form->N3->title(), QStringLiteral("Информация"));
  EXPECT_EQ(form->N6->text(), QStringLiteral("Загрузить герб"));
  EXPECT_EQ(form->N7->text(), QStringLiteral("Все герба"));
  EXPECT_EQ(form->N1->actions(), QList<QAction*>{form->N2});
  EXPECT_EQ(form->N2->text(), QStringLiteral("Выход"));
  EXPECT_EQ(form->N3->actions(), QList<QAction*>{form->N4->menuAction()});
  EXPECT_EQ(form->N4->title(), QStringLiteral("Страны"));
}

TEST_F(Menu, CountriesFollowTheTwoDesignedItemsAndTheSeparator) {
  const QList<QAction*> items = form->N4->actions();
  // The count is 2 designed items, the separator and 259 countries, one per country name.
  ASSERT_EQ(items.size(), 262);
  EXPECT_EQ(items[0], form->N11);
  EXPECT_EQ(items[1], form->N21);
  EXPECT_EQ(items[2], form->N5);
  EXPECT_TRUE(form->N5->isSeparator());
  EXPECT_TRUE(form->N21->icon().isNull());
  const auto& names = CountryNames();
  for (int i = 0; i < static_cast<int>(kCountryCount); ++i) {
    QAction* item = CountryItem(i);
    ASSERT_EQ(item->text(), WorkingTextToQString(names[i])) << i;
    EXPECT_FALSE(item->icon().isNull()) << i;
    EXPECT_EQ(item->parent(), form->N4) << i;  // released with the "Страны" menu
  }
  // Index 258 is the last country, so this also checks that the list runs to its end.
  EXPECT_EQ(CountryItem(258)->text(), QStringLiteral("Япония"));
}

TEST_F(Menu, AccessKeysOnlyForTheTwoNumberedItems) {
  // Only these two items carry a mnemonic, Alt+1 and Alt+2.
  EXPECT_EQ(QKeySequence::mnemonic(form->N11->text()), QKeySequence(Qt::ALT | Qt::Key_1));
  EXPECT_EQ(QKeySequence::mnemonic(form->N21->text()), QKeySequence(Qt::ALT | Qt::Key_2));
  // Everything from index 3 on is a country.
  QList<QAction*> others = form->N4->actions().mid(3);
  others << form->N2 << form->N6 << form->N7 << form->N1->menuAction() << form->N3->menuAction()
         << form->N4->menuAction();
  for (QAction* item : others) {
    EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();
    // No '&' at all, so a caption has neither a mnemonic nor an escaped literal ampersand.
    EXPECT_FALSE(item->text().contains(u'&')) << item->text().toStdString();
  }
}

TEST_F(Menu, PictureIBelongsToEntryI) {
  // Cut the cells out of the sheets here, independently of the picture list.
  const QImage colour =
      QImage(QStringLiteral(":/flags/flags_color.png")).convertToFormat(QImage::Format_ARGB32);
  const QImage mask =
      QImage(QStringLiteral(":/flags/flags_mask.png")).convertToFormat(QImage::Format_Grayscale8);
  // The colour sheet is 4 cells of 25 across and 65 down, which gives 260 cells.
  ASSERT_EQ(colour.size(), QSize(100, 1625));
  // Spot checks at both ends, a mid value and the Russia, Switzerland and Japan indices used
  // below.
  for (const int i : {0, 1, 38, 149, 175, 244, 258}) {
    const QImage picture = Rendered(CountryItem(i)->icon());
    ASSERT_EQ(picture.size(), QSize(25, 25)) << i;
    const QImage combo = Rendered(form->ComboBoxEx1->itemIcon(i));
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 25; ++x) {
        // Cell i sits at column i % 4 and row i / 4; for i = 175 that is (75 + x, 1075 + y).
        const int sx = (i % 4) * 25 + x, sy = (i / 4) * 25 + y;
        // A light mask pixel means transparent, so the expected value is all-zero ARGB rather than
        // the colour pixel.
        const bool masked = qGray(mask.pixel(sx, sy)) > 127;
        const QRgb expected = masked ? qRgba(0, 0, 0, 0) : colour.pixel(sx, sy);
        ASSERT_EQ(picture.pixel(x, y), expected) << i << " at " << x << "," << y;
        // The combo box must show the same picture for the same index.
        ASSERT_EQ(combo.pixel(x, y), expected) << i << " at " << x << "," << y;
      }
    }
  }
  // The first numbered item shows the first country's picture.
  EXPECT_EQ(Rendered(form->N11->icon()), Rendered(CountryItem(0)->icon()));
}

TEST_F(Menu, PicturesShowTheRightFlags) {
  // Allows a difference of up to 59 per channel and requires full opacity, so antialiasing cannot
  // make a stripe test fail.
  const auto near = [](QRgb pixel, int r, int g, int b) {
    return std::abs(qRed(pixel) - r) < 60 && std::abs(qGreen(pixel) - g) < 60 &&
           std::abs(qBlue(pixel) - b) < 60 && qAlpha(pixel) == 255;
  };
  // Russia: white, blue and red stripes, 22 x 15 from (1, 5).
  const QImage russia = form->ImageList1.Picture(175);
  // The stripes are 5 rows each: y 5 to 9 white, 10 to 14 blue, 15 to 19 red; rows 6, 12 and 18
  // sample each one.
  EXPECT_TRUE(near(russia.pixel(12, 6), 255, 255, 255));
  EXPECT_TRUE(near(russia.pixel(12, 12), 0, 57, 166));
  EXPECT_TRUE(near(russia.pixel(12, 18), 213, 43, 30));
  // Row 2 lies above the flag and column 0 left of it, so both are transparent; columns 1 to 22
  // are covered, which makes 22 opaque and 23 clear.
  EXPECT_EQ(qAlpha(russia.pixel(12, 2)), 0);
  EXPECT_EQ(qAlpha(russia.pixel(0, 12)), 0);
  EXPECT_EQ(qAlpha(russia.pixel(22, 12)), 255);
  EXPECT_EQ(qAlpha(russia.pixel(23, 12)), 0);
  // Japan: a red disc on white.
  const QImage japan = form->ImageList1.Picture(258);
  EXPECT_TRUE(near(japan.pixel(12, 12), 188, 0, 45));
  EXPECT_TRUE(near(japan.pixel(3, 7), 255, 255, 255));
  // Switzerland stands centred and square: 15 x 15 from (5, 5).
  const QImage swiss = form->ImageList1.Picture(244);
  // Covers x and y 5 to 19, so 4 and 20 fall just outside.
  EXPECT_EQ(qAlpha(swiss.pixel(4, 12)), 0);
  EXPECT_EQ(qAlpha(swiss.pixel(5, 5)), 255);
  EXPECT_EQ(qAlpha(swiss.pixel(19, 19)), 255);
  EXPECT_EQ(qAlpha(swiss.pixel(20, 12)), 0);
}

TEST_F(Menu, CountriesOpenAsOneScrollingColumnWithFullSizePictures) {
  // Icons are drawn at the full 25-pixel cell size, not shrunk to the style's default.
  EXPECT_EQ(form->N4->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, form->N4), 25);
  // A scrollable menu keeps 262 items in one column instead of wrapping them into several.
  EXPECT_TRUE(form->N4->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, form->N4));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->N4->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->N4));
  // Equal left edges for the first, a middle and the last item prove there is no second column.
  const int left = form->N4->actionGeometry(form->N11).left();
  for (int i : {0, 100, 258}) {
    EXPECT_EQ(form->N4->actionGeometry(CountryItem(i)).left(), left) << i;
    EXPECT_GE(form->N4->actionGeometry(CountryItem(i)).height(), 25) << i;
  }
  form->N4->hide();
}

TEST_F(Menu, ChoosingACountryShowsItsNameExactly) {
  // Triggers Россия, Кот-д’Ивуар and Папуа — Новая Гвинея, whose names carry a typographic
  // apostrophe and dash that must come through unchanged.
  for (const int i : {175, 108, 165}) CountryItem(i)->trigger();
  form->N6->trigger();
  std::vector<QString> texts;
  for (const auto& [title, text] : recorder.messages) {
    EXPECT_EQ(title, QStringLiteral("app_tests"));
    texts.push_back(text);
  }
  // Messages arrive in trigger order, and "Загрузить герб" shows its own caption.
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Россия"), QStringLiteral("Кот-д’Ивуар"),
                                         QStringLiteral("Папуа — Новая Гвинея"),
                                         QStringLiteral("Загрузить герб")}));
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(Menu, NumberedItemsDoNothing) {
  form->N11->trigger();
  form->N21->trigger();
  // Neither numbered item raises any box.
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(Menu, ExitClosesTheWindow) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->N2->trigger();
  // Exit hides the window without raising a message.
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
