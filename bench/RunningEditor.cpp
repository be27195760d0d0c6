/*
 * Starts a whole editor inside the benchmark process and drives it step by step. The constructor
 * prepares a scratch folder, registers the shared services, starts the application and puts a
 * paint counter on the editing window's viewport. The steps then send a key or open a file and run
 * the event loop, using the two paint counts to tell when the result has been shown. The
 * destructor undoes the setup, window first and scratch folder last.
 */
#include "RunningEditor.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "BenchMain.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/config/CommandLine.h"
#include "shell/config/FileVersion.h"
#include "shell/config/SessionName.h"
#include "shell/config/UserFolders.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/window/EditorWnd.h"

namespace {

// Far more than any step takes on a busy machine.
constexpr qint64 kPatienceMs = 120000;

// The process id gives each running benchmark its own folder. The closing slash matters, as
// callers append names such as "state" directly.
std::string ScratchFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(StateBaseFolder()) / ("velmora-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// Counts the paints of the editing window, and those that show a laid-out document.
class PaintCounter : public QObject {
public:
    PaintCounter(const EditorWnd& editor, int* paints, int* documentPaints)
        : editor_(editor), paints_(paints), documentPaints_(documentPaints) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++*paints_;
            // A paint during a load or while the editor is busy raises only the first count, so
            // OpenUntilIdle does not take it for the finished document.
            if (!editor_.GetLoadFile() && !editor_.IsBusy() && editor_.IsDocumentInitialized()) {
                ++*documentPaints_;
            }
        }
        // The base class answers false, which lets the paint go on to the viewport; the filter
        // only counts.
        return QObject::eventFilter(watched, event);
    }

private:
    const EditorWnd& editor_;
    int* paints_;
    int* documentPaints_;
};

}  // namespace

// Members are initialised in the order of the header, so scratch_ is ready for the paths built
// from it, and environment_ and language_ for the objects that take them.
RunningEditor::RunningEditor()
    : scratch_(ScratchFolder()),
      environment_(
          {VELMORA_PROGRAM_FILE, scratch_ + "state", scratch_ + "tmp", GetModuleFixedVersion()},
          std::make_unique<ProtocolFile>()),
      language_(environment_),
      random_(static_cast<uint32_t>(std::time(nullptr))),
      app_(environment_, language_, random_, scratch_ + "config/"),
      starter_(std::make_unique<MainWndStarter>(environment_, language_, scratch_ + "config/")) {
    SetNoticeService(&notices_);
    SetEnvironment(&environment_);
    SetLanguageModules(&language_);
    if (!app_.InitInstance(ParseCommandLine({}, IsExistingFile), *starter_, LocalTime::Now()) ||
        !starter_->Window()) {
        std::fprintf(stderr, "the editor did not start (language files of %s)\n",
                     VELMORA_PROGRAM_FILE);
        std::abort();
    }
    MainWnd& window = Window();
    window.resize(1280, 1000);
    window.activateWindow();
    Editor().setFocus();
    paintCounter_ = std::make_unique<PaintCounter>(Editor(), &paints_, &documentPaints_);
    // In a Qt scroll area the contents are painted on the viewport, so the filter goes there and
    // not on the window itself.
    Editor().viewport()->installEventFilter(paintCounter_.get());
    Settle();
}

RunningEditor::~RunningEditor() {
    Editor().viewport()->removeEventFilter(paintCounter_.get());
    // The window goes before the language files it uses.
    starter_.reset();
    app_.ExitInstance();
    SetLanguageModules(nullptr);
    SetEnvironment(nullptr);
    SetNoticeService(nullptr);
    // With an error code, a folder that cannot be removed raises no filesystem exception, which
    // would end the program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
}

RunningEditor& RunningEditor::Shared() {
    static std::unique_ptr<RunningEditor> editor;
    if (!editor) {
        editor = std::make_unique<RunningEditor>();
        // Ends the editor at a chosen moment instead of leaving it to the destruction of statics
        // at exit.
        AtBenchmarksEnd([] { editor.reset(); });
    }
    return *editor;
}

MainWnd& RunningEditor::Window() const {
    return *starter_->Window();
}

EditorWnd& RunningEditor::Editor() const {
    return Window().Editor();
}

// The condition is tested before any event is handled, so one that already holds returns true at
// once. The 10 ms limit applies to one pass, and both the condition and the clock are looked at
// between passes.
bool RunningEditor::RunUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kPatienceMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

void RunningEditor::Settle() {
    // No count is ever -1, so at least one pass runs. If paints_ is 7 and the first pass paints
    // once, 8 differs from 7 and a second pass follows; when that paints nothing, the loop ends.
    int before = -1;
    while (before != paints_) {
        before = paints_;
        QCoreApplication::processEvents();
    }
}

bool RunningEditor::OpenUntilIdle(const std::string& path) {
    const std::u16string name = Utf8ToUtf16(path);
    // Taken before the file is opened, so paints of the previous document do not count.
    const int before = documentPaints_;
    if (!Window().OpenFile(name, name, false)) return false;
    // The document shown: a paint once the load has taken the file and the layout is done.
    const bool shown =
        RunUntil([&] { return !Editor().GetLoadFile() && documentPaints_ > before; });
    Settle();
    // The path is compared as well, since a paint may also come from a window that still shows
    // another document.
    return shown && Window().DocumentPath() == name;
}

bool RunningEditor::Show(const std::string& path) {
    return Window().DocumentPath() == Utf8ToUtf16(path) || OpenUntilIdle(path);
}

// Only for keys that cause a repaint: with any other, the wait lasts the full two minutes and its
// result is dropped. Command is for those.
void RunningEditor::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const int before = paints_;
    QTest::keyClick(Window().windowHandle(), key, modifiers);
    RunUntil([&] { return paints_ > before; });
}

void RunningEditor::Command(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Window().windowHandle(), key, modifiers);
    Settle();
}
