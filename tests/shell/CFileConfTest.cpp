/*
 * Tests the reading and writing of settings documents, made of bracketed sections with key=value
 * lines in UTF-16 or an 8-bit encoding. A document is attached to a stream in memory or opened on
 * a file in a scratch folder; it is then searched, changed and saved, and the resulting bytes are
 * compared. The document remembers a current section and the place of the last key found, so the
 * order of lookups matters. Refused input shows as a result of 0 from Attach, and LastError then
 * gives the reason.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/config/CFileConf.h"
#include "shell/config/CFileLLIO.h"
#include "shell/config/ConfigLimits.h"
#include "support/ScratchFolder.h"

namespace {

using shelltest::Bytes;
using shelltest::ReadBytes;
using shelltest::ScratchFolder;
using shelltest::Utf16LeBytes;
using shelltest::WriteBytes;

// The document's written form with line ends shown as '|', or "FAIL" when it does not read.
std::string Printed(std::vector<uint8_t> bytes, int encoding) {
    MemoryStream stream(std::move(bytes));
    CFileConf document;
    // Both modes are needed: reading to parse the bytes, and writing because Save is refused on a
    // document attached for reading only.
    if (!document.Attach(encoding, stream, CFileConf::kRead | CFileConf::kWrite)) return "FAIL";
    document.Save();
    std::vector<uint8_t> saved = stream.Data();
    std::u16string text;
    if (encoding == CFileConf::kUtf16) {
        // Skips the two bytes of the mark that a save puts first, then joins each low byte with
        // its high byte: 0x53 and 0x00 give U+0053, "S". The test on i + 1 also covers a stream
        // that is empty or holds only the mark.
        for (size_t i = 2; i + 1 < saved.size(); i += 2) {
            text += static_cast<char16_t>(saved[i] | (saved[i + 1] << 8));
        }
    } else {
        text = Utf8ToUtf16(std::string(saved.begin(), saved.end()));
    }
    std::string printed = Utf16ToUtf8(text);
    // Only the full pair CR LF is replaced. A lone CR or LF stays in the text, so a line end
    // written wrongly fails the comparison.
    for (size_t at = printed.find("\r\n"); at != std::string::npos; at = printed.find("\r\n", at)) {
        printed.replace(at, 2, "|");
    }
    return printed;
}

struct ParseCase {
    const char* name;
    const char16_t* text;
    const char* printed;
};

// GoogleTest finds this function through the namespace of its argument and uses it to show a
// failing case by name instead of as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CFileConfParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(CFileConfParseTest, ReadsAndWritesBack) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Printed(Utf16LeBytes(c.text, true), CFileConf::kUtf16), c.printed);
    // Without the byte-order mark the text reads the same: the mark is only a blank.
    EXPECT_EQ(Printed(Utf16LeBytes(c.text, false), CFileConf::kUtf16), c.printed);
    // And so it does in the 8-bit encoding.
    const std::string utf8 = Utf16ToUtf8(c.text);
    EXPECT_EQ(Printed(Bytes(utf8), CFileConf::kAnsi), c.printed);
}

// Blanks around a key are dropped, but those after the equals sign belong to the value, and the
// first equals sign ends the key. Quotes go only as a pair around the whole value: "a b" loses
// them, while a lone quote or a half-quoted value keeps what it has. One bad line fails the whole
// document; the good lines before it are not kept.
const ParseCase kParseCases[] = {
    {"SectionAndKey", u"[S]\r\nk=v\r\n", "[S]|k=v|"},
    {"BlanksAroundTheEqualsSign", u"[S]\r\n key  =  value", "[S]|key=  value|"},
    {"QuotedValueLosesItsQuotes", u"[S]\r\nk=\"a b\"", "[S]|k=a b|"},
    {"LoneQuoteStays", u"[S]\r\nk=\"", "[S]|k=\"|"},
    {"EmptyQuotes", u"[S]\r\nk=\"\"", "[S]|k=|"},
    {"HalfQuoted", u"[S]\r\nk=\"a", "[S]|k=\"a|"},
    {"EmptyKey", u"[S]\r\n=v", "[S]|=v|"},
    {"ValueWithEqualsAndSemicolon", u"[S]\r\nk=a=b;c", "[S]|k=a=b;c|"},
    {"CommentsAndBlankLinesDropped", u"; top\r\n\r\n  [S]\r\n\t; inner\r\n\tk=v\r\n\r\n",
     "[S]|k=v|"},
    {"EmptySectionName", u"[]\r\nk=v", "[]|k=v|"},
    {"SectionNameKeptAsItIs", u"[ a=b ]", "[ a=b ]|"},
    {"LineEndsOfEveryKind", u"[S]\nk=v\rj=w\r\n", "[S]|k=v|j=w|"},
    {"TwoSectionsOfOneName", u"[A]\r\nx=1\r\n[A]\r\ny=2", "[A]|x=1|[A]|y=2|"},
    {"MarkInsideReadsAsBlank", u"[S]\r\nk=a\uFEFFb", "[S]|k=a b|"},
    {"Empty", u"", ""},
    {"OnlyComments", u";a\r\n;b", ""},
    {"LoneBracket", u"[", "FAIL"},
    {"KeyBeforeFirstSection", u"k=v\r\n[S]", "FAIL"},
    {"NeitherSectionNorKey", u"[S]\r\nwords", "FAIL"},
    {"ControlCharacterInKey", u"[S]\r\nk\u0001x=v", "FAIL"},
    {"BlankAfterSectionLine", u"[S] \r\nk=v", "FAIL"},
    // A comment runs to the next LF: a CR alone does not end it.
    {"CommentEndsOnlyAtLineFeed", u";c\r[S]\nk=v", "FAIL"},
};

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores, and no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Cases, CFileConfParseTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CFileConfTest, LookupsStartWhereTheLastOneEndedAndWrap) {
    MemoryStream stream(
        Utf16LeBytes(u"[A]\r\nx=1\r\n[B]\r\na=1\r\nb=2\r\nc=3\r\nk=first\r\n"
                     u"z=9\r\nk=second",
                     true));
    CFileConf document;
    ASSERT_EQ(document.Attach(CFileConf::kUtf16, stream, CFileConf::kRead), 1);
    std::u16string value = u"unchanged";
    // After a load the last section is current: x is not found in it.
    EXPECT_EQ(document.GetValue(u"x", value), 0);
    // A failed lookup leaves the output as it was, so a caller can put a default value there
    // beforehand.
    EXPECT_EQ(value, u"unchanged");
    EXPECT_EQ(document.GetValue(u"c", value), 1);
    EXPECT_EQ(value, u"3");
    EXPECT_EQ(document.GetValue(u"a", value), 1);  // earlier than the last one found
    EXPECT_EQ(value, u"1");
    // With a key twice, the search from the last key found meets the next one.
    EXPECT_EQ(document.GetValue(u"k", value), 1);
    EXPECT_EQ(value, u"first");
    // Finding z moves the starting place beyond the first k. The next search for k goes on from
    // there and meets the second one before it would wrap round.
    EXPECT_EQ(document.GetValue(u"z", value), 1);
    EXPECT_EQ(document.GetValue(u"k", value), 1);
    EXPECT_EQ(value, u"second");

    EXPECT_EQ(document.SelectSection(u"A"), 1);
    EXPECT_EQ(document.GetValue(u"x", value), 1);
    EXPECT_EQ(document.SelectSection(u"missing"), 0);
    EXPECT_EQ(document.GetValue(u"x", value), 1);  // a failed select keeps the section
    EXPECT_EQ(document.SelectSection(u"B"), 1);
    EXPECT_EQ(document.SelectSection(u"A"), 1);  // wraps to the first section
}

TEST(CFileConfTest, ModesGuardReadsAndWrites) {
    // The document goes on using the stream after Attach, so the stream is declared first and is
    // destroyed last.
    MemoryStream stream(Utf16LeBytes(u"[S]\r\nk=v", true));
    CFileConf reader;
    ASSERT_EQ(reader.Attach(CFileConf::kUtf16, stream, CFileConf::kRead), 1);
    // In read mode everything that would change or write the document gives 0, while lookups are
    // still allowed.
    EXPECT_EQ(reader.SelectOrAddSection(u"T"), 0);
    EXPECT_EQ(reader.SetValue(u"k", u"w"), 0);
    EXPECT_EQ(reader.Save(), 0);
    EXPECT_EQ(reader.Attach(CFileConf::kUtf16, stream, CFileConf::kRead), 0);  // attached already
    EXPECT_EQ(reader.Close(), 1);
    EXPECT_EQ(reader.Close(), 0);  // nothing attached

    MemoryStream empty;
    CFileConf writer;
    // Writing alone is enough to build a document on an empty stream. It starts without sections,
    // so one must be added before the first value is set.
    ASSERT_EQ(writer.Attach(CFileConf::kUtf16, empty, CFileConf::kWrite), 1);
    std::u16string value;
    EXPECT_EQ(writer.SetValue(u"k", u"v"), 0);  // no current section
    EXPECT_EQ(writer.SelectOrAddSection(u"S"), 1);
    EXPECT_EQ(writer.SetValue(u"k", u"v"), 1);
    EXPECT_EQ(writer.GetValue(u"k", value), 0);  // written, but not readable
}

TEST(CFileConfTest, ValuesThatWouldNotReadBackAreRefused) {
    MemoryStream stream;
    CFileConf document;
    ASSERT_EQ(document.Attach(CFileConf::kUtf16, stream, CFileConf::kWrite), 1);
    ASSERT_EQ(document.SelectOrAddSection(u"S"), 1);
    // Each pair would be written as a line that reads differently. Key "a=b" with value "v" gives
    // a=b=v, which reads as key "a" with value "b=v"; ";k" would be dropped as a comment; "[k"
    // with "v]" gives [k=v], a section line.
    const struct {
        const char16_t* key;
        const char16_t* value;
    } refused[] = {{u"k", u"two\nlines"}, {u"k", u"cr\rhere"}, {u"a=b", u"v"}, {u" k", u"v"},
                   {u"k ", u"v"},         {u";k", u"v"},       {u"[k", u"v]"}, {u"k\tx", u"v"}};
    for (const auto& r : refused)
        EXPECT_EQ(document.SetValue(r.key, r.value), 0) << Utf16ToUtf8(r.key);
    EXPECT_EQ(document.SelectOrAddSection(u"a\r\nb"), 0);
    // The length is given because the text would otherwise end at the NUL, leaving the valid key
    // "k".
    EXPECT_EQ(document.SetValue(std::u16string(u"k\0x", 3), u"v"), 0);
    // The limit covers the whole line: with "k=" in front, this value makes it two units too long.
    EXPECT_EQ(document.SetValue(u"k", std::u16string(config_limits::kMaxLineUnits, u'x')), 0);
    // A blank at the start of a value is accepted, unlike one at the start of a key, because the
    // reader keeps it.
    EXPECT_EQ(document.SetValue(u"k", u" kept blank"), 1);
    ASSERT_EQ(document.Save(), 1);
    EXPECT_EQ(stream.Data(), Utf16LeBytes(u"[S]\r\nk= kept blank\r\n", true));
}

TEST(CFileConfTest, EncodingsAreReadAndWrittenBackAsTheyCame) {
    // The 8-bit encoding stands for two: bytes that are valid UTF-8 are read as such, others as
    // Windows-1252. In the second case E9 opens a sequence of three bytes but only 80 follows it,
    // so the bytes are read as the two characters é and €.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char16_t* value;
    } cases[] = {
        {"UTF-8", Bytes("[S]\r\nk=\xC3\xA9\xE2\x82\xAC\xF0\x9D\x94\xB8\r\n"), u"é€\U0001D538"},
        {"Windows-1252", Bytes("[S]\r\nk=\xE9\x80\r\n"), u"é€"},
        {"UTF-8 with mark", Bytes("\xEF\xBB\xBF[S]\r\nk=v\r\n"), u"v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        CFileConf document;
        ASSERT_EQ(document.Attach(CFileConf::kAnsi, stream, CFileConf::kRead | CFileConf::kWrite),
                  1);
        std::u16string value;
        ASSERT_EQ(document.GetValue(u"k", value), 1);
        EXPECT_EQ(value, c.value);
        ASSERT_EQ(document.Save(), 1);
        std::vector<uint8_t> expected = c.bytes;
        // The UTF-8 mark is accepted when reading but not written back, so its three bytes are
        // taken off the expected result.
        if (expected[0] == 0xEF) expected.erase(expected.begin(), expected.begin() + 3);
        EXPECT_EQ(stream.Data(), expected);
    }
    // Characters Windows-1252 lacks are written as '?'.
    MemoryStream stream(Bytes("[S]\r\nk=\xE9\r\n"));
    CFileConf document;
    ASSERT_EQ(document.Attach(CFileConf::kAnsi, stream, CFileConf::kRead | CFileConf::kWrite), 1);
    // The lone E9 made this a Windows-1252 document, and a save keeps to that encoding. It does
    // not change to UTF-8 for the sake of the new letter U+0416.
    ASSERT_EQ(document.SetValue(u"k", u"\u0416\u00E9"), 1);
    ASSERT_EQ(document.Save(), 1);
    EXPECT_EQ(stream.Data(), Bytes("[S]\r\nk=?\xE9\r\n"));
}

// A Windows-1252 document whose only byte that UTF-8 refuses goes with a dropped comment (or a
// changed value) would be saved as bytes that read as UTF-8: it must read back as it was.
TEST(CFileConfTest, AWindows1252DocumentReadsBackAsItWasSaved) {
    // In both cases a lone A0 is the byte that UTF-8 refuses. Without it, C3 A9 would read as the
    // one letter é instead of the two characters it stands for in Windows-1252, and C2 85 as the
    // control character U+0085, which is not allowed in a key.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a key that would read as a control character",
         Bytes("; \xA0\r\n[S]\r\n\xC2\x85=x\r\nk=\xC3\xA9t\xC3\xA9\r\n")},
        {"a value that would read as other letters", Bytes("[S]\r\nk=\xC3\xA9t\xC3\xA9\xA0\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        CFileConf document;
        ASSERT_EQ(document.Attach(CFileConf::kAnsi, stream, CFileConf::kRead | CFileConf::kWrite),
                  1);
        // The one byte that marks the text as Windows-1252 goes.
        ASSERT_EQ(document.SetValue(u"k", u"\u00C3\u00A9t\u00C3\u00A9"), 1);
        ASSERT_EQ(document.Save(), 1);
        const std::vector<uint8_t> saved = stream.Data();

        MemoryStream again(saved);
        CFileConf reread;
        ASSERT_EQ(reread.Attach(CFileConf::kAnsi, again, CFileConf::kRead | CFileConf::kWrite), 1);
        std::u16string value;
        ASSERT_EQ(reread.GetValue(u"k", value), 1);
        EXPECT_EQ(value, u"\u00C3\u00A9t\u00C3\u00A9");
        // Saving the reread document must give the same bytes again, so that repeated loading and
        // saving does not change a file step by step.
        ASSERT_EQ(reread.Save(), 1);
        EXPECT_EQ(again.Data(), saved);
    }
}

// A stream that gives fewer bytes than its length says, as a file cut while it is read.
class ShortStream : public MemoryStream {
public:
    using MemoryStream::MemoryStream;
    // A request for one byte is passed on as it is; cut to zero, it would look like the end of the
    // stream.
    int64_t Read(void* buffer, int64_t count) override {
        return MemoryStream::Read(buffer, count > 1 ? count - 1 : count);
    }
};

TEST(CFileConfTest, HostileDocumentsAreRefusedWithAReason) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int encoding;
        const char* reason;
    } cases[] = {
        {"odd byte count", {0xFF, 0xFE, '[', 0, 'S', 0, ']'}, CFileConf::kUtf16, "odd"},
        {"UTF-8 read as UTF-16", Bytes("[S]\r\nk=v\r\n"), CFileConf::kUtf16, "line 1"},
        {"NUL in UTF-16", Utf16LeBytes(std::u16string(u"[S]\r\nk=\0", 8), true), CFileConf::kUtf16,
         "NUL"},
        {"binary", {0x00, 0x01, 0x02, 0xFF, 0x3D, 0x00, 0x0A}, CFileConf::kAnsi, "NUL"},
        {"line one unit too long",
         Utf16LeBytes(u"[S]\r\nk=" + std::u16string(config_limits::kMaxLineUnits - 1, u'x'), true),
         CFileConf::kUtf16, "line 2: the line is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream(c.bytes);
        CFileConf document;
        EXPECT_EQ(document.Attach(c.encoding, stream, CFileConf::kRead), 0);
        // A refused document stays detached, with no part of it loaded.
        EXPECT_FALSE(document.IsAttached());
        EXPECT_NE(document.LastError().find(c.reason), std::string::npos) << document.LastError();
    }
    // A line at the limit still reads.
    MemoryStream longest(
        Utf16LeBytes(u"[S]\r\nk=" + std::u16string(config_limits::kMaxLineUnits - 2, u'x'), true));
    CFileConf document;
    // Here "k=" and kMaxLineUnits - 2 further units fill the line exactly; the case in the table
    // above has one unit more.
    EXPECT_EQ(document.Attach(CFileConf::kUtf16, longest, CFileConf::kRead), 1);

    // The mark and three characters take 2 + 6 = 8 bytes, so a request for all of them gets only
    // 7.
    ShortStream cut(Utf16LeBytes(u"[S]", true));
    CFileConf cutDocument;
    EXPECT_EQ(cutDocument.Attach(CFileConf::kUtf16, cut, CFileConf::kRead), 0);
    EXPECT_EQ(cutDocument.LastError(), "the stream ended early");

    MemoryStream huge(std::vector<uint8_t>(config_limits::kMaxDocumentBytes + 2, ' '));
    CFileConf hugeDocument;
    EXPECT_EQ(hugeDocument.Attach(CFileConf::kUtf16, huge, CFileConf::kRead), 0);
    EXPECT_EQ(hugeDocument.LastError(), "the document is too large");
}

TEST(CFileConfTest, DiskDocumentIsCreatedWrittenAndReadAgain) {
    ScratchFolder scratch;
    const std::string path = scratch / "settings.ini";
    {
        CFileConf document;
        // The file does not exist yet, and without kCreate it could not be opened.
        ASSERT_EQ(document.Open(CFileConf::kUtf16, Utf8ToUtf16(path),
                                CFileConf::CFileLLIO::kRead | CFileConf::CFileLLIO::kWrite |
                                    CFileConf::CFileLLIO::kCreate),
                  1);
        ASSERT_EQ(document.SelectOrAddSection(u"Header"), 1);
        ASSERT_EQ(document.SetValue(u"WorkDir", u"/opt/velmora/"), 1);
        // No Save is called here: Close writes the changes itself, and its result tells whether
        // that worked.
        EXPECT_EQ(document.Close(), 1);
    }
    EXPECT_EQ(ReadBytes(path), Utf16LeBytes(u"[Header]\r\nWorkDir=/opt/velmora/\r\n", true));
    // Listing the folder shows that saving leaves no helper file beside the document.
    EXPECT_EQ(shelltest::Listing(scratch.Path()), std::vector<std::string>{"settings.ini"});

    // Comments do not survive a save.
    WriteBytes(path, Utf16LeBytes(u"; note\r\n[Header]\r\nWorkDir=/a/\r\n", true));
    CFileConf document;
    ASSERT_EQ(document.Open(CFileConf::kUtf16, Utf8ToUtf16(path),
                            CFileConf::CFileLLIO::kRead | CFileConf::CFileLLIO::kWrite),
              1);
    std::u16string value;
    ASSERT_EQ(document.GetValue(u"WorkDir", value), 1);
    EXPECT_EQ(value, u"/a/");
    ASSERT_EQ(document.SetValue(u"WorkDir", u"/b/"), 1);
    EXPECT_EQ(document.Close(), 1);
    EXPECT_EQ(ReadBytes(path), Utf16LeBytes(u"[Header]\r\nWorkDir=/b/\r\n", true));
}

TEST(CFileConfTest, DiskStreamOpenModes) {
    ScratchFolder scratch;
    using IO = CFileConf::CFileLLIO;
    WriteBytes(scratch / "full", Bytes("abc"));
    WriteBytes(scratch / "cut", Bytes("abc"));
    WriteBytes(scratch / "empty", {});
    WriteBytes(scratch / "large", std::vector<uint8_t>(config_limits::kMaxDocumentBytes + 1, 'x'));
    // The cases run in order, and "missing" must be tried for reading before a later case creates
    // it. Neither 0 nor kCreate alone asks for reading or writing, so both give kNoAccess. Writing
    // without reading is refused for a file with content unless kTruncate is given, which keeps it
    // from being overwritten by mistake.
    const struct {
        const char* file;
        int mode;
        int result;
    } cases[] = {
        {"full", IO::kRead, IO::kOpened},
        {"full", 0, IO::kNoAccess},
        {"full", IO::kCreate, IO::kNoAccess},
        {"missing", IO::kRead, IO::kCannotOpen},
        {"missing", IO::kWrite | IO::kCreate, IO::kOpened},
        {"", IO::kRead, IO::kCannotOpen},  // the folder itself
        {"full", IO::kWrite, IO::kNotEmpty},
        {"empty", IO::kWrite, IO::kOpened},
        {"cut", IO::kWrite | IO::kTruncate, IO::kOpened},
        {"large", IO::kRead, IO::kTooLarge},
    };
    for (const auto& c : cases) {
        // A new stream for each case; its end closes the file, so the checks after the loop see
        // the finished state.
        IO stream;
        EXPECT_EQ(stream.Open(Utf8ToUtf16(scratch / c.file), c.mode), c.result)
            << c.file << " " << c.mode;
    }
    IO reader;
    ASSERT_EQ(reader.Open(Utf8ToUtf16(scratch / "full"), IO::kRead), IO::kOpened);
    EXPECT_EQ(reader.Write("x", 1), -1);
    char buffer[8] = {};
    // Fewer bytes than asked for is not an error: the file has 3, and 3 is the answer. Using the
    // stream against its mode or after Close gives -1.
    EXPECT_EQ(reader.Read(buffer, 8), 3);
    EXPECT_EQ(reader.Close(), 0);
    EXPECT_EQ(reader.Read(buffer, 1), -1);
    // A created file exists once its stream is closed, even with nothing written; a truncated one
    // is empty.
    EXPECT_TRUE(shelltest::Exists(scratch / "missing"));
    EXPECT_EQ(ReadBytes(scratch / "missing").size(), 0u);
    EXPECT_EQ(ReadBytes(scratch / "cut").size(), 0u);
}

TEST(CFileConfTest, FailedSaveLeavesTheOldFileAndReportsIt) {
    ScratchFolder scratch;
    const std::string path = scratch / "settings.ini";
    const std::vector<uint8_t> old = Utf16LeBytes(u"[S]\r\nk=old\r\n", true);
    WriteBytes(path, old);
    CFileConf document;
    ASSERT_EQ(document.Open(CFileConf::kUtf16, Utf8ToUtf16(path),
                            CFileConf::CFileLLIO::kRead | CFileConf::CFileLLIO::kWrite),
              1);
    // These 4000 units take 8000 bytes in UTF-16, far above the limit of 1000 bytes set below, so
    // the save cannot finish.
    ASSERT_EQ(document.SetValue(u"k", std::u16string(4000, u'n')), 1);
    {
        // The limit holds only for this block, so it covers the save made by Close and nothing
        // after it.
        shelltest::FileSizeLimit limit(1000);
        EXPECT_EQ(document.Close(), 0);
    }
    // The old bytes must be complete, not cut or partly overwritten, and the listing shows that
    // the failed attempt left no unfinished file behind.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(shelltest::Listing(scratch.Path()), std::vector<std::string>{"settings.ini"});
}

}  // namespace
