/*
 * Sets up the program's shared objects and runs it in one of two ways. The environment, the
 * language modules and the picture objects come first, as both ways follow them. An install action
 * then ends the program without Qt; otherwise the window starter and the notice service are made
 * and Qt's event loop supplies the exit status.
 */
#include <QApplication>
#include <QScreen>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "pictures/DibPictureWriter.h"
#include "pictures/PictureObjects.h"
#include "pictures/PlotObjects.h"
#include "platform/NoticeService.h"
#include "shell/app/EditorApp.h"
#include "shell/app/MainWndStarter.h"
#include "shell/app/QtNoticeService.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/CommandLine.h"
#include "shell/config/InstallKey.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/language/LanguageModules.h"

namespace {

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    // Skips the program's name. The test also covers an argc of 0, where argv + 1 would lie beyond
    // the end.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace

int main(int argc, char** argv) {
    RandomSource random(static_cast<uint32_t>(std::time(nullptr)));
    AppEnvironment environment(EnvironmentSetup::OfProcess(), std::make_unique<ProtocolFile>());
    SetEnvironment(&environment);
    LanguageModules language(environment);
    SetLanguageModules(&language);
    // Formulas rendered to picture files (for export and the clipboard) are written by the
    // picture codecs.
    RegisterDibPictureWriter();
    RegisterPictureObjects([&environment] { return environment.NextTempImage(); });
    // The screen is looked up when the function is called, so it can be registered before
    // QApplication exists. Without an application or a screen the size is 1024 by 768.
    RegisterPlotObjects([] {
        const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
        return screen ? SIZE{screen->size().width(), screen->size().height()} : SIZE{1024, 768};
    });
    EditorApp editorApp(environment, language, random, InstallKeyFolder());

    // "/i" and "/u" need no display: they act before Qt starts.
    const CommandLine raw = ParseCommandLine(ArgumentsOf(argc, argv), IsExistingFile);
    if (raw.installAction != CommandLine::InstallAction::kNone) {
        const int done = editorApp.RunInstallAction(raw.installAction);
        editorApp.ExitInstance();
        return done ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QtNoticeService notices(QStringLiteral("velmora"));
    SetNoticeService(&notices);
    // Qt has taken its own options out of the arguments; what is left is the editor's.
    const CommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv), IsExistingFile);
    // Declared after the QApplication so that it is destroyed before it: widgets must not outlive
    // the application object.
    MainWndStarter window(environment, language, InstallKeyFolder());
    // Stays 1 when InitInstance fails, as the event loop is then never entered.
    int status = 1;
    if (editorApp.InitInstance(commandLine, window, LocalTime::Now())) {
        status = QApplication::exec();
    }
    editorApp.ExitInstance();
    // These pointers lead to locals of main, so they are cleared, last set first, before the
    // objects go.
    SetNoticeService(nullptr);
    SetLanguageModules(nullptr);
    SetEnvironment(nullptr);
    return status;
}
