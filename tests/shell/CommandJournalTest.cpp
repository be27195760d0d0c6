#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QHeaderView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/flow/Text.h"
#include "document/layout/LayoutInvariants.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "pictures/PictureObjects.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/app/MainWnd.h"
#include "shell/config/AppEnvironment.h"
#include "shell/dialogs/FormatDialogs.h"
#include "shell/dialogs/QuestionDialogs.h"
#include "shell/journal/ProtocolFile.h"
#include "shell/window/ColumnHeaderBar.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"
#include "shell/window/NativeDocumentFile.h"
#include "support/DocumentPrinter.h"
#include "support/InsertFakes.h"
#include "support/MemoryClipboard.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

// The menu, toolbar and palette commands that make several records: the journal gets all of them
// in one write, so that a crash never leaves half a command for the replay, and the journal
// replays to the document the command made.

namespace {

using shelltest::ScratchFolder;

// The session journal, noting the kinds of the records that each write put on disk, one write in
// brackets: "[0 2 4]".
class WriteLoggingJournal : public ProtocolFile {
public:
    explicit WriteLoggingJournal(std::string* log) : log_(*log) {}

    bool Create(const std::u16string& documentName) override {
        const bool created = ProtocolFile::Create(documentName);
        kinds_.clear();
        length_ = Length();
        return created;
    }
    bool AppendRecord(EditorOperation& operation, int formatVersion) override {
        kinds_.push_back(operation.GetKind());
        return Noted(ProtocolFile::AppendRecord(operation, formatVersion));
    }
    bool EndBatch() override { return Noted(ProtocolFile::EndBatch()); }

private:
    int64_t Length() const {
        struct stat st {};
        return stat(Utf16ToUtf8(GetFileName()).c_str(), &st) == 0 ? st.st_size : -1;
    }
    bool Noted(bool result) {
        const int64_t length = Length();
        if (length == length_) return result;
        length_ = length;
        log_ += '[';
        for (size_t i = 0; i < kinds_.size(); ++i) {
            log_ += (i ? " " : "") + std::to_string(kinds_[i]);
        }
        log_ += ']';
        kinds_.clear();
        return result;
    }

    std::string& log_;
    std::vector<int> kinds_;
    int64_t length_ = -1;
};

// The dialogs that a command asks, each of which must find no journal batch open while it waits:
// the records made before it would wait for the user, and those after it would not be part of the
// same write.
struct DialogWatch {
    void Asked() {
        ++asked;
        if (session) {
            EXPECT_FALSE(session->HasJournalBatchLeftOpen()) << "a dialog inside a batch";
        }
    }

