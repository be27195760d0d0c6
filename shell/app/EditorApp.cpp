/*
 * Takes the program from its command line to a shown window and winds it down again. InitInstance
 * runs steps that build on each other: program folder, language files, converter, install key,
 * session name, window, document. The converter is owned here but also installed globally, so it
 * is uninstalled before it is freed. A restart request is a process-wide flag that ExitInstance
 * reads at the very end.
 */
#include "shell/app/EditorApp.h"

#include <atomic>

#include "platform/NoticeService.h"
#include "platform/Utf16.h"
#include "shell/config/DualConfigStore.h"
#include "shell/config/InstallKey.h"
#include "shell/config/ProgramRestart.h"

namespace {

std::atomic<bool> restartAtExit{false};

}  // namespace

void RequestRestartAtExit() {
    restartAtExit = true;
}
bool IsRestartRequested() {
    return restartAtExit;
}
void ClearRestartRequest() {
    restartAtExit = false;
}

EditorApp::EditorApp(AppEnvironment& environment, LanguageLoader& language, RandomSource& random,
                     std::string installKeyFolder)
    : environment_(environment),
      language_(language),
      random_(random),
      installKeyFolder_(std::move(installKeyFolder)),
      restarter_([](const std::string& folder) { return StartProgramAgain(folder); }) {}

// With no action the answer is 0, the same as for a failed one.
int EditorApp::RunInstallAction(CommandLine::InstallAction action) {
    switch (action) {
        case CommandLine::InstallAction::kWrite:
            return WriteInstallKey();
        case CommandLine::InstallAction::kRemove:
            return RemoveInstallKey();
        case CommandLine::InstallAction::kNone:
            break;
    }
    return 0;
}

bool EditorApp::InitInstance(const CommandLine& commandLine, MainWindowStarter& window,
                             const LocalTime& now) {
    // Set before the language files are loaded, because a loader such as StringFileLoader looks
    // for them in this folder.
    if (commandLine.programFolder) {
        environment_.SetProgramFolder(Utf8ToUtf16(*commandLine.programFolder));
    }
    if (!language_.Load()) {
        Notices().Notice(kLangFilesMessage);
        return false;
    }
    environment_.SetLanguageName(language_.GetLanguageName());
    // The text direction is known only after Load, so the converter can't be made earlier.
    converter_ = std::make_unique<HTMLConverter2>(HTMLConverter2::FunctionNames{},
                                                  language_.IsRTLVersion() != 0, u"english");
    InstallConverter(converter_.get());
    if (!WriteInstallKey()) {
        Notices().Notice(kInstallKeyMessage);
        return false;
    }
    NameSession(commandLine, now);
    // Pictures exported beside a LaTeX file are named after the session.
    converter_->SetSessionName(environment_.GetSessionName());
    if (!window.CreateMainWindow()) return false;
    if (commandLine.document) {
        const std::u16string path = Utf8ToUtf16(*commandLine.document);
        // A document that can't be opened doesn't stop the start: the window gets a new one
        // instead.
        if (!window.OpenFile(path, path)) window.NewDocument();
    } else {
        window.NewDocument();
    }
    window.ShowMainWindow();
    return true;
}

// Tries the name from the command line first. A refused or taken name is reported and then falls
// through to a generated one, so the session is still named.
void EditorApp::NameSession(const CommandLine& commandLine, const LocalTime& now) {
    if (commandLine.sessionName && !commandLine.sessionName->empty()) {
        const std::u16string given = Utf8ToUtf16(*commandLine.sessionName);
        if (!IsAcceptableSessionName(*commandLine.sessionName)) {
            Notices().Notice(language_.GetString(kSessionNameRefusedKey));
        } else if (environment_.ClaimJournalName(given, false) == NameClaim::kTaken) {
            // Another running editor has the name: its journal and its pictures stay its own.
            Notices().Notice(language_.GetString(kSessionNameInUseKey));
        } else {
            environment_.SetSessionName(given);
            return;
        }
    }
    const std::string name =
        ChooseGeneratedSessionName(now, random_, [this](const std::string& candidate) {
            // The test of a candidate is the claim itself, which leaves no gap between finding a
            // name free and taking it.
            return environment_.ClaimJournalName(Utf8ToUtf16(candidate));
        });
    environment_.SetSessionName(Utf8ToUtf16(name));
}

EditorApp::~EditorApp() {
    // Covers a run that ends without ExitInstance; after it converter_ is null and nothing
    // happens. The comparison leaves a converter installed by someone else in place.
    if (converter_ && InstalledConverter() == converter_.get()) InstallConverter(nullptr);
}

int EditorApp::ExitInstance() {
    // Has to come before the reset, or the installed pointer would outlive its converter.
    if (converter_ && InstalledConverter() == converter_.get()) InstallConverter(nullptr);
    converter_.reset();
    language_.Unload();
    // The folder is the one in the environment, so a folder given on the command line carries over
    // to the restart.
    if (IsRestartRequested()) restarter_(Utf16ToUtf8(environment_.GetProgramFolder()));
    return 0;
}

int EditorApp::WriteInstallKey() {
    const std::u16string version = Utf8ToUtf16(environment_.GetFileVersion().Format('_'));
    DualConfigStore store(installKeyFolder_, random_);
    if (!InstallKey(installKeyFolder_).Open(version, store)) return 0;
    // The folder of the program file: a "/D" folder is never what is installed.
    const int set = store.SelectOrAddSection(u"Header") &&
                    store.SetValue(u"WorkDir", environment_.GetProgramFileFolder());
    // Closed even when a value couldn't be set; success needs both the values and the close.
    const int closed = store.Close();
    return set && closed ? 1 : 0;
}

int EditorApp::RemoveInstallKey() {
    // The version is formatted as in WriteInstallKey, so that the same key is found.
    const std::u16string version = Utf8ToUtf16(environment_.GetFileVersion().Format('_'));
    return InstallKey(installKeyFolder_).Delete(version);
}
