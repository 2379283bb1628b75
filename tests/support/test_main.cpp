// GoogleTest entry point with a Qt application object, so Qt classes with an event loop
// (serial ports, timers, widgets) work inside tests.
#include <gtest/gtest.h>

#ifdef CORVANE_GUI_TESTS
#include <QApplication>
using App = QApplication;
#else
#include <QCoreApplication>
using App = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Window tests never need a display; the build lists the tests without one too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    return RUN_ALL_TESTS();
}
