#pragma once
// A blocking call that keeps the windows' pictures: the work runs on a worker
// thread while the user-interface thread serves only what repaints its windows.
// Input that arrives meanwhile is dropped; focus and activation changes, timers,
// socket notifiers and the program's own posted calls wait until the work has
// ended. So no code of the program runs in the middle but its painting.

#include <functional>

class QObject;

namespace layer {

// Runs work to its end as described above. Off the user-interface thread, inside
// another such wait or without an application it runs in place. An exception of
// the work is thrown again here.
void WaitPaintingOnly(const std::function<void()>& work);

// Serves the user-interface thread as that wait does, without work of its own:
// what is due now, then again until ready() holds or limit_ms have passed.
// Input the window system has not yet handed over stays queued for afterwards.
// Returns whether ready() held.
bool ServePaintingOnly(const std::function<bool()>& ready, int limit_ms);

// Queues fn to run on receiver's thread, in order with the other calls queued
// here; while the user-interface thread is in a wait, after the wait. Dropped
// with the receiver.
void PostCall(QObject* receiver, std::function<void()> fn);

}  // namespace layer
