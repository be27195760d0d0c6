/*
 * Creates the main window from the environment, the language modules and the settings folder, and
 * shows it. These are separate steps: showing does nothing until creation has made the window,
 * which this object then owns. A request to open a file is answered with 0 and leaves the window
 * untouched.
 */
#include "shell/MainWndStarter.h"

#include "shell/LanguageModules.h"

MainWndStarter::MainWndStarter(AppEnvironment& environment, const LanguageModules& language,
                               std::string settingsFolder)
    : environment_(environment), language_(language), settingsFolder_(std::move(settingsFolder)) {}

MainWndStarter::~MainWndStarter() = default;

bool MainWndStarter::CreateMainWindow() {
    const LanguageModules& language = language_;
    // Captures the modules themselves by reference and not this object, so they must live as long
    // as the loader can be called.
    auto moduleBitmaps = [&language](ToolbarImages which) -> BitmapPtr {
        switch (which) {
            case ToolbarImages::kModuleMain:
                return language.LoadMainToolbarBitmap();
            case ToolbarImages::kModuleFunction:
                return language.LoadFunctionToolbarBitmap();
            case ToolbarImages::kModuleTrig:
                return language.LoadTrigToolbarBitmap();
            case ToolbarImages::kOwn:
                // The modules are not asked for a bitmap in this case, which ends in the null
                // below.
                break;
        }
        return nullptr;
    };
    window_ = std::make_unique<MainWnd>(MainWndSetup{environment_, language_, moduleBitmaps,
                                                     EditorWndLanguage::FromModules(language_),
                                                     settingsFolder_});
    return true;
}

int MainWndStarter::OpenFile(const std::u16string&, const std::u16string&) {
    return 0;
}

void MainWndStarter::ShowMainWindow() {
    if (!window_) return;
    window_->show();
    window_->LayOutDocument();
    window_->RestorePalettes();
}
