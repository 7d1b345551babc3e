/*
 * Checks the main window as it is built: title, frame, font and palette, the two tab pages and
 * each control's page and place, captions and start texts, tab order, combo box and grid settings,
 * the hidden Button3, resizing, and completion in the country combo. The fixture holds a
 * DialogRecorder so no box opens during a test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/Unit1.h"
#include "dialog_recorder.h"

namespace {

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override { form = std::make_unique<TForm1>(); }

  // One key event per character: QTest::keyClicks cannot send Cyrillic.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      // The events carry only text and no key code, which works for any character.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &release);
    }
  }

  // The page's own controls that Tab reaches, in focus-chain order.
  static QList<QWidget*> TabOrder(QWidget* page) {
    QList<QWidget*> order;
    // Walks the focus chain once round, from the page back to it, keeping direct children that
    // accept Tab, each once; inner widgets such as the combo's line edit are left out.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
      if (w->parentWidget() == page && (w->focusPolicy() & Qt::TabFocus) && !order.contains(w)) {
        order.push_back(w);
      }
    }
    return order;
  }

  DialogRecorder recorder;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, WindowSettings) {
  // Constructing the form sets the global Form1 to it.
  EXPECT_EQ(Form1, form.get());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Флаги стран мира"));
  EXPECT_FALSE(form->isVisible());
  // The geometry is checked only after the window is exposed, once the window system has placed
  // it.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // frameGeometry includes the title bar and borders, so 768 by 612 is the outer size.
  EXPECT_EQ(form->frameGeometry(), QRect(140, 272, 768, 612));
  EXPECT_EQ(form->windowState(), Qt::WindowNoState);
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form->font().pixelSize(), 11);
  EXPECT_EQ(form->ListBox1->font(), form->font());
  EXPECT_EQ(form->windowIcon().actualSize(QSize(32, 32)), QSize(32, 32));
  // Window and button share one colour, the background the coat tests expect.
  EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
  EXPECT_EQ(form->centralWidget(), form->PageControl1);
  EXPECT_EQ(form->menuBar(), form->MainMenu1);
}

TEST_F(MainWindow, PagesInOrderWithToolsInFront) {
  QTabWidget* tabs = form->PageControl1;
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->widget(0), form->TabSheet1);
  EXPECT_EQ(tabs->widget(1), form->TabSheet2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Инструменты"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Обновить с сайта Wiki"));
  EXPECT_TRUE(tabs->tabIcon(0).isNull());
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(MainWindow, ControlsStandWhereDesigned) {
  const struct {
    QWidget* control;
    QWidget* page;
    QRect geometry;
  } controls[] = {
      {form->ComboBoxEx1, form->TabSheet1, {8, 23, 217, 31}},
      {form->Button2, form->TabSheet1, {248, 24, 75, 25}},
      {form->ListBox1, form->TabSheet1, {8, 80, 321, 169}},
      {form->Button3, form->TabSheet1, {416, 24, 75, 25}},
      {form->Image1, form->TabSheet1, {16, 256, 249, 209}},
      {form->Edit1, form->TabSheet2, {16, 32, 417, 21}},
      {form->Button1, form->TabSheet2, {464, 32, 75, 25}},
      {form->StringGrid1, form->TabSheet2, {16, 60, 665, 257}},
  };
  // Geometry is relative to the page, so each control is first checked to sit on the expected one.
  for (const auto& c : controls) {
    EXPECT_EQ(c.control->parentWidget(), c.page) << c.control->objectName().toStdString();
    EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
  }
  EXPECT_EQ(form->Label2->pos(), QPoint(8, 72));
  EXPECT_EQ(form->Label1->pos(), QPoint(32, 16));
  EXPECT_EQ(form->Label1->size(), form->Label1->sizeHint());  // sized to its text
}

TEST_F(MainWindow, CaptionsAndStartTexts) {
  EXPECT_EQ(form->Button2->text(), QStringLiteral("Получить"));
  EXPECT_EQ(form->Button1->text(), QStringLiteral("Получить"));
  EXPECT_EQ(form->Button3->text(), QStringLiteral("Button3"));
  EXPECT_EQ(form->Label1->text(), QStringLiteral("Ссылка на страницу с флагами"));
  EXPECT_TRUE(form->Label2->text().isEmpty());
  EXPECT_EQ(form->Edit1->text(),
            QStringLiteral("http://ru.wikipedia.org/wiki/"
                           "%D0%A1%D1%82%D1%80%D0%B0%D0%BD%D1%8B_%D0%BC%D0%B8%D1%80%D0%B0"));
  EXPECT_EQ(form->ListBox1->count(), 0);
  EXPECT_TRUE(form->Image1->pixmap().isNull());
  // Index 0 is selected at start, showing the first country.
  EXPECT_EQ(form->ComboBoxEx1->currentIndex(), 0);
  EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("Австралия"));
}

TEST_F(MainWindow, TabOrderWithinEachPage) {
  EXPECT_EQ(TabOrder(form->TabSheet1),
            (QList<QWidget*>{form->ComboBoxEx1, form->Button2, form->ListBox1, form->Button3}));
  EXPECT_EQ(TabOrder(form->TabSheet2),
            (QList<QWidget*>{form->Edit1, form->Button1, form->StringGrid1}));
  // Labels and the picture take no focus, so Tab passes over them.
  for (QWidget* passive : {static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Label2),
                           static_cast<QWidget*>(form->Image1)}) {
    EXPECT_EQ(passive->focusPolicy(), Qt::NoFocus) << passive->objectName().toStdString();
  }
}

TEST_F(MainWindow, ComboBoxSettings) {
  QComboBox* combo = form->ComboBoxEx1;
  EXPECT_TRUE(combo->isEditable());
  EXPECT_EQ(combo->iconSize(), QSize(25, 25));
  EXPECT_EQ(combo->maxVisibleItems(), 15);
  EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
  // One item per country name, at the same index as in CountryNames.
  ASSERT_EQ(combo->count(), 259);
  EXPECT_EQ(combo->itemText(175), QStringLiteral("Россия"));
  EXPECT_EQ(combo->itemText(258), QStringLiteral("Япония"));
  EXPECT_FALSE(combo->itemIcon(0).isNull());
  // The drop-down rows fit the 25-pixel pictures.
  EXPECT_GE(combo->view()->sizeHintForRow(0), 25);
}

TEST_F(MainWindow, GridSettings) {
  QTableWidget* grid = form->StringGrid1;
  EXPECT_EQ(grid->columnCount(), 2);
  EXPECT_EQ(grid->columnWidth(0), 359);
  EXPECT_EQ(grid->columnWidth(1), 626);
  // The heading row plus four rows: five at start.
  EXPECT_TRUE(grid->horizontalHeader()->isVisibleTo(grid));
  // The heading row is 24 pixels high, like the first table row.
  EXPECT_EQ(grid->horizontalHeader()->height(), 24);
  EXPECT_EQ(grid->rowCount() + 1, 5);
  EXPECT_EQ(grid->rowHeight(0), 24);
  EXPECT_FALSE(grid->verticalHeader()->isVisibleTo(grid));
  // No edit triggers make the grid read-only for the user.
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(grid->showGrid());
}

TEST_F(MainWindow, Button3IsNeverVisible) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_FALSE(form->Button3->isVisible());
  // Switching to the other page and back must not show the button again.
  form->PageControl1->setCurrentIndex(1);
  form->PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(form->Button3->isVisible());
  EXPECT_TRUE(form->Button2->isVisible());
}

TEST_F(MainWindow, EnlargingMovesNothingButTheTabControl) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // Only direct children of each page; controls inside them follow their parent.
  QList<QWidget*> controls = form->TabSheet1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  controls += form->TabSheet2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QRect> before;
  for (QWidget* control : controls) before.push_back(control->geometry());
  const QSize tabsBefore = form->PageControl1->size();

  form->resize(form->size() + QSize(200, 150));
  // Lets the resize and the layout take effect before sizes are read.
  QApplication::processEvents();

  // The tab control grows by exactly what the window grew, so nothing else around it takes space.
  EXPECT_EQ(form->PageControl1->size(), tabsBefore + QSize(200, 150));
  for (int i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i]->geometry(), before[i]) << controls[i]->objectName().toStdString();
  }
}

TEST_F(MainWindow, TypingCompletesACountryAndKeepsOtherTextAsTyped) {
  form->show();
  // The window must be active so that the focused line edit receives the typed keys.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QLineEdit* edit = form->ComboBoxEx1->lineEdit();
  edit->setFocus();
  // Clearing first removes the preset Австралия so the typed text stands alone.
  edit->clear();

  Type(edit, QStringLiteral("Рос"));
  // Inline completion fills in the rest of the country and selects the added part, so further
  // typing replaces it.
  EXPECT_EQ(edit->text(), QStringLiteral("Россия"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("сия"));

  edit->clear();
  Type(edit, QStringLiteral("Атлантида"));
  EXPECT_EQ(edit->text(), QStringLiteral("Атлантида"));
  // Return is no Cyrillic character, so QTest::keyClick can send it.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(form->ComboBoxEx1->count(), 259);  // Enter adds no item
  // Text that matches no country stays as typed after Enter.
  EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("Атлантида"));
}

TEST_F(MainWindow, ChoosingFromTheListShowsCaptionAndFlag) {
  form->ComboBoxEx1->setCurrentIndex(175);
  EXPECT_EQ(form->ComboBoxEx1->lineEdit()->text(), QStringLiteral("Россия"));
  // Equal cache keys mean the combo shows the very icon ImageList1 holds for index 175.
  EXPECT_EQ(form->ComboBoxEx1->itemIcon(form->ComboBoxEx1->currentIndex()).cacheKey(),
            form->ImageList1.Icon(175).cacheKey());
}

}  // namespace
