// Where an event enters the program: a handler's failure ends the handler,
// shows the error box and lets the event loop go on.
#pragma once

#include <QObject>
#include <functional>

// Runs `handler`; any exception it lets through is shown in the error box.
void RunGuarded(const std::function<void()>& handler);

// Connects `signal` of `sender` so that each emission runs `handler` guarded.
template <class Sender, class Signal>
void ConnectGuarded(Sender* sender, Signal signal, QObject* context,
                    std::function<void()> handler) {
  QObject::connect(sender, signal, context,
                   [handler = std::move(handler)] { RunGuarded(handler); });
}
