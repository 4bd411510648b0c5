// The interrupt (Ctrl-C) and break notifications as the host takes them over,
// kept where a wing's handler consults them: lock-free flags, so that a
// signal handler or a console's control thread may.
#pragma once

namespace korveld::platform::notificationFlags {

enum class Notification { interrupt, breakRequest, other };

// As the system handles them: each ends the run, no interrupt requested.
void reset();
// Whether a notification that arrives now ends the run.
bool endsTheRun(Notification notification);
void requestInterrupt();

// From now on an interrupt or a break does not end the run.
void takeOver();
// A break ends the run again.
void giveBackBreak();
bool interruptRequested();
void clearInterruptRequested();

}  // namespace korveld::platform::notificationFlags
