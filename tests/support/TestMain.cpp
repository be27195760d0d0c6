#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

// Every suite runs offscreen and sees only the packaged fonts, also when started by hand.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("FONTCONFIG_FILE", VELMORA_TEST_FONTS_CONF, 0);
    setenv("VELMORA_TEST_OUTPUT", VELMORA_TEST_OUTPUT_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
