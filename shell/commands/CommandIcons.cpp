/*
 * Asks the theme first, with a built-in drawing as fallback: "edit-cut" falls back to
 * ":/commands/edit-cut.xpm".
 */
#include "shell/commands/CommandIcons.h"

#include <QString>

QIcon StandardCommandIcon(std::string_view themeName) {
    if (themeName.empty()) return QIcon();
    const QString name =
        QString::fromLatin1(themeName.data(), static_cast<qsizetype>(themeName.size()));
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/commands/%1.xpm").arg(name)));
}
