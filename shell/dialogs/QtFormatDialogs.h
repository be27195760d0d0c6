#pragma once

#include <string>

#include "shell/dialogs/FormatDialogs.h"

class LanguageLoader;
class QWidget;

// The dialogs of the format, page and help commands as Qt dialogs over the main window.
class QtFormatDialogs : public FormatDialogs {
public:
    // version: the program's file version, for the About box.
    QtFormatDialogs(QWidget* owner, const LanguageLoader& strings, std::u16string version)
        : owner_(owner), strings_(strings), version_(std::move(version)) {}

    bool ChooseFont(FontChoice& choice, const std::u16string& title) override;
    bool ChooseParagraphOffsets(int* left, int* right) override;
    bool SetUpPage(PageSetupValues& values) override;
    void ShowAbout() override;

private:
    QWidget* owner_;
    const LanguageLoader& strings_;
    std::u16string version_;
};
