/*
 * Ctrl, Alt or Meta decides at once; otherwise empty or unprintable text does.
 */
#include "shell/commands/ShortcutKeys.h"

#include <QKeyEvent>

bool MayBeShortcut(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    const QString text = key.text();
    return text.isEmpty() || !text.at(0).isPrint();
}
