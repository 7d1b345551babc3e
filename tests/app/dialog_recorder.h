// Records the message and error boxes instead of showing them, for as long
// as it lives.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "app/dialogs.h"

using Shown = std::pair<QString, QString>;  // title, text

class DialogRecorder {
 public:
  DialogRecorder()
      : savedMessage_(std::exchange(MessageBoxFunction(), Recorder(messages))),
        savedError_(std::exchange(ErrorBoxFunction(), Recorder(errors))) {}
  ~DialogRecorder() {
    MessageBoxFunction() = std::move(savedMessage_);
    ErrorBoxFunction() = std::move(savedError_);
  }
  DialogRecorder(const DialogRecorder&) = delete;
  DialogRecorder& operator=(const DialogRecorder&) = delete;

  std::vector<Shown> messages;
  std::vector<Shown> errors;

 private:
  static DialogFunction Recorder(std::vector<Shown>& into) {
    return [&into](const QString& title, const QString& text) { into.emplace_back(title, text); };
  }

  DialogFunction savedMessage_;
  DialogFunction savedError_;
};
