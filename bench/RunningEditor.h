#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/NoticeService.h"
#include "shell/app/EditorApp.h"
#include "shell/app/MainWndStarter.h"
#include "shell/config/AppEnvironment.h"
#include "shell/config/RandomSource.h"
#include "shell/language/LanguageModules.h"

class EditorWnd;
class MainWnd;
class QObject;

// The editor as its program starts it, in one process with the benchmark: the environment with
// the session journal on disk (in a scratch folder beside the user's state folder, on the same
// disk as a running editor's journal), the language files of the built program, the main window
// with its menus, toolbars, palettes, timer and header bars, shown on the offscreen platform.
// Keys reach it through the window system's key path (shortcuts first, then the focus widget),
// and each step runs the event loop until the window shows the result.
class RunningEditor {
public:
    RunningEditor();
    ~RunningEditor();

    // The one editor of the benchmark program: started at the first call, ended once the
    // benchmarks have run.
    static RunningEditor& Shared();

    MainWnd& Window() const;
    EditorWnd& Editor() const;

    // Opens the file as the Open command does and runs the event loop until the window is idle:
    // the load and the layout done on the timer's ticks and the document painted. False when it
    // did not load.
    bool OpenUntilIdle(const std::string& path);
    // The document of the file shown, opened unless it is the one shown already (edited or not).
    bool Show(const std::string& path);
    // A key pressed and released in the editing window, and the event loop run until its repaint
    // has been shown.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key that need not repaint (a shortcut), and the work it posted.
    void Command(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Runs the event loop until done answers true, or about a minute has passed; false then.
    bool RunUntil(const std::function<bool()>& done);
    // Runs the posted work (a repaint, a scroll to the caret) until a pass paints nothing more.
    void Settle();
    // The paints the editing window has shown so far.
    int Paints() const { return paints_; }
    // The notices shown so far, newest last.
    const std::vector<std::u16string>& Notices() const { return notices_.texts; }

private:
    struct RecordedNotices : NoticeService {
        std::vector<std::u16string> texts;
        void Notice(const std::u16string& text) override { texts.push_back(text); }
        Answer Ask(const std::u16string& text, bool) override {
            texts.push_back(text);
            return Answer::No;
        }
    };

    std::string scratch_;
    RecordedNotices notices_;
    AppEnvironment environment_;
    LanguageModules language_;
    RandomSource random_;
    EditorApp app_;
    std::unique_ptr<MainWndStarter> starter_;
    std::unique_ptr<QObject> paintCounter_;
    int paints_ = 0;
    // Paints made while the document was loaded and laid out, with no worker owning it.
    int documentPaints_ = 0;
};
