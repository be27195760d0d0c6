/*
 * Creates the main window and passes start-up's requests on to it. CreateMainWindow gathers the
 * bitmaps, the language's properties and the solver channels into one setup and moves it into the
 * window. Until that has run, OpenFile returns 0 and the other two requests do nothing.
 */
#include "shell/app/MainWndStarter.h"

#include "shell/language/LanguageModules.h"

MainWndStarter::MainWndStarter(AppEnvironment& environment, const LanguageModules& language,
                               std::string settingsFolder)
    : environment_(environment), language_(language), settingsFolder_(std::move(settingsFolder)) {}

MainWndStarter::~MainWndStarter() = default;

bool MainWndStarter::CreateMainWindow() {
    const LanguageModules& language = language_;
    // The capture refers to the LanguageModules object itself, not to this method's local name or
    // to the starter, so the function stays usable after the method returns, as long as the
    // language modules live.
    auto moduleBitmaps = [&language](ToolbarImages which) -> BitmapPtr {
        switch (which) {
            case ToolbarImages::kModuleMain:
                return language.LoadMainToolbarBitmap();
            case ToolbarImages::kModuleFunction:
                return language.LoadFunctionToolbarBitmap();
            case ToolbarImages::kModuleTrig:
                return language.LoadTrigToolbarBitmap();
            // The program's own images have no module bitmap, so this case ends in the null below.
            case ToolbarImages::kOwn:
                break;
        }
        return nullptr;
    };
    MainWndSetup setup{environment_, language_, moduleBitmaps,
                       EditorWndLanguage::FromModules(language_), settingsFolder_};
    setup.integralVertical = language_.IsIntegralVertical();
    setup.languageId = language_.GetLangID();
    setup.solver = SolverChannels::OfUser();
    window_ = std::make_unique<MainWnd>(std::move(setup));
    return true;
}

int MainWndStarter::OpenFile(const std::u16string& path, const std::u16string& displayName) {
    // A document named on the command line is read as a native document whatever its name.
    return window_ ? window_->OpenFile(path, displayName, false) : 0;
}

void MainWndStarter::NewDocument() {
    if (window_) window_->NewDocument();
}

void MainWndStarter::ShowMainWindow() {
    if (!window_) return;
    window_->show();
    window_->LayOutDocument();
    window_->RestorePalettes();
}
