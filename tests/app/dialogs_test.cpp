/*
 * Tests the dialog helpers with a DialogRecorder in place of the boxes: ErrorBoxText adds a full
 * stop only when the last character's code is above that of the full stop, messages and errors
 * carry the application title, and the guarded wrappers turn a thrown value into an error box.
 */
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/app_title.h"
#include "app/guard.h"
#include "dialog_recorder.h"

namespace {

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Connection refused", "Connection refused."},
      {"Ошибка соединения", "Ошибка соединения."},  // a Cyrillic letter, above "." as a code
      {"HTTP/1.1 404 Not Found", "HTTP/1.1 404 Not Found."},
      {"Файл не найден: map\\герб\\Россия.png", "Файл не найден: map\\герб\\Россия.png."},
      {"Ends with a digit 0", "Ends with a digit 0."},
      {"Ends with a slash/", "Ends with a slash/."},
      {"Already ends.", "Already ends."},
      {"Trailing space ", "Trailing space "},
      {"In brackets (x)", "In brackets (x)"},
      {"Shouted!", "Shouted!"},
      {"Dash -", "Dash -"},
      {"Comma,", "Comma,"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
  }
}

TEST(Dialogs, CarryTheApplicationTitleAndTheTextAsGiven) {
  DialogRecorder recorder;
  ShowMessage(QStringLiteral("<b>Россия</b>"));
  ShowError(QStringLiteral("Сбой"));
  const auto title = ApplicationTitle();
  EXPECT_EQ(recorder.messages, (std::vector<Shown>{{title, QStringLiteral("<b>Россия</b>")}}));
  // The error text gains its full stop; the message text, markup included, is passed on unchanged.
  EXPECT_EQ(recorder.errors, (std::vector<Shown>{{title, QStringLiteral("Сбой.")}}));
  EXPECT_EQ(title, QStringLiteral("app_tests"));
}

TEST(ConnectGuarded, AFailureEndsInTheErrorBoxAndNotInTheEventLoop) {
  DialogRecorder recorder;
  QAction action;
  int runs = 0;
  // The slot throws on every run; triggering twice shows the connection survives the first failure
  // and each failure gets its own box.
  ConnectGuarded(&action, &QAction::triggered, &action, [&] {
    ++runs;
    throw std::runtime_error("Не удалось: сеть");
  });
  action.trigger();
  action.trigger();
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(recorder.errors.size(), 2u);
  EXPECT_EQ(recorder.errors[0].second, QStringLiteral("Не удалось: сеть."));
  EXPECT_TRUE(recorder.messages.empty());
}

TEST(RunGuarded, CatchesWhatIsNotAStandardException) {
  DialogRecorder recorder;
  // An int is not a std::exception and carries no text, so only a non-empty error text is
  // required.
  RunGuarded([] { throw 42; });
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_FALSE(recorder.errors[0].second.isEmpty());
}

}  // namespace
