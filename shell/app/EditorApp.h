#pragma once

#include <functional>
#include <memory>
#include <string>

#include "convert/HTMLConverter2.h"
#include "shell/app/MainWindowStarter.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/CommandLine.h"
#include "shell/config/RandomSource.h"
#include "shell/config/SessionName.h"
#include "shell/language/LanguageLoader.h"

// The application: from the command line to the running main window, and back at the end.
// "/i" and "/u" make the program a small installation tool that writes or removes the install
// key and ends without a window.
class EditorApp {
public:
    // Fixed messages of start-up (not UI strings: they are shown when those are missing).
    static constexpr char16_t kLangFilesMessage[] = u"Can't load lang files";
    static constexpr char16_t kInstallKeyMessage[] = u"Can't check program in register";
    // UI string shown when the "/a" name is refused.
    static constexpr char16_t kSessionNameRefusedKey[] = u"SessionNameRefused";
    static constexpr char16_t kSessionNameInUseKey[] = u"SessionNameInUse";

    using Restarter = std::function<bool(const std::string& workingFolder)>;

    // installKeyFolder: where the install key is kept ($XDG_CONFIG_HOME/velmora/).
    EditorApp(AppEnvironment& environment, LanguageLoader& language, RandomSource& random,
              std::string installKeyFolder);
    ~EditorApp();

    // The install action of "/i" or "/u": 1 when it succeeded.
    int RunInstallAction(CommandLine::InstallAction action);
    // Start-up after the command line was read: program folder, language files, install key,
    // session name, main window and its first document. False ends the program (any message has
    // been shown).
    bool InitInstance(const CommandLine& commandLine, MainWindowStarter& window,
                      const LocalTime& now);
    // Releases the language files and, when a restart was asked for, starts the program again
    // from the program folder. The exit status: 0.
    int ExitInstance();

    int WriteInstallKey();
    int RemoveInstallKey();

    // The restart is started by this function; tests give their own.
    void SetRestarter(Restarter restarter) { restarter_ = std::move(restarter); }

private:
    void NameSession(const CommandLine& commandLine, const LocalTime& now);

    AppEnvironment& environment_;
    LanguageLoader& language_;
    RandomSource& random_;
    std::string installKeyFolder_;
    Restarter restarter_;
    // The one converter of the run, installed once the language files tell the text direction.
    std::unique_ptr<HTMLConverter2> converter_;
};

// The flag that makes the end of the run start the program again (a fuller restoration of a
// crashed session asked for by the main window).
void RequestRestartAtExit();
bool IsRestartRequested();
void ClearRestartRequest();
