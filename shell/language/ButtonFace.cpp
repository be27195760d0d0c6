/*
 * Reads the button colour from the application palette at each call, keeping no copy, so later
 * palette changes count.
 */
#include "shell/language/ButtonFace.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

COLORREF ButtonFaceColor() {
    if (!qGuiApp) return RGB(240, 240, 240);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    return RGB(static_cast<uint8_t>(face.red()), static_cast<uint8_t>(face.green()),
               static_cast<uint8_t>(face.blue()));
}
