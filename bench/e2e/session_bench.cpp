// Runs the window's commands one after another, as a user presses them, and
// prints how long each took, in milliseconds of wall-clock and of processor
// time (the process's, all threads):
//   session_bench PORT harvest|coats...
// "harvest" is "Получить" on the second tab, "coats" the menu's "Все герба".
// The proxy is 127.0.0.1:PORT (the stand-in encyclopedia); the files go to the
// current folder, which must hold map, map/bmp and map/герб. Every box the
// program would show is printed on stderr instead; an error box makes the exit
// status 1.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/dialogs.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto known = [](const std::string& command) {
    return command == "harvest" || command == "coats";
  };
  const int port = args.empty() ? 0 : std::atoi(args[0].c_str());
  if (args.size() < 2 || port <= 0 || port > 65535 ||
      !std::all_of(args.begin() + 1, args.end(), known)) {
    std::cerr << "usage: session_bench PORT harvest|coats...\n";
    return 2;
  }

  bool failed = false;
  ErrorBoxFunction() = [&failed](const QString&, const QString& text) {
    std::cerr << "error box: " << text.toStdString() << '\n';
    failed = true;
  };
  MessageBoxFunction() = [](const QString&, const QString& text) {
    std::cerr << "message box: " << text.toStdString() << '\n';
  };

  TForm1 form;
  form.IdHTTP1.ProxyParams.ProxyServer = "127.0.0.1";
  form.IdHTTP1.ProxyParams.ProxyPort = static_cast<std::uint16_t>(port);
  form.show();
  QApplication::processEvents();

  for (auto command = args.begin() + 1; command != args.end(); ++command) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    if (*command == "harvest") {
      form.Button1->click();
    } else {
      form.N7->trigger();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // The window repaints once the command has returned, as after a real press.
    QApplication::processEvents();
    std::printf("%s %.1f %.1f\n", command->c_str(), took.count(), cpuMs);
  }
  return failed ? 1 : 0;
}
