#include <QApplication>

#include <gtest/gtest.h>

// Windows need a QApplication; the tests run on the offscreen platform.
int main(int argc, char* argv[])
{
    // Listing the tests happens without the test environment, so the platform is set here too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Qt starts threads of its own, so death tests re-run the program instead of forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