    EditingSession* session = nullptr;
    int asked = 0;
    // The page setup's answer; none (a cancelled dialog) while the paper width is 0.
    PageSetupValues page{};
};

// The insert commands' dialogs, watched.
class WatchedInsertHost : public shelltest::ScriptedInsertHost {
public:
    explicit WatchedInsertHost(DialogWatch& watch) : watch_(watch) {}
    bool AskStandardConversion() override {
        watch_.Asked();
        return ScriptedInsertHost::AskStandardConversion();
    }
    std::u16string AskPictureFile() override {
        watch_.Asked();
        return ScriptedInsertHost::AskPictureFile();
    }
    bool AskTableSize(TableSizeFor what, int* rows, int* columns) override {
        watch_.Asked();
        return ScriptedInsertHost::AskTableSize(what, rows, columns);
    }

private:
    DialogWatch& watch_;
};

// The font and offsets dialogs, watched, confirm fixed answers; the replay's questions say "yes,
// all of it".
class AnsweringDialogs : public FormatDialogs, public QuestionDialogs {
public:
    explicit AnsweringDialogs(DialogWatch& watch) : watch_(watch) {}
    bool ChooseFont(FontChoice& choice, const std::u16string&) override {
        watch_.Asked();
        choice = {MakeLogFont(u"Arial", -30), 0xFF, FontAttributeMask::kHeight};
        return true;
    }
    bool ChooseParagraphOffsets(int* left, int* right) override {
        watch_.Asked();
        *left = 12;
        *right = 34;
        return true;
    }
    bool SetUpPage(PageSetupValues& values) override {
        if (watch_.page.paperWidth == 0) return false;
        values = watch_.page;
        return true;
    }
    void ShowAbout() override {}
    int AskYesNo(const std::u16string&, const std::u16string&) override { return kDialogNo; }
    int AskYesNoLater(const std::u16string&, const std::u16string&) override { return kDialogNo; }
    RestoreAnswer AskRestore(uint32_t) override { return {kDialogYes, 0, true}; }

private:
    DialogWatch& watch_;
};

// A main window with its own environment and session journal in a folder of its own.
struct CommandWindow {
    CommandWindow(const std::string& folder, std::unique_ptr<SessionJournal> journal)
        : environment({"/opt/velmora/velmora", folder + "state/", folder + "tmp/",
                       FixedFileVersion::Of(0, 1, 0, 0)},
                      std::move(journal)) {
        environment.SetSessionName(u"_commands");
        strings.texts = {{u"ZEMEditor", u"velmora"}, {u"RestoreSuccess", u"restored"}};
        auto host = std::make_unique<WatchedInsertHost>(dialogs);
        inserts = host.get();
        inserts->tempPrefix = Utf8ToUtf16(folder + "session~");
        inserts->pictureFile =
            Utf8ToUtf16(std::string(VELMORA_SOURCE_DIR) + "/tests/pictures/fixtures/png-rgb-8.png");
        MainWndSetup setup{environment, strings, nullptr, EditorWndLanguage{}, folder + "config/"};
        setup.helpOpener = [](const std::string&) { return true; };
        setup.clipboard = std::make_unique<shelltest::MemoryClipboard>(&clipboard);
        setup.insertHost = std::move(host);
        setup.formatDialogs = std::make_unique<AnsweringDialogs>(dialogs);
        setup.questions = std::make_unique<AnsweringDialogs>(dialogs);
        window = std::make_unique<MainWnd>(std::move(setup));
        dialogs.session = &window->Session();
        window->resize(1000, 700);
        window->show();
        window->LayOutDocument();
    }
    ~CommandWindow() { window->Editor().SetModified(0); }

    Editor::Layout& Layout() const { return window->Editor().GetLayout(); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) window->RunPendingWork();
    }

    AppEnvironment environment;
    shelltest::FakeLanguage strings;
    ClipboardForms clipboard;
    DialogWatch dialogs;
    WatchedInsertHost* inserts = nullptr;
    std::unique_ptr<MainWnd> window;
};

std::string WithoutCaret(const Editor::Layout& layout) {
    std::string printed = documenttest::PrintLayout(layout);
    std::erase_if(printed, [](char c) { return c == '|' || c == '^'; });
    return printed;
}

// The document without caret marks, and the formats of its paragraph blocks.
std::string Described(const Editor::Layout& layout) {
    std::string described = WithoutCaret(layout);
    for (int i = 0; i < layout.GetCount(); ++i) {
        if (const auto* text = dynamic_cast<const Editor::Text*>(layout.GetElement(i))) {
            described += " {" + documenttest::PrintRuns(*text) + " / " +
                         documenttest::PrintParagraphs(*text) + "}";
        }
    }
    return described;
}

// The window's document, saved to the file, and the journal restarted from it as a native save
// does.
void StartJournalFrom(CommandWindow& w, std::string_view document, const std::string& path) {
    w.Layout().Clear();
    documenttest::FillLayout(w.Layout(), document);
    w.Layout().Normalize();
    w.window->LayOutDocument();
    MemoryStream bytes;
    EXPECT_TRUE(native_document::Write(w.Layout(), bytes, {}));
    shelltest::WriteBytes(path, bytes.Data());
    EXPECT_TRUE(w.window->Session().RestartJournal(Utf8ToUtf16(path)));
}

// A window whose journal starts from the document, saved as a file, and notes its writes.
struct JournalledWindow {
    explicit JournalledWindow(std::string_view document)
        : window(scratch / "session/", std::make_unique<WriteLoggingJournal>(&written)) {
        StartJournalFrom(window, document, StartFile());
    }
    std::string StartFile() const { return scratch / "start.zdm"; }

    ScratchFolder scratch;
    shelltest::RecordedNotices notices;
    std::string written;
    CommandWindow window;
};

