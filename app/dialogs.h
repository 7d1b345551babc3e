// The two ways the program speaks to the user outside its controls. Each goes
// through a replaceable function, so that tests record instead of blocking on
// a modal dialog. Texts are shown as plain text: they carry outside input.
#pragma once

#include <QString>
#include <functional>

// Shows `text` under `title` and returns when the user has closed the box.
using DialogFunction = std::function<void(const QString& title, const QString& text)>;

// The message box: no icon, one "OK" that Enter and Esc both press, centred on
// the screen. Replace it to intercept every message.
DialogFunction& MessageBoxFunction();

// The error box: the error icon and one "OK". Replace it to intercept every
// error display.
DialogFunction& ErrorBoxFunction();

// `text` in the message box, titled with the application title.
void ShowMessage(const QString& text);

// A failure's message in the error box, titled with the application title.
void ShowError(const QString& message);

// The error box's text: a "." is appended when the message is not empty and
// its last character's code is above that of ".".
QString ErrorBoxText(const QString& message);
