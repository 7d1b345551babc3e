// The flag harvest bound to the window: Button1 and the hidden Button3 through
// the failure wrapper, and the grid's fixed row as the table's header.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "app/country_names.h"
#include "app/qt_flag_grid.h"
#include "app/qt_text.h"
#include "dialog_recorder.h"
#include "harvest/countries.h"
#include "harvest/flag_files.h"
#include "harvest/flag_pass.h"
#include "tests/harvest/flag_png_fixtures.h"
#include "tests/harvest/scratch_dir.h"
#include "tests/support/scripted_server.h"
#include "text/file_names.h"

namespace {

// Works in the scratch folder ScratchDirTest provides, with map/bmp created beforehand; the form's
// HTTP client uses the scripted server's port as proxy port, and Edit1 holds the list page
// address.
class HarvestBinding : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    std::filesystem::create_directories("map/bmp");
    form = std::make_unique<TForm1>();
    form->IdHTTP1.ProxyParams.ProxyPort = server.Port();
    form->Edit1->setText(QStringLiteral("http://wiki.test/wiki/List"));
  }
  void TearDown() override {
    form.reset();
    ScratchDirTest::TearDown();
  }

  QTableWidget* Grid() const { return form->StringGrid1; }
  QString HeadingText(int column) const {
    const QTableWidgetItem* item = Grid()->horizontalHeaderItem(column);
    return item != nullptr ? item->text() : QString();
  }
  QString CellText(int row, int column) const {
    const QTableWidgetItem* item = Grid()->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  // Row `row` of the grid: row 0 is the header while the header is shown.
  QString GridText(int row, int column) const {
    if (Grid()->horizontalHeader()->isHidden()) return CellText(row, column);
    // While shown, the header stands for grid row 0, so grid row r is table row r - 1.
    return row == 0 ? HeadingText(column) : CellText(row - 1, column);
  }

  ScriptedServer server;
  DialogRecorder recorder;
  std::unique_ptr<TForm1> form;
};

// A list page with these entries (UTF-8 names) and flags at //flags.test/<i>.png.
std::string ListPage(const std::vector<std::string>& names) {
  std::string page = "<li><span class=\"flagicon\">\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    page += "<li><a title=\"" + names[i] + "\">x</a><img src=\"//flags.test/" + std::to_string(i) +
            ".png\" width=\"22\"></li>\n";
  }
  return page;
}

TEST_F(HarvestBinding, Button1ShowsTheFirstCountryAsTheHeadingRow) {
  // Countries is global and this fixture does not reset it, so counts and rows are taken relative
  // to its size before.
  const std::int32_t before = Countries.CountryCount();
  server.Add(OkResponse(ListPage({"Россия", "B", "C"})));
  // Every request without a scripted reply, such as the flag downloads, gets the tiny PNG.
  server.SetDefault(OkResponse(kTinyFlagPng));
  QTest::mouseClick(form->Button1, Qt::LeftButton);

  // front() is evaluated only when the expectation fails, that is when errors is not empty.
  EXPECT_TRUE(recorder.errors.empty()) << recorder.errors.front().second.toStdString();
  ASSERT_EQ(Countries.CountryCount(), before + 3);
  EXPECT_FALSE(Grid()->horizontalHeader()->isHidden());
  // The header is row 0; the table holds the other rows and the empty last one.
  EXPECT_EQ(Grid()->rowCount(), Countries.CountryCount());
  // Country 0's name and flag URL become the column headings.
  EXPECT_EQ(HeadingText(0), WorkingTextToQString(Countries[0].Name));
  EXPECT_EQ(HeadingText(1), WorkingTextToQString(Countries[0].FlagUrl));
  EXPECT_EQ(GridText(before, 0), QStringLiteral("Россия"));
  EXPECT_EQ(GridText(before + 1, 0), "B");
  EXPECT_EQ(GridText(before + 2, 0), "C");
  EXPECT_EQ(GridText(before + 2, 1), "//flags.test/2.png");
  EXPECT_EQ(GridText(before + 3, 0), "");

  const QTableWidgetItem* cell = Grid()->item(before + 1, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->flags().testFlag(Qt::ItemIsEditable));
  EXPECT_EQ(cell->textAlignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_TRUE(
      std::filesystem::is_regular_file(PathFromWorkingText("map\\\xD0\xEE\xF1\xF1\xE8\xFF.png")));
}

// Uses its own CountryList and QtFlagGrid on the form's table: an empty pass hides the heading and
// leaves only the blank row, and a later pass with countries keeps it hidden, so their rows start
// at table row 0.
TEST_F(HarvestBinding, AnEmptyListHidesTheHeadingForGood) {
  CountryList countries;
  QtFlagGrid grid(Grid());
  RunFlagPass(form->IdHTTP1, countries, grid);
  EXPECT_TRUE(Grid()->horizontalHeader()->isHidden());
  EXPECT_EQ(Grid()->rowCount(), 1);

  // The flags are written beforehand and no reply is scripted for them.
  WriteFile("map/A.png", kTinyFlagPng);
  WriteFile("map/B.png", kTinyFlagPng);
  countries.AddCountry("//flags.test/a.png", "A");
  countries.AddCountry("//flags.test/b.png", "B");
  RunFlagPass(form->IdHTTP1, countries, grid);
  EXPECT_TRUE(Grid()->horizontalHeader()->isHidden());
  EXPECT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(CellText(0, 0), "A");
  EXPECT_EQ(CellText(1, 1), "//flags.test/b.png");
  EXPECT_EQ(CellText(2, 0), "");
}

TEST_F(HarvestBinding, FailureReachesTheErrorBoxAndLeavesTheGrid) {
  // With the proxy on a closed port, the first request fails with a socket error before the grid
  // or the country list change.
  form->IdHTTP1.ProxyParams.ProxyPort = ClosedPort();
  const int rows = Grid()->rowCount();
  const std::int32_t before = Countries.CountryCount();
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_TRUE(recorder.errors[0].second.startsWith("Socket Error # "))
      << recorder.errors[0].second.toStdString();
  EXPECT_EQ(Grid()->rowCount(), rows);
  EXPECT_EQ(Countries.CountryCount(), before);
}

TEST_F(HarvestBinding, HiddenButton3ReportsTheMissingBitmaps) {
  const auto& names = CountryNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Every bitmap except those of countries 5 and 258 is written, so exactly those two are
    // reported.
    if (i == 5 || i == 258) continue;
    WriteFile(PathFromWorkingText("map\\bmp\\" + FlagBitmapName(static_cast<int>(i), names[i])),
              "bm");
  }
  EXPECT_TRUE(form->Button3->isHidden());
  // click() emits the button's signals although the button is hidden.
  form->Button3->click();
  ASSERT_EQ(recorder.messages.size(), 2u);
  // Reports come in index order, each name prefixed by its three-digit zero-padded index.
  EXPECT_EQ(recorder.messages[0].second, "005_" + WorkingTextToQString(names[5]) + ".bmp");
  EXPECT_EQ(recorder.messages[1].second, QStringLiteral("258_Япония.bmp"));
  EXPECT_TRUE(recorder.errors.empty());
}

}  // namespace
