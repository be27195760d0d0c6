#pragma once

#include <functional>

namespace shelltest {

// Runs the event loop until done() holds, and answers whether it does. What the platform does
// for a window (showing it, handing it the keyboard) reaches the application as queued events,
// much later on a busy machine: the wait ends as soon as the condition holds, and its bound of
// minutes only ends a wait that would never end.
bool WaitUntil(const std::function<bool()>& done);

}  // namespace shelltest
