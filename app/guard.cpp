/*
 * Runs one event handler and turns any exception it throws into an error box, so the handler ends
 * but the program goes on.
 */
#include "app/guard.h"

#include <exception>

#include "app/dialogs.h"

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowError(QString::fromUtf8(failure.what()));
  } catch (...) {
    ShowError(QStringLiteral("Неизвестная ошибка"));
  }
}
