#pragma once

#include <memory>

#include "shell/MainWindowStarter.h"
#include "shell/MainWnd.h"

// Start-up's way to the main window as it stands: the window opens with an empty document,
// since documents do not open yet.
class MainWndStarter : public MainWindowStarter {
public:
    bool CreateMainWindow() override;
    int OpenFile(const std::u16string& path, const std::u16string& displayName) override;
    void NewDocument() override {}
    void ShowMainWindow() override;

private:
    std::unique_ptr<MainWnd> window_;
};
