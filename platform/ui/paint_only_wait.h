#pragma once
// A blocking call that keeps the windows' pictures: the work runs on a worker
// thread while the user-interface thread serves only what repaints its windows.
// Input that arrives meanwhile is dropped; focus and activation changes, timers,
// socket notifiers and the program's own posted calls wait until the work has
// ended. So no code of the program runs in the middle but its painting.

#include <functional>

class QObject;
class QWidget;

namespace layer {

// Runs work to its end as described above. Off the user-interface thread, inside
// another such wait or without an application it runs in place. An exception of
// the work is thrown again here.
//
// The user may always quit: the close of a modal window (the main window runs
// as one, and so does each dialog before it), or a click on a control marked
// with QuitOnClickDuringWait, during the wait makes QuitAsked true (the work, on
// its own thread, should then end soon); once the work has ended the quit
// routine of SetQuitDuringWait runs, and without one the wait returns as usual.
// The close of any other window, a box above all, never quits: the box closes
// once the wait has ended.
void WaitPaintingOnly(const std::function<void()>& work);

// Whether the user asked to quit during the present or the last such wait. Any
// thread may ask; a wait starts with it false.
bool QuitAsked();
// Marks a control (a button) whose click during a wait asks to quit, as a
// modal window's close does. Forgotten with the control.
void QuitOnClickDuringWait(QWidget* control);
// What ends the program when the user asked to quit during a wait, run on the
// user-interface thread after the work; it is not expected to return. Null:
// the wait returns as usual.
void SetQuitDuringWait(std::function<void()> quit);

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
