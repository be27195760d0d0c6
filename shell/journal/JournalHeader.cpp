#include "shell/journal/JournalHeader.h"

#include "platform/Utf16.h"

std::string JournalHeaderLine(std::u16string_view documentName) {
    std::string line(kJournalHeaderKey);
    line += '=';
    // Surrogate pairs are encoded together, so that any name comes back as it was.
    line += documentName.empty() ? std::string(kJournalNoDocument) : Utf16ToUtf8(documentName);
    line += "\r\n\r\n";
    return line;
}

bool DecodeJournalHeaderName(std::string_view bytes, std::u16string_view journalFolder,
                             std::u16string* documentName) {
    documentName->clear();
    if (bytes.empty() || bytes == kJournalNoDocument) return true;
    std::u16string name = Utf8ToUtf16(bytes);
    // Malformed bytes do not survive the way back; a NUL would cut the path short.
    if (Utf16ToUtf8(name) != bytes || name.find(u'\0') != std::u16string::npos) return false;
    if (name.front() != u'/') name.insert(0, journalFolder);
    *documentName = std::move(name);
    return true;
}
