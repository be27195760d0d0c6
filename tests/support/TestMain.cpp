#include <gtest/gtest.h>

#include <cstdlib>

#ifdef VELMORA_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Every suite runs offscreen and sees only the packaged fonts, also when started by hand. Suites
// of windows and dialogs need a widget application, the others a GUI one.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF, 0);
    setenv("VELMORA_TEST_OUTPUT", VELMORA_TEST_OUTPUT_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
