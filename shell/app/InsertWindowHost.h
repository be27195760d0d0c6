#pragma once

#include <QString>
#include <string>

#include "shell/commands/InsertCommands.h"

class AppEnvironment;
class LanguageLoader;
class QWidget;

// The insert commands' dialogs as the desktop shows them, over the main window: the table size
// dialog, the question how to convert text with separators, and the file dialog for pictures.
// Pictures are named by the environment's temporary-file prefix and picture counter.
class InsertWindowHost : public InsertHost {
public:
    InsertWindowHost(QWidget& parent, const LanguageLoader& strings, AppEnvironment& environment);

    // No find-and-replace dialog takes elements from this window.
    bool InsertIntoFindField(const MEObjectParameter*) override { return false; }
    bool AskStandardConversion() override;
    std::u16string AskPictureFile() override;
    bool AskTableSize(TableSizeFor what, int* rows, int* columns) override;
    std::u16string GetTempFilePrefix() const override;
    std::u16string NextPictureName() override;

private:
    QWidget& parent_;
    const LanguageLoader& strings_;
    AppEnvironment& environment_;
};

// A file dialog filter of the program's form ("text|patterns|text|patterns|", patterns joined
// by ';') in Qt's form ("text (patterns)" joined by ";;", patterns joined by spaces); a text
// that ends in its own parenthesised patterns loses them.
QString FileDialogFilter(std::u16string_view filter);
