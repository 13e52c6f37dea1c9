// While the application object starts its platform, Qt's messages are held back and passed on
// once it has started; Qt giving up there ends in the program's own one line, not Qt's abort.
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlatformStartGuard.h"

namespace {

Q_LOGGING_CATEGORY(lcPlatformStart, "test.platform.start")

struct Seen {
    QtMsgType type;
    std::string category;
    std::string text;
};
// Filled by Record. Qt takes a plain function as its message handler, so the messages have to be
// kept outside of it.
std::vector<Seen> g_seen;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category pointer may be null, which a std::string must not be built from.
    g_seen.push_back({type, context.category ? context.category : "", message.toStdString()});
}

// Ends the process at once with status 3, which the death tests look for to tell this way out from
// an abort.
[[noreturn]] void GiveUpWithReason(const std::string& strQtReason)
{
    std::fprintf(stderr, "gave up: [%s]\n", strQtReason.c_str());
    std::_Exit(3);
}

TEST(PlatformStartGuard, HoldsQtsMessagesUntilTheStartIsOverAndThenPassesThemOnInOrder)
{
    g_seen.clear();
    // Installed before the guard, so that it is the handler that receives the held messages and is
    // back in place afterwards.
    const QtMessageHandler pfnBefore = qInstallMessageHandler(Record);
    {
        // The inner block sets the guard's lifetime: both messages must be held until its end and
        // have arrived before "after" is logged.
        const PlatformStartGuard guard(GiveUpWithReason);
        qCWarning(lcPlatformStart, "first");
        qCritical("second");
        EXPECT_TRUE(g_seen.empty()) << "a message got through while the platform was starting";
    }
    qWarning("after");
    qInstallMessageHandler(pfnBefore);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].type, QtWarningMsg);
    EXPECT_EQ(g_seen[0].category, "test.platform.start");
    EXPECT_EQ(g_seen[0].text, "first");
    EXPECT_EQ(g_seen[1].type, QtCriticalMsg);
    EXPECT_EQ(g_seen[1].text, "second");
    EXPECT_EQ(g_seen[2].text, "after") << "the handler before the guard is back";
}

// The pattern is anchored at both ends, so neither the held warning nor the second line of the
// reason may appear.
TEST(PlatformStartGuardDeathTest, QtGivingUpEndsInTheFirstLineOfItsReasonAndNoAbort)
{
    EXPECT_EXIT(
        {
            const PlatformStartGuard guard(GiveUpWithReason);
            qWarning("held and dropped");
            qFatal("no platform plugin could be initialized.\nAvailable platform plugins are: xcb.");
        },
        testing::ExitedWithCode(3), "^gave up: \\[no platform plugin could be initialized\\.\\]\n$");
}

// Status 4 would mean that the warning was merely held and the code ran on; 3 shows that the guard
// gave up at the warning itself.
TEST(PlatformStartGuardDeathTest, TheWaylandPlatformsWarningBeforeItExitsIsGivingUpToo)
{
    EXPECT_EXIT(
        {
            const PlatformStartGuard guard(GiveUpWithReason);
            qWarning("The Wayland connection broke. Did the Wayland compositor die?");
            std::_Exit(4);
        },
        testing::ExitedWithCode(3), "^gave up: \\[The Wayland connection broke\\. Did the Wayland compositor die\\?\\]\n$");
}

}  // namespace
