/*
 * Gives the main window its title and a starting size of 1024 by 768 pixels.
 */
#include "shell/MainWnd.h"

MainWnd::MainWnd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("velmora"));
    resize(1024, 768);
}
