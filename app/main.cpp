// Start-up: the application, the proxy option, the main window, the message
// loop; at the end the window goes first.
#include <QApplication>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/proxy_option.h"

int main(int argc, char** argv) {
  // No application name or display name is set: the title comes from the
  // executable's file name, and a display name would end up in the caption.
  QApplication application(argc, argv);

  std::optional<ProxyChoice> proxy;
  try {
    // Qt has taken its own options out of argv by now.
    proxy = ParseProxyArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "worldflags: " << error.what() << '\n';
    return 2;
  }

  auto form = std::make_unique<TForm1>();
  if (proxy) ApplyProxyChoice(*proxy, form->IdHTTP1);
  form->show();
  const int status = application.exec();
  form.reset();
  return status;
}
