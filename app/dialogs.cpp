#include "app/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "app/app_title.h"

namespace {

void ShowModalBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  box.exec();
}

}  // namespace

DialogFunction& MessageBoxFunction() {
  static DialogFunction function = [](const QString& title, const QString& text) {
    ShowModalBox(QMessageBox::NoIcon, title, text);
  };
  return function;
}

DialogFunction& ErrorBoxFunction() {
  static DialogFunction function = [](const QString& title, const QString& text) {
    ShowModalBox(QMessageBox::Critical, title, text);
  };
  return function;
}

void ShowMessage(const QString& text) { MessageBoxFunction()(ApplicationTitle(), text); }

void ShowError(const QString& message) {
  ErrorBoxFunction()(ApplicationTitle(), ErrorBoxText(message));
}

QString ErrorBoxText(const QString& message) {
  // The last character's code, not a byte of an encoded form: "Ошибка" ends
  // in a letter above "." even though UTF-8 bytes are negative as signed char.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}
