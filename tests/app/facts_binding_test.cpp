// The country-facts command and the all-coats pass bound to the main window:
// the scripted loopback proxy stands in for the encyclopedia.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "app/Unit1.h"
#include "dialog_recorder.h"
#include "tests/support/scripted_server.h"

namespace {

namespace fs = std::filesystem;

// Fully opaque, so this pixel reads back unchanged from the shown picture.
constexpr QRgb kCoatColor = 0xFFC01020;

// Each test runs with a fresh temporary folder as current directory, since the form saves coats
// under the relative map/герб path; the form's HTTP client goes through the scripted server as
// proxy, which is why requests carry the full URL in their first line.
class FactsBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDir_ = fs::current_path();
    std::random_device seed;
    // Two random numbers keep the folder apart from parallel or leftover runs.
    workDir_ = fs::temp_directory_path() /
               ("facts-binding-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(workDir_ / "map" / "герб");
    fs::current_path(workDir_);
    form = std::make_unique<TForm1>();
    form->IdHTTP1.ProxyParams.ProxyServer = "127.0.0.1";
    form->IdHTTP1.ProxyParams.ProxyPort = server.Port();
  }

  void TearDown() override {
    // The form goes first, ending its use of the folder before the directory is changed back and
    // the folder removed.
    form.reset();
    fs::current_path(previousDir_);
    fs::remove_all(workDir_);
  }

  // An article with a capital and a coat of arms, and the coat's PNG: an
  // opaque pixel, then a transparent one.
  void AnswerArticleWithCoat(const std::string& capital) {
    // Replies are served in the order added: the article, then the image its src points to.
    server.Add(Reply(OkResponse(
        "<tr><th><b><a title=\"Столица\">Столица</a></b></td>\n<td>" + capital +
        "</td>\n<img alt=\"Герб\" src=\"//upload.wikimedia.org/c.png\" width=\"2\">\n")));
    QImage coat(2, 1, QImage::Format_ARGB32);
    coat.setPixel(0, 0, kCoatColor);
    coat.setPixel(1, 0, 0x00000000);
    const QString png = QString::fromStdString((workDir_ / "coat.png").string());
    ASSERT_TRUE(coat.save(png, "PNG"));
    // Sent as read back from disk, so the server's bytes are exactly what QImage wrote.
    server.Add(Reply(OkResponse(ReadAll(workDir_ / "coat.png"))));
  }

  void AnswerNotFound() {
    server.Add(Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
  }

  std::vector<QString> ListLines() const {
    std::vector<QString> lines;
    for (int i = 0; i < form->ListBox1->count(); ++i)
      lines.push_back(form->ListBox1->item(i)->text());
    return lines;
  }

  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Transparent coat pixels and the unused picture area are expected in this colour.
  QRgb Window() const { return form->palette().color(QPalette::Button).rgb(); }

  ScriptedServer server;
  DialogRecorder recorder;
  std::unique_ptr<TForm1> form;

 private:
  fs::path previousDir_;
  fs::path workDir_;
};

TEST_F(FactsBinding, PressingButton2ListsTheFactsAndShowsTheCoatOfArms) {
  EXPECT_TRUE(form->Image1->pixmap().isNull());
  form->ComboBoxEx1->setEditText(QStringLiteral("Côte d’Ivoire"));
  AnswerArticleWithCoat("Ямусукро");

  QTest::mouseClick(form->Button2, Qt::LeftButton);

  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(ListLines(), std::vector<QString>{QStringLiteral("Столица \"Ямусукро\"")});
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Working text on the wire: "?" for the letter Windows-1251 lacks, "_" for spaces.
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
            "GET http://ru.wikipedia.org:80/wiki/C?te_d\x92Ivoire HTTP/1.1");
  // The coat file is named from the working text, so the letter missing from the code page is a
  // '?' in the name too.
  EXPECT_TRUE(fs::is_regular_file(fs::path("map") / "герб" / "C?te d’Ivoire.png"));

  const QImage shown = form->Image1->pixmap().toImage();
  // The picture keeps Image1's 249-by-209 size, with the 2-by-1 coat in its top-left corner.
  ASSERT_EQ(shown.size(), QSize(249, 209));
  EXPECT_EQ(shown.pixel(0, 0), kCoatColor);
  EXPECT_EQ(shown.pixel(1, 0), Window());
  EXPECT_EQ(shown.pixel(248, 208), Window());
}

TEST_F(FactsBinding, AFailureShowsTheErrorBoxAndWhatWasPaintedBeforeIt) {
  form->ComboBoxEx1->setCurrentIndex(1);
  AnswerArticleWithCoat("Вена");
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  // The first press must succeed, leaving the coat painted for the failure that follows.
  ASSERT_TRUE(recorder.errors.empty());

  AnswerNotFound();
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].second, QStringLiteral("HTTP/1.1 404 Not Found."));
  // The failure clears the list but leaves the previous coat shown.
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ(form->Image1->pixmap().toImage().pixel(0, 0), kCoatColor);

  // An empty coat-of-arms file: the picture is blanked before the PNG reader fails.
  form->ComboBoxEx1->setEditText(QStringLiteral("Пусто"));
  std::ofstream(fs::path("map") / "герб" / "Пусто.png");
  AnswerArticleWithCoat("Нигде");
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  ASSERT_EQ(recorder.errors.size(), 2u);
  EXPECT_FALSE(recorder.errors[1].second.isEmpty());
  // The facts are already listed when the PNG reader fails, so they remain.
  EXPECT_EQ(ListLines(), std::vector<QString>{QStringLiteral("Столица \"Нигде\"")});
  const QImage shown = form->Image1->pixmap().toImage();
  EXPECT_EQ(shown.pixel(0, 0), Window());
  EXPECT_EQ(shown.pixel(248, 208), Window());
}

TEST_F(FactsBinding, AllCoatsPassRunsEveryCountrySilently) {
  form->ComboBoxEx1->clear();
  form->ComboBoxEx1->addItem(QStringLiteral("Атлантида"));
  form->ComboBoxEx1->addItem(QStringLiteral("Куба"));
  form->ComboBoxEx1->setEditText(QStringLiteral("typed, not an item"));
  AnswerNotFound();
  AnswerArticleWithCoat("Гавана");

  // N7 goes through the combo's items, not the typed text, and a 404 for a country shows no box.
  form->N7->trigger();

  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_TRUE(recorder.messages.empty());
  const auto requests = server.Requests();
  // Three requests: the 404 article, then the second country's article and its coat.
  ASSERT_EQ(requests.size(), 3u);
  // The typed text is replaced by the first item's caption.
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
            "GET http://ru.wikipedia.org:80/wiki/\xC0\xF2\xEB\xE0\xED\xF2\xE8\xE4\xE0 HTTP/1.1");
  // The combo is left on the last country the pass reached.
  EXPECT_EQ(form->ComboBoxEx1->currentText(), QStringLiteral("Куба"));
  EXPECT_EQ(ListLines(), std::vector<QString>{QStringLiteral("Столица \"Гавана\"")});
  EXPECT_EQ(form->Image1->pixmap().toImage().pixel(0, 0), kCoatColor);
}

}  // namespace
