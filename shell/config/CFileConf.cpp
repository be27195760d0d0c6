/*
 * Reads and writes sectioned key=value text, holding the whole document in memory in file order.
 * Open or Attach binds a stream and, when reading, loads it through ReadWholeStream, Decode and
 * Parse. The selecting, getting and setting calls then share the current section and key, and a
 * change marks the document dirty. Flush writes a dirty document back as a whole, and Close does
 * so before letting go of the stream. Comments and blank lines are not stored, so saving drops
 * them.
 */
#include "shell/config/CFileConf.h"

#include <algorithm>
#include <utility>

#include "shell/config/CFileLLIO.h"
#include "shell/config/ConfigLimits.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// White space as the reader skips and trims it (Unicode's White_Space set).
bool IsBlank(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Characters that would split a line or change when the text is read back.
bool BreaksLine(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return c == u'\r' || c == u'\n' || c == u'\0' || c == kByteOrderMark;
    });
}

// Turns down keys that ParseLine would not give back unchanged: outer blanks would be trimmed, a
// leading ';' would start a comment, and '=' would cut the key short. With a leading '[', the key
// "[a" and the value "b]" would be written as "[a=b]", which reads as a section.
bool IsStorableKey(std::u16string_view key) {
    if (key.empty()) return true;  // "=value" reads back as the empty key
    if (IsBlank(key.front()) || IsBlank(key.back())) return false;
    if (key.front() == u';' || key.front() == u'[') return false;
    return std::none_of(key.begin(), key.end(), [](char16_t c) {
        return c == u'=' || IsControl(c) || c == kByteOrderMark;
    });
}

// Counts UTF-16 units without the line ending. Parse and the setters share this limit, so a line
// that a setter accepts is not too long when loaded.
bool FitsOnALine(size_t units) {
    return static_cast<int64_t>(units) <= config_limits::kMaxLineUnits;
}

}  // namespace

CFileConf::CFileConf() = default;

CFileConf::~CFileConf() {
    // Pending changes are still saved here, but the result is lost; a caller that needs it must
    // call Close itself.
    Close();
}

int CFileConf::Open(int encoding, std::u16string_view path, int mode) {
    if (stream_) {
        Fail("a stream is attached already");
        return 0;
    }
    auto file = std::make_unique<CFileLLIO>();
    const int result = file->Open(path, mode);
    if (result != CFileLLIO::kOpened) {
        Forget();
        Fail(result == CFileLLIO::kTooLarge ? "the file is too large"
             : result == CFileLLIO::kNotEmpty
                 ? "a file that is not empty cannot be opened for writing only"
                 : "the file cannot be opened");
        return 0;
    }
    // Only the read and write bits go on into mode_, which the later calls test.
    return Attach(encoding, std::move(file), mode & (kRead | kWrite));
}

int CFileConf::Attach(int encoding, std::unique_ptr<CVFile> stream, int mode) {
    if (stream_ || !stream) {
        Fail("a stream is attached already or missing");
        return 0;
    }
    ownedStream_ = std::move(stream);
    // The methods work through stream_ alone; ownedStream_ just keeps the object alive and stays
    // empty for a borrowed stream.
    stream_ = ownedStream_.get();
    return AttachStream(encoding, mode);
}

int CFileConf::Attach(int encoding, CVFile& stream, int mode) {
    if (stream_) {
        Fail("a stream is attached already");
        return 0;
    }
    // A borrowed stream must outlive this attachment. Close closes it too, but destroying it stays
    // with the caller.
    stream_ = &stream;
    return AttachStream(encoding, mode);
}

int CFileConf::AttachStream(int encoding, int mode) {
    sections_.clear();
    currentSection_ = currentKey_ = -1;
    dirty_ = false;
    // Any value other than kAnsi is taken as UTF-16.
    encoding_ = encoding == kAnsi ? kAnsi : kUtf16;
    ansiForm_ = AnsiForm::kUtf8;
    mode_ = mode;
    error_.clear();
    // A failed load detaches the stream, so that another Open or Attach can follow. Forget leaves
    // error_ alone, and the reason can still be read.
    if ((mode & kRead) && !Load()) {
        stream_->Close();
        Forget();
        return 0;
    }
    return 1;
}

int CFileConf::Close() {
    if (!stream_) return 0;
    // The stream is closed and forgotten even if saving failed; the changes are then gone, and the
    // 0 returned is the only sign.
    const bool saved = Flush() != 0;
    const bool closed = stream_->Close() == 0;
    Forget();
    return saved && closed ? 1 : 0;
}

int CFileConf::Flush() {
    if (!dirty_) return 1;
    if (!Save()) return 0;
    // Cleared only after a successful save, so that a failed Flush can be tried again.
    dirty_ = false;
    return 1;
}

