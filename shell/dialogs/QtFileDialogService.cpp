/*
 * Shows Qt's own file and list dialogs and turns their answers into UTF-16 strings or an index,
 * with an empty optional when the user cancels. Choose first converts the request's filter with
 * ToQtFileFilter, then opens a save or an open dialog; ChooseDialect offers a list of names and
 * answers a position in it.
 */
#include "shell/dialogs/QtFileDialogService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStringList>

#include "shell/language/MenuText.h"

QString ToQtFileFilter(std::u16string_view pairs) {
    const QStringList parts = ToQString(pairs).split(u'|');
    QStringList entries;
    // Parts are taken two at a time, so an unpaired last one is dropped: "Text|*.txt;*.rtf|"
    // splits into three parts and gives the single entry "Text (*.txt *.rtf)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').trimmed();
        if (description.isEmpty() && patterns.isEmpty()) continue;
        const QString wrapped = QStringLiteral("(%1)").arg(patterns);
        entries.append(description.endsWith(wrapped) || patterns.isEmpty()
                           ? description
                           : QStringLiteral("%1 %2").arg(description, wrapped).trimmed());
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<FileDialogService::Choice> QtFileDialogService::Choose(const Request& request) {
    const QString filter = ToQtFileFilter(request.filter);
    const QString chosen =
        request.forSaving ? QFileDialog::getSaveFileName(parent_, QString(),
                                                         ToQString(request.defaultName), filter)
                          : QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
    // Qt answers an empty string for a cancelled dialog.
    if (chosen.isEmpty()) return std::nullopt;
    const QString name = QFileInfo(chosen).fileName();
    return Choice{std::u16string(reinterpret_cast<const char16_t*>(chosen.utf16()),
                                 static_cast<size_t>(chosen.size())),
                  std::u16string(reinterpret_cast<const char16_t*>(name.utf16()),
                                 static_cast<size_t>(name.size()))};
}

std::optional<int> QtFileDialogService::ChooseDialect(const DialectRequest& request) {
    QStringList dialects;
    for (const std::u16string& dialect : request.dialects) dialects.append(ToQString(dialect));
    bool confirmed = false;
    const QString chosen =
        QInputDialog::getItem(parent_, ToQString(request.title), ToQString(request.label), dialects,
                              0, false, &confirmed);
    if (!confirmed) return std::nullopt;
    // indexOf finds the first match, so equal names answer the index of the first.
    return static_cast<int>(dialects.indexOf(chosen));
}
