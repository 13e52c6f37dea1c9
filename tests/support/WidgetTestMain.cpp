// Runs the tests inside a widget application, as windows and dialogs need one.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Listing the tests runs this too, without the tests' environment; no display is needed then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Death tests fork, so a child writes into its parent's temporary folder; a test that must
    // re-run itself instead asks for the "threadsafe" style on its own.
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