void CFileConf::Forget() {
    stream_ = nullptr;
    ownedStream_.reset();
    sections_.clear();
    currentSection_ = currentKey_ = -1;
    dirty_ = false;
    mode_ = 0;
}

bool CFileConf::Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool CFileConf::ReadWholeStream(std::vector<uint8_t>& bytes) {
    const int64_t length = stream_->Length();
    if (length < 0 || stream_->SeekTo(0) != 0) return Fail("the stream cannot be read");
    // Tested before the buffer is sized, so an oversized stream never leads to a huge allocation.
    if (length > config_limits::kMaxDocumentBytes) return Fail("the document is too large");
    bytes.resize(static_cast<size_t>(length));
    if (length > 0 && stream_->Read(bytes.data(), length) != length) {
        return Fail("the stream ended early");
    }
    return true;
}

int CFileConf::Load() {
    if (!stream_ || !(mode_ & kRead)) return 0;
    sections_.clear();
    currentSection_ = currentKey_ = -1;
    std::vector<uint8_t> bytes;
    std::u16string text;
    // The steps run in this order and stop at the first failure; clearing the sections then leaves
    // no half-read document behind.
    if (!ReadWholeStream(bytes) || !Decode(bytes, text) || !Parse(text)) {
        sections_.clear();
        return 0;
    }
    // The last section is selected after loading. An empty document gives -1, which GetValue and
    // SetValue turn down.
    currentSection_ = static_cast<int>(sections_.size()) - 1;
    currentKey_ = -1;
    return 1;
}

bool CFileConf::Decode(const std::vector<uint8_t>& bytes, std::u16string& text) {
    if (encoding_ == kUtf16) {
        auto decoded = DecodeUtf16Le(bytes);
        if (!decoded) return Fail("an odd number of bytes: the UTF-16 text is cut");
        text = std::move(*decoded);
    } else {
        AnsiText decoded = DecodeAnsi(bytes);
        text = std::move(decoded.text);
        // Kept so that Save writes the text back in the form it was read in.
        ansiForm_ = decoded.form;
    }
    // A text document holds no NUL; one that does is binary data or in another encoding.
    if (text.find(u'\0') != std::u16string::npos) return Fail("a NUL character: not a text");
    return true;
}

bool CFileConf::Parse(const std::u16string& text) {
    size_t i = 0;
    while (true) {
        // Blanks and comment lines; a comment runs to and past the next LF.
        while (i < text.size()) {
            if (text[i] == u';') {
                const size_t end = text.find(u'\n', i);
                i = end == std::u16string::npos ? text.size() : end + 1;
            } else if (IsBlank(text[i])) {
                ++i;
            } else {
                break;
            }
        }
        if (i >= text.size()) return true;
        // A line starts at a character that is not blank, so each turn consumes something and the
        // loop ends. Blanks at the end of the line stay: "[a] " with a trailing space is not a
        // section. A ';' further along is ordinary text, so "a=1;x" has the value "1;x".
        const size_t start = i;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n') ++i;
        const char* problem = FitsOnALine(i - start)
                                  ? ParseLine(std::u16string_view(text).substr(start, i - start))
                                  : "the line is too long";
        if (problem) {
            const auto line =
                1 + std::count(text.begin(), text.begin() + static_cast<long>(start), u'\n');
            return Fail("line " + std::to_string(line) + ": " + problem);
        }
    }
}

const char* CFileConf::ParseLine(std::u16string_view line) {
    // Tested before the search for '=', so "[a=b]" is a section named "a=b". The name is not
    // trimmed, and "[]" gives an empty one.
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
        sections_.push_back({std::u16string(line.substr(1, line.size() - 2)), {}});
        return nullptr;
    }
    const size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return "neither a section nor a key line";
    if (sections_.empty()) return "a key line before the first section";
    const std::u16string_view key = Trim(line.substr(0, equals));
    if (std::any_of(key.begin(), key.end(), IsControl)) return "a control character in the key";
    std::u16string_view value = line.substr(equals + 1);
    // The value is not trimmed, so a blank before the opening quote keeps the quotes. The size
    // test stops a lone quote from counting as a pair.
    if (stripQuotes_ && value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
        value = value.substr(1, value.size() - 2);
    }
    // Repeated keys are all kept, each as its own entry; which one a lookup returns is up to
    // FindKey.
    sections_.back().keys.push_back({std::u16string(key), std::u16string(value)});
    return nullptr;
}

std::u16string CFileConf::WrittenForm() const {
    std::u16string text;
    for (const CSectData& section : sections_) {
        text += u'[';
        text += section.name;
        text += u"]\r\n";
        for (const CKeyData& entry : section.keys) {
            text += entry.key;
            text += u'=';
            text += entry.value;
            text += u"\r\n";
        }
    }
    return text;
}

