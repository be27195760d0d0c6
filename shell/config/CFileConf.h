#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CVFile.h"
#include "shell/config/ConfigText.h"

// An INI-style document of sections and key=value lines, held whole in memory and read from and
// written back to a byte stream: the UI string file and the install key are such documents.
//
// Text form: lines end at CR or LF; blanks before a line and empty lines are skipped; a line
// whose first character is ';' is a comment. "[name]" starts a section; a line with '=' is a
// key line (key trimmed, value as it stands, surrounding double quotes removed). Anything else,
// or a key line before the first section, makes the read fail.
class CFileConf {
public:
    enum Encoding : int { kUtf16 = 0, kAnsi = 1 };
    enum Mode : int { kRead = 1, kWrite = 2 };

    class CFileLLIO;

    struct CKeyData {
        std::u16string key;
        std::u16string value;
    };
    struct CSectData {
        std::u16string name;
        std::vector<CKeyData> keys;
    };

    CFileConf();
    // Closes, saving first when something changed.
    ~CFileConf();
    CFileConf(const CFileConf&) = delete;
    CFileConf& operator=(const CFileConf&) = delete;

    // Opens a disk file (CFileLLIO mode bits: kRead, kWrite, and the stream's create and
    // truncate bits) and, with kRead, reads the document. 1 when a stream is attached at the end;
    // 0 when one was attached already, the file cannot be opened or the document is malformed.
    int Open(int encoding, std::u16string_view path, int mode);
    // The same over a given stream: owned, or borrowed (the caller keeps it alive until Close).
    int Attach(int encoding, std::unique_ptr<CVFile> stream, int mode);
    int Attach(int encoding, CVFile& stream, int mode);
    // Saves when dirty, closes the stream, forgets every section. 1 when all of that succeeded;
    // 0 when nothing was attached or the save or the stream's close failed.
    int Close();
    // Saves when dirty; 1 when nothing is left unsaved.
    int Flush();

    // Needs kRead: parses the whole stream; afterwards the last section is the current one.
    int Load();
    // Needs kWrite: writes the whole document from position 0 and cuts the stream there;
    // 1 when every byte was written.
    int Save();

    // Looks from the current section on, then once from the first; 1 when found.
    int SelectSection(std::u16string_view name);
    // Needs kWrite: finds the section or appends it; either way it becomes current.
    int SelectOrAddSection(std::u16string_view name);
    // Needs kRead and a current section; looks from the last key found on, wrapping once.
    // 1 with out set when found; 0 with out unchanged.
    int GetValue(std::u16string_view key, std::u16string& out);
    // Needs kWrite and a current section: replaces the key's value or appends the key. 0 for a
    // key or value that would not read back as written (a line end, a NUL, a key with '=', a
    // control character, outer blanks, or a start that reads as a comment or section).
    int SetValue(std::u16string_view key, std::u16string_view value);

    bool IsAttached() const { return stream_ != nullptr; }
    bool IsDirty() const { return dirty_; }
    // The current section, or null.
    const CSectData* CurrentSection() const;
    // Why the last Open, Attach or Load failed, for a log or a test.
    const std::string& LastError() const { return error_; }

private:
    int AttachStream(int encoding, int mode);
    bool ReadWholeStream(std::vector<uint8_t>& bytes);
    bool Decode(const std::vector<uint8_t>& bytes, std::u16string& text);
    bool Parse(const std::u16string& text);
    // Adds the line's section or key; the reason when the line is malformed, else null.
    const char* ParseLine(std::u16string_view line);
    std::u16string WrittenForm() const;
    int FindSection(std::u16string_view name) const;
    int FindKey(const CSectData& section, std::u16string_view key) const;
    void Forget();
    bool Fail(std::string reason);

    int encoding_ = kUtf16;
    AnsiForm ansiForm_ = AnsiForm::kUtf8;
    bool dirty_ = false;
    bool stripQuotes_ = true;
    std::unique_ptr<CVFile> ownedStream_;
    CVFile* stream_ = nullptr;
    int mode_ = 0;
    std::vector<CSectData> sections_;
    int currentSection_ = -1;
    int currentKey_ = -1;
    std::string error_;
};
