#include <algorithm>
#include <string>
#include <vector>

#include "convert/HTMLConverter2.h"
#include "convert/LatexReading.h"
#include "document/flow/Layout.h"
#include "platform/CVFile.h"
#include "platform/MemoryStream.h"
#include "platform/TextEncodings.h"

// The LaTeX document reader: the file's bytes, the preamble up to the start of the body, and the
// body decoded into text that the body reader types into the layout.

namespace {

constexpr int32_t kAnsiEncoding = 0;
constexpr int32_t kUtf8Encoding = 2;

// The whole source, from its start; false when it cannot be read or is more than the reader
// takes.
bool ReadAllBytes(CVFile& source, std::vector<uint8_t>* bytes) {
    const int64_t length = source.Length();
    if (length < 0 || length > LatexLimits::kMaxSourceBytes || source.SeekTo(0) != 0) {
        return false;
    }
    bytes->resize(static_cast<size_t>(length));
    return length == 0 || source.Read(bytes->data(), length) == length;
}

// The body's bytes as text: UTF-8 when the preamble says so or when they are UTF-8 (the writer
// writes UTF-8 also where it writes no preamble), else the ANSI code page.
std::u16string DecodeBody(const std::vector<uint8_t>& bytes, size_t start, int32_t encoding) {
    const uint8_t* body = bytes.data() + start;
    size_t count = bytes.size() - start;
    if (encoding == kUtf8Encoding || IsStrictUtf8(body, count)) {
        constexpr uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
        if (count >= 3 && std::equal(kByteOrderMark, kByteOrderMark + 3, body)) {
            body += 3;
            count -= 3;
        }
        MemoryStream units;
        HTMLConverter2::DecodeUTF8(body, static_cast<int64_t>(count), units);
        const std::vector<uint8_t>& data = units.Data();
        std::u16string text(data.size() / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        }
        return text;
    }
    std::u16string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) text += Windows1252ToUnicode(body[i]);
    return text;
}

}  // namespace

int HTMLConverter2::ReadTeX(CVFile& source, Editor::Layout& layout) {
    CVFile* const savedStream = stream_;
    Editor::Layout* const savedLayout = layout_;
    stream_ = &source;
    layout_ = &layout;
    atLineStart_ = true;
    documentBegun_ = false;
    texEncoding_ = kAnsiEncoding;
    title_.clear();
    author_.clear();
    thanks_.clear();
    readOmissions_.clear();

    const int result = [&] {
        std::vector<uint8_t> bytes;
        if (!ReadAllBytes(source, &bytes)) return 0;
        // The preamble is read on bytes, each taken as the unit of its value.
        TeXReading preamble(std::u16string(bytes.begin(), bytes.end()));
        if (!ReadTeXPreamble(preamble)) {
            // A text file that names no document class is a body without its frame, as the
            // writer writes one; anything else ended before its body (a cut file, or one
            // stored in UTF-16, whose bytes never spell the start of a body).
            const bool text = std::find(bytes.begin(), bytes.end(), 0) == bytes.end();
            if (preamble.sawDocumentClass || !text) return 0;
            preamble.position = 0;
        }
        TeXReading body(DecodeBody(bytes, preamble.position, texEncoding_));
        body.inBody = true;
        // Text is typed in the layout's format until a font command changes it.
        layout.GetSelectionFont(&body.textFont, 1, 0);
        layout.GetSelectionColor(&body.textColor, 1, 0);
        ReadTeXBody(body);
        if (body.pendingFrameBreak) body.pendingBreak = false;
        FlushTeXPending(body);
        return body.failed ? 0 : 1;
    }();

    stream_ = savedStream;
    layout_ = savedLayout;
    return result;
}

int HTMLConverter2::ReadTeXPreamble(TeXReading& reading) {
    while (!documentBegun_) {
        const size_t next = reading.text.find_first_of(u"\\%", reading.position);
        if (next == std::u16string::npos) {
            reading.position = reading.text.size();
            return 0;
        }
        reading.position = next;
        if (reading.text[next] == u'%') {
            // A comment: what it holds is no command.
            latexreader::SkipComment(reading);
            continue;
        }
        ++reading.position;
        if (!ReadPreambleCommand(reading)) return 0;
    }
    return 1;
}

int HTMLConverter2::ReadPreambleCommand(TeXReading& reading) {
    TeXCommandCall command;
    command.name = latexreader::ReadCommandName(reading);
    if (command.name.empty()) {
        // An escaped character: nothing the preamble needs.
        if (!reading.AtEnd()) ++reading.position;
    } else if (command.name == u"document") {
        // The body begins right after the name.
        documentBegun_ = true;
    } else {
        latexreader::ReadCommandParameters(reading, &command);
        OnTeXCommand(reading, command);
    }
    return documentBegun_ || !reading.AtEnd() ? 1 : 0;
}