int CFileConf::Save() {
    if (!stream_ || !(mode_ & kWrite)) return 0;
    const std::vector<uint8_t> bytes =
        encoding_ == kUtf16 ? EncodeUtf16Le(WrittenForm()) : EncodeAnsi(WrittenForm(), ansiForm_);
    const auto size = static_cast<int64_t>(bytes.size());
    if (stream_->SeekTo(0) != 0) return 0;
    if (size > 0 && stream_->Write(bytes.data(), size) != size) return 0;
    // Cuts off what is left of a longer old text: if 80 bytes replace 100, the last 20 go. It must
    // follow the write, since it cuts at the current position.
    return stream_->TruncateHere() == 0 ? 1 : 0;
}

int CFileConf::FindSection(std::u16string_view name) const {
    const int count = static_cast<int>(sections_.size());
    // The search starts at the current section and wraps round: with five sections and 3 current,
    // the order is 3, 4, 0, 1, 2. Among sections of the same name, the selection therefore decides
    // which is found.
    const int start = std::max(currentSection_, 0);
    for (int i = start; i < count; ++i) {
        if (sections_[static_cast<size_t>(i)].name == name) return i;
    }
    for (int i = 0; i < start; ++i) {
        if (sections_[static_cast<size_t>(i)].name == name) return i;
    }
    return -1;
}

int CFileConf::FindKey(const CSectData& section, std::u16string_view key) const {
    const int count = static_cast<int>(section.keys.size());
    // Starting at the last key found makes reading keys in file order quick. The clamp turns -1
    // into 0 and keeps the start inside the section; for an empty section both loops are skipped.
    const int start = std::clamp(currentKey_, 0, std::max(count - 1, 0));
    for (int i = start; i < count; ++i) {
        if (section.keys[static_cast<size_t>(i)].key == key) return i;
    }
    for (int i = 0; i < start; ++i) {
        if (section.keys[static_cast<size_t>(i)].key == key) return i;
    }
    return -1;
}

const CFileConf::CSectData* CFileConf::CurrentSection() const {
    // The pointer leads into sections_, so it must not be kept across a call that adds a section
    // or closes the document.
    return currentSection_ >= 0 ? &sections_[static_cast<size_t>(currentSection_)] : nullptr;
}

int CFileConf::SelectSection(std::u16string_view name) {
    if (!stream_) return 0;
    const int found = FindSection(name);
    // An unknown name leaves the earlier selection in place.
    if (found < 0) return 0;
    currentSection_ = found;
    currentKey_ = -1;
    return 1;
}

int CFileConf::SelectOrAddSection(std::u16string_view name) {
    if (!stream_ || !(mode_ & kWrite)) return 0;
    // The 2 stands for the brackets. Unlike a key, a name may hold '=' or ']', because ParseLine
    // takes everything between the outer brackets.
    if (BreaksLine(name) || !FitsOnALine(name.size() + 2)) return 0;
    int found = FindSection(name);
    if (found < 0) {
        sections_.push_back({std::u16string(name), {}});
        found = static_cast<int>(sections_.size()) - 1;
        // Only adding a section changes the document; selecting an existing one does not make it
        // dirty.
        dirty_ = true;
    }
    currentSection_ = found;
    // Key positions belong to one section, so the old one means nothing here.
    currentKey_ = -1;
    return 1;
}

int CFileConf::GetValue(std::u16string_view key, std::u16string& out) {
    // On each failure the out parameter keeps its former content.
    if (!stream_ || !(mode_ & kRead) || currentSection_ < 0) return 0;
    const CSectData& section = sections_[static_cast<size_t>(currentSection_)];
    const int found = FindKey(section, key);
    if (found < 0) return 0;
    currentKey_ = found;
    out = section.keys[static_cast<size_t>(found)].value;
    return 1;
}

int CFileConf::SetValue(std::u16string_view key, std::u16string_view value) {
    if (!stream_ || !(mode_ & kWrite) || currentSection_ < 0) return 0;
    // The tests come before any change, so a rejected pair leaves the document as it was. The 1
    // counts the '='.
    if (!IsStorableKey(key) || BreaksLine(value) || !FitsOnALine(key.size() + 1 + value.size())) {
        return 0;
    }
    CSectData& section = sections_[static_cast<size_t>(currentSection_)];
    int found = FindKey(section, key);
    if (found >= 0) {
        section.keys[static_cast<size_t>(found)].value = std::u16string(value);
    } else {
        section.keys.push_back({std::u16string(key), std::u16string(value)});
        found = static_cast<int>(section.keys.size()) - 1;
    }
    currentKey_ = found;
    // Set even if the new value equals the old one, so the next Flush writes the document again.
    dirty_ = true;
    return 1;
}
