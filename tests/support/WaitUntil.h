// Waits for a condition a test expects to become true, with a deadline, instead of a fixed sleep.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <chrono>

// Processes events until condition() holds or the deadline passes; returns the last answer, so
// ASSERT_TRUE(WaitUntil(...)) fails with the test's own message when time runs out.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const QDeadlineTimer timer(deadline);
    while (!condition()) {
        if (timer.hasExpired())
            return condition();
        QTest::qWait(10);
    }
    return true;
}
