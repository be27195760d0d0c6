#pragma once

#include <QString>
#include <string_view>

#include "shell/dialogs/FileDialogService.h"

class QWidget;

// The file dialogs as Qt shows them, over the given window.
class QtFileDialogService : public FileDialogService {
public:
    explicit QtFileDialogService(QWidget* parent) : parent_(parent) {}

    std::optional<Choice> Choose(const Request& request) override;
    std::optional<int> ChooseDialect(const DialectRequest& request) override;

private:
    QWidget* parent_;
};

// A filter of description and pattern pairs separated by '|' in Qt's form: one entry per pair,
// ";;" between them, the patterns in parentheses after the description unless it ends with them.
QString ToQtFileFilter(std::u16string_view pairs);
