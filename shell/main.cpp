/*
 * Starts Qt, shows the main window and returns the event loop's exit code.
 */
#include <QApplication>

#include "shell/MainWnd.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    MainWnd window;
    window.show();
    return QApplication::exec();
}
