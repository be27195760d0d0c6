#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// The editing window is a widget: its suite needs a widget application, offscreen and with the
// packaged fonts like every suite.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF, 0);
    setenv("VELMORA_TEST_OUTPUT", VELMORA_TEST_OUTPUT_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
