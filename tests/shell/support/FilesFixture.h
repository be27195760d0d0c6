/*
 * Sets up a main window with scripted dialogs and an in-memory clipboard, then drives it by key
 * events and commands. Typed text goes straight to the editor widget, while a command is followed
 * by rounds of pending work and queued events. Results are read back as the printed layout, the
 * window title or files in the scratch folder.
 */
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <string>

#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/window/EditorWnd.h"
#include "support/DocumentPrinter.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedNotices.h"
#include "support/StartupFakes.h"

namespace shelltest {

// A main window over a scratch folder, with scripted file dialogs and answers, shown and laid
// out as at start-up.
struct FilesFixture {
    FilesFixture() {
        strings.texts = {
            {u"ZEMEditor", u"velmora"},
            {u"SaveFilePrompt", u"Save?"},
            {u"ZemFileFilter", u"Documents (*.zdm)|*.zdm|"},
            {u"TexFileFilter", u"LaTeX (*.tex)|*.tex|"},
            {u"HTMLFileFilter", u"HTML (*.html)|*.html|"},
            {u"ChooseTexDialog", u"LaTeX"},
            {u"SavingStatusDialog", u"Saving"},
            {u"LoadingStatusDialog", u"Loading"},
            {u"InitializingStatusDialog", u"New Document"},
        };
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // The window takes ownership of the dialogs below, so this plain pointer is kept first; it
        // must not be used once they are destroyed with their owner.
        dialogs = scripted.get();
        window = std::make_unique<MainWnd>(MainWndSetup{
            environment, strings, nullptr, EditorWndLanguage{}, scratch / "config/",
            [](const std::string&) { return true; }, nullptr,
            std::make_unique<MemoryClipboard>(&clipboard), std::move(scripted)});
        window->show();
        window->LayOutDocument();
    }

    EditorWnd& Editor() const { return window->Editor(); }
    std::string Printed() const { return documenttest::PrintLayout(Editor().GetLayout()); }
    std::string Title() const { return window->windowTitle().toStdString(); }
    void Type(const QString& text) {
        for (const QChar c : text) {
            // The key code is unknown for every character, so the editor has only the event's text
            // to go by.
            QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&Editor(), &event);
        }
    }
    // Ticks of the timer until nothing waits for one: the steps they post run in between.
    void Settle() {
        // The number of rounds is fixed: work that takes more than six ticks needs a further call.
        for (int tick = 0; tick < 6; ++tick) {
            window->RunPendingWork();
            QCoreApplication::processEvents();
        }
    }
    // A command followed by the ticks that finish it.
    void Run(int command) {
        window->RunCommand(command);
        Settle();
    }
    std::string Path(const std::string& name) const { return scratch / name; }

    // Order matters here: the environment's paths are built from scratch, which must exist first,
    // and the window is declared last so that it goes first, before the clipboard whose address it
    // was given.
    ScratchFolder scratch;
    AppEnvironment environment{{"/opt/velmora/velmora", scratch / "state", scratch / "tmp",
                                FixedFileVersion::Of(0, 1, 0, 0)}};
    FakeLanguage strings;
    ScriptedNotices notices{NoticeService::Answer::Yes};
    ClipboardForms clipboard;
    ScriptedFileDialogs* dialogs = nullptr;
    std::unique_ptr<MainWnd> window;
};

}  // namespace shelltest
