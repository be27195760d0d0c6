#pragma once

#include <memory>
#include <string>

#include "shell/app/MainWindowStarter.h"
#include "shell/app/MainWnd.h"

class AppEnvironment;
class LanguageModules;

// Start-up's way to the main window: made with the run's environment and language files, its
// settings kept in the user's configuration folder.
class MainWndStarter : public MainWindowStarter {
public:
    MainWndStarter(AppEnvironment& environment, const LanguageModules& language,
                   std::string settingsFolder);
    ~MainWndStarter() override;

    bool CreateMainWindow() override;
    int OpenFile(const std::u16string& path, const std::u16string& displayName) override;
    void NewDocument() override;
    void ShowMainWindow() override;

    MainWnd* Window() const { return window_.get(); }

private:
    AppEnvironment& environment_;
    const LanguageModules& language_;
    std::string settingsFolder_;
    std::unique_ptr<MainWnd> window_;
};
