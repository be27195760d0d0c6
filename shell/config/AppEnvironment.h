#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shell/config/FileVersion.h"
#include "shell/journal/SessionJournal.h"

class CVFile;
class EditorOperation;

// What the environment is built from; the program takes it from the process, tests make their
// own.
struct EnvironmentSetup {
    std::string programFile;  // the program file; its folder is the program folder
    std::string stateBase;    // $XDG_STATE_HOME or ~/.local/state
    std::string tmpBase;      // where a fresh private folder goes when the state folder fails
    FixedFileVersion version;

    static EnvironmentSetup OfProcess();
};

// The one environment of the run: the program and temporary folders, the session and its
// journal, the temporary picture names, the version text and a few fixed defaults. Its
// destructor removes what a clean run leaves behind (the session's pictures and journal).
class AppEnvironment {
public:
    explicit AppEnvironment(const EnvironmentSetup& setup,
                            std::unique_ptr<SessionJournal> journal = nullptr);
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // Folders end with '/'. The program folder may be replaced ("/D", used as given); the
    // folder of the program file stays what it is.
    const std::u16string& GetProgramFolder() const { return programFolder_; }
    void SetProgramFolder(std::u16string folder) { programFolder_ = std::move(folder); }
    const std::u16string& GetProgramFileFolder() const { return programFileFolder_; }
    // $XDG_STATE_HOME/velmora/<file version>/, or a fresh private folder when that one cannot
    // be made or is not safe; empty only when no private folder could be made at all.
    const std::u16string& GetTempFolder() const { return tempFolder_; }

    const std::u16string& GetSessionName() const { return sessionName_; }
    // Names the session and its journal (temporary folder + name + ".log"); creates nothing.
    void SetSessionName(std::u16string name);
    // 1 for a made-up name (it begins with '_').
    int IsGeneratedSession() const;
    const std::u16string& GetJournalPath() const { return journalPath_; }
    // Claims the journal name of a would-be session: its journal is opened and held from now on
    // (without a journal writer, an empty file is created), so that two sessions never share a
    // name, nor their pictures. A made-up name must be new; a given one ("/a") may be the
    // journal of an ended session of that name, but never one that a running editor holds.
    NameClaim ClaimJournalName(std::u16string_view sessionName, bool mustBeNew = true);

    // The journal (while journaling is on; it always is).
    void SetJournal(std::unique_ptr<SessionJournal> journal);
    // Whether the edits are to be journalled: without a writer nothing is, and nothing fails.
    bool HasJournal() const { return journalOn_ && journal_ != nullptr; }
    int RestartJournal(const std::u16string& documentName);
    void CloseJournal();
    int DeleteJournal();
    int JournalOperation(EditorOperation& operation);
    // The records journalled between the two reach the disk together; 0 when they did not.
    void BeginJournalBatch();
    int EndJournalBatch();

    // Session name + "~", with the temporary folder in front when withFolder is set; a
    // temporary picture is this prefix, its number and its extension.
    std::u16string MakeTempFilePrefix(bool withFolder) const;
    int32_t GetTempImageCount() const { return tempImageCount_.load(); }
    // Hands out the next picture number (each once, from any thread); -1 when none is left.
    int32_t NextTempImage();
    // Moves the counter on to a count given from outside; it never goes back, so no number is
    // handed out twice.
    void SetTempImageCount(int32_t count);
    // Removes this session's picture files with the numbers it handed out; nothing else, however
    // far a count from outside moved the counter.
    void DeleteTempImages();

    const FixedFileVersion& GetFileVersion() const { return version_; }
    std::u16string GetFileVersionString() const;
    // "Version ZEMEditor <file version> <edition> Lang: <language name>".
    std::u16string GetVersionText() const;
    // The name of the language that the language files report, once they are bound.
    void SetLanguageName(std::u16string name) { languageName_ = std::move(name); }

    // Silent unless the timing log is switched on, which nothing in the program does.
    void WriteTimingLine(std::u16string_view text);

    int GetPrintPageNumbers() const { return printPageNumbers_; }
    void SetPrintPageNumbers(int on) { printPageNumbers_ = on; }
    int GetTableRows() const { return tableRows_; }
    void SetTableRows(int rows) { tableRows_ = rows; }
    int GetTableColumns() const { return tableColumns_; }
    void SetTableColumns(int columns) { tableColumns_ = columns; }
    int GetTableColumnsAlone() const { return tableColumnsAlone_; }
    void SetTableColumnsAlone(int columns) { tableColumnsAlone_ = columns; }

    static std::u16string GetHelpFileName() { return u"e_help.chm"; }
    static std::u16string GetDefaultTextFontName() { return u"Arial"; }
    static int GetDefaultTextFontSize() { return 12; }
    static std::u16string GetDefaultFormulaFontName() { return u"Times New Roman"; }
    static int GetDefaultFormulaFontSize() { return 19; }
    static int GetFormatVersion() { return 14; }
    static std::u16string GetEditionText() { return u"OfflineKepRelease"; }

private:
    std::u16string programFolder_;
    std::u16string programFileFolder_;
    std::u16string tempFolder_;
    bool tempFolderIsFresh_ = false;
    std::u16string sessionName_;
    std::u16string journalPath_;
    std::u16string claimedJournalPath_;
    std::atomic<int32_t> tempImageCount_{0};
    // One above the highest number handed out.
    std::atomic<int32_t> handedOutEnd_{0};
    int printPageNumbers_ = 1;
    bool journalOn_ = true;
    std::unique_ptr<SessionJournal> journal_;
    int tableRows_ = 3;
    int tableColumns_ = 3;
    int tableColumnsAlone_ = 5;
    bool timingLogOn_ = false;
    std::unique_ptr<CVFile> timingLog_;
    FixedFileVersion version_;
    std::u16string languageName_ = u"unknown";
};

// One line of the timing log: the text, then " - hour : minute : second : hundredths" and a
// line feed, each UTF-16 unit as its low byte.
std::string FormatTimingLine(std::u16string_view text, int hour, int minute, int second,
                             int milliseconds);

// The environment of the run, installed by the program before anything asks for it.
AppEnvironment& Environment();
void SetEnvironment(AppEnvironment* environment);
