// SPDX-License-Identifier: MIT
#ifndef TESTWAIT_H
#define TESTWAIT_H

#include <QtGlobal>

// How long a test waits for what should come at once (a window activated,
// the focus moved, a box opened) before it fails. Short, so that a fault
// fails the suite in seconds instead of minutes; Wine delivers window events
// far more slowly than a native platform does.
#ifdef Q_OS_WIN
constexpr int TestWaitMs = 4000;
#else
constexpr int TestWaitMs = 1000;
#endif

#endif // TESTWAIT_H