// The journal replayed whole in a window of a next start; the document it ends with.
std::string Replayed(const std::string& folder, const std::vector<uint8_t>& journal) {
    shelltest::RecordedNotices notices;
    CommandWindow next(folder, std::make_unique<ProtocolFile>());
    const std::string copy = folder + "crashed.log";
    shelltest::WriteBytes(copy, journal);
    std::u16string document;
    EXPECT_TRUE(next.window->Session().StartReplay(Utf8ToUtf16(copy), &document, false, false));
    for (int tick = 0; tick < 1000 && next.window->Session().IsReplaying(); ++tick) {
        next.window->RunPendingWork();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(notices.notices, std::vector<std::u16string>{u"restored"});
    EXPECT_EQ(Editor::CheckLayoutInvariants(next.Layout()), "");
    return Described(next.Layout());
}

TEST(CommandJournalTest, EachCommandOverASelectionIsOneJournalWriteThatReplays) {
    RegisterPictureObjects([] { return 1; });
    struct Case {
        const char* name;
        const char* document;
        // Journalled steps that prepare the selection; none when empty.
        std::function<void(CommandWindow&)> prepare;
        int command;
        // The dialogs it asks.
        int dialogs;
        const char* written;
    };
    const auto textOnTheClipboard = [](CommandWindow& w) { w.clipboard.text = u"xy"; };
    const auto selectNewPicture = [](CommandWindow& w) {
        w.window->RunCommand(40020);
        w.Layout().MoveCaretLeft(0, 1);
    };
    const Case cases[] = {
        {"double line interval", "\"a^b\u00b6c|d\"", {}, 41413, 0, "[0 12]"},
        {"paragraph offsets", "\"a^b\u00b6c|d\"", {}, 41418, 1, "[0 12]"},
        {"text font", "\"a^bc|d\"", {}, 40046, 1, "[0 5]"},
        {"formula font", "\"a^bc|d\"", {}, 40045, 1, "[0 5]"},
        {"add a table row", R"("a" T2x1["^x|"/"y"] "b")", {}, 40025, 0, "[0 13]"},
        {"centre in a table", R"("a" T2x1["^x|"/"y"] "b")", {}, 41401, 0, "[0 13]"},
        {"formula from the selection", "\"a^bc|d\"", {}, 40019, 0, "[0 2 4 6]"},
        {"formula from text with separators", "\"a^b c|d\"", {}, 40019, 1, "[0 2 4 6]"},
        {"numbered formula from the selection", "\"a^bc|d\"", {}, 41421, 0, "[0 2 1 1 4 6]"},
        {"palette sum over the selection", "\"a^bc|d\"", {}, 40400, 0, "[0 2 4 8]"},
        // Kept back by the layout for the next tick, which the write waits for.
        {"table over the selection", "\"a^bc|d\"", {}, 40023, 1, "[0 2 7]"},
        {"paste over the selection", "\"a^bc|d\"", textOnTheClipboard, 40010, 0, "[0 2 6]"},
        {"cut", "\"a^bc|d\"", {}, 40008, 0, "[0 2]"},
        {"picture over the selection", "\"a^bc|d\"", {}, 40020, 1, "[0 2 4]"},
        {"caption below a picture", "\"ab|\"", selectNewPicture, 41430, 0, "[0 2 4 4]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalledWindow journalled(c.document);
        CommandWindow& w = journalled.window;
        if (c.prepare) {
            c.prepare(w);
            w.Ticks(2);
        }
        journalled.written.clear();
        w.dialogs.asked = 0;
        w.window->RunCommand(c.command);
        w.Ticks(2);
        EXPECT_EQ(journalled.written, c.written);
        EXPECT_EQ(w.dialogs.asked, c.dialogs);
        EXPECT_FALSE(w.window->Session().HasJournalBatchLeftOpen());
        EXPECT_EQ(Editor::CheckLayoutInvariants(w.Layout()), "");
        EXPECT_TRUE(journalled.notices.notices.empty());
        EXPECT_EQ(Replayed(journalled.scratch / "next/",
                           shelltest::ReadBytes(Utf16ToUtf8(w.environment.GetJournalPath()))),
                  Described(w.Layout()));
    }
}

// Page setup and a dragged column change what the file stores: each marks the document
// modified and goes to the journal in one write, whose replay sets the same page and column; the
// drag is one undo step (the page setup is none, as before).
TEST(CommandJournalTest, PageSetupAndColumnDragsAreJournalledAndReplay) {
    JournalledWindow journalled(R"("a|" T3x1["x"/"y"/"z"] "b")");
    CommandWindow& w = journalled.window;
    w.window->Editor().SetModified(0);
    journalled.written.clear();
    w.dialogs.page = {21000, 29700, RECT{4000, 2000, 3000, 2500}};
    w.window->RunCommand(40024);
    EXPECT_TRUE(w.window->Editor().IsModified());
    EXPECT_FALSE(w.window->Editor().CanUndo());
    EXPECT_EQ(journalled.written, "[17]");

    // Two paints: the first fits the table's columns to their content, the second lays them out.
    ASSERT_TRUE(w.window->Editor().ComposeFrame());
    ASSERT_TRUE(w.window->Editor().ComposeFrame());
    ASSERT_GE(w.window->Editor().GetTableHeaders().Count(), 1);
    auto* bar = dynamic_cast<ColumnHeaderBar*>(w.window->Editor().GetTableHeaders().At(0));
    ASSERT_NE(bar, nullptr);
    Editor::Table* table = w.Layout().GetTables().at(0);
    const int before = table->GetColumnPixelWidth(0, 1);
    journalled.written.clear();
    bar->Control()->resizeSection(1, before + 40);
    ASSERT_TRUE(w.window->Editor().ComposeFrame());
    EXPECT_EQ(w.Layout().GetTables().at(0)->GetColumnPixelWidth(0, 1), before + 40);
    EXPECT_EQ(journalled.written, "[0 16]");
    ASSERT_TRUE(w.window->Editor().CanUndo());

    const std::vector<uint8_t> journal =
        shelltest::ReadBytes(Utf16ToUtf8(w.environment.GetJournalPath()));
    {
        shelltest::RecordedNotices notices;
        CommandWindow next(journalled.scratch / "next/", std::make_unique<ProtocolFile>());
        shelltest::WriteBytes(journalled.scratch / "next/crashed.log", journal);
        std::u16string document;
        ASSERT_TRUE(next.window->Session().StartReplay(
            Utf8ToUtf16(journalled.scratch / "next/crashed.log"), &document, false, false));
        for (int tick = 0; tick < 1000 && next.window->Session().IsReplaying(); ++tick) {
            next.window->RunPendingWork();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(next.window->Editor().GetMargins().left, 4000);
        EXPECT_EQ(next.window->Editor().GetMargins().bottom, 2500);
        next.window->LayOutDocument();
        EXPECT_EQ(next.Layout().GetTables().at(0)->GetColumnPixelWidth(0, 1), before + 40);
    }

    // Undo gives the column back.
    w.window->RunCommand(40013);
    w.Ticks(10);
    ASSERT_TRUE(w.window->Editor().ComposeFrame());
    EXPECT_EQ(w.Layout().GetTables().at(0)->GetColumnPixelWidth(0, 1), before);
}

// A paste over a selection leaves its insertion for the next tick; saving, loading or leaving
// the document first finishes it, so that no batch stays open across the journal's restart: the
// old journal gets the whole paste, and a saved file holds it.
TEST(CommandJournalTest, APasteUnderWayIsFinishedBeforeTheDocumentIsSavedLoadedOrLeft) {
    struct Case {
        const char* name;
        std::function<void(CommandWindow&, const std::string& file)> act;
    };
    const Case cases[] = {
        {"save",
         [](CommandWindow& w, const std::string& file) {
             w.window->SaveToPath(Utf8ToUtf16(file), u"s", 0, 0);
         }},
        {"open",
         [](CommandWindow& w, const std::string& file) {
             w.window->OpenFile(Utf8ToUtf16(file), u"s", false);
         }},
        {"new", [](CommandWindow& w, const std::string&) { w.window->RunCommand(40001); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalledWindow journalled(R"("a^bc|d")");
        CommandWindow& w = journalled.window;
        const std::string file = journalled.StartFile();
        w.clipboard.text = u"xy";
        journalled.written.clear();
        w.window->RunCommand(40010);
        c.act(w, file);
        // The ticks finish the save or the load that the command started.
        for (int tick = 0; tick < 6; ++tick) {
            w.window->RunPendingWork();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(journalled.written, "[0 2 6]");
        EXPECT_FALSE(w.window->Session().HasJournalBatchLeftOpen());
        EXPECT_FALSE(w.window->Editor().IsBusy());
        if (std::string_view(c.name) == "save") {
            MemoryStream saved(shelltest::ReadBytes(file));
            const auto layout = documenttest::BuildStyledLayout(R"("")");
            native_document::ReadResult result;
            ASSERT_TRUE(native_document::Read(*layout, saved, u"", &result));
            EXPECT_EQ(WithoutCaret(*layout), R"("axyd")");
        }
    }
}

}  // namespace
