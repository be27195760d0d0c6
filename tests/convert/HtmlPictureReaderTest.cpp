/*
 * Runs the reader on img tags against a fixture of scratch folders, a downloader that records
 * addresses and notices that answer themselves. Most tests go through ReadPicture, which reads one
 * image and returns the printed layout: "{2}" there is an inserted picture, and a caret alone
 * means that nothing was inserted. The recorded addresses tell whether the downloader was asked,
 * which the layout alone cannot show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "HtmlReaderKit.h"
#include "pictures/PictureDownloader.h"
#include "pictures/PictureNumbers.h"
#include "pictures/PictureObjects.h"
#include "platform/NoticeService.h"
#include "support/ScratchFolder.h"

// Pictures of pasted HTML: TeX pictures become formulas; others come from http and https
// addresses through the downloader, or from regular files beside the source, and are kept among
// the session's temporary pictures.

namespace {

using htmltest::HtmlDocument;

// Records the addresses asked for and answers with a small picture.
class RecordingDownloader : public Editor::PictureDownloader {
public:
    // Every request succeeds, so when no picture appears the reader itself has turned the address
    // down.
    Editor::DownloadResult Download(const std::string& address,
                                    std::vector<uint8_t>* body) override {
        addresses.push_back(address);
        *body = picture;
        return Editor::DownloadResult::kDone;
    }
    std::vector<std::string> addresses;
    std::vector<uint8_t> picture;
};

// Swallows notices and answers questions with No, so that no test waits for a user.
class QuietNotices : public NoticeService {
public:
    void Notice(const std::u16string&) override {}
    Answer Ask(const std::u16string&, bool) override { return Answer::No; }
};

// A BMP file of one white pixel.
std::vector<uint8_t> OnePixelBmp() {
    std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    return bmp;
}

class HtmlPictureReaderTest : public testing::Test {
protected:
    // Lays out one folder for the source document and one outside it. The link lies inside the
    // source's folder but leads to the picture outside, and the fifo has a picture's name without
    // being a regular file, so neither can be told from a good picture by its path.
    HtmlPictureReaderTest() {
        downloader.picture = OnePixelBmp();
        Editor::SetPictureDownloader(&downloader);
        SetNoticeService(&notices);
        // The counter is held through a shared pointer so that copies of the function go on
        // counting together.
        RegisterPictureObjects([next = std::make_shared<int32_t>(1)] { return (*next)++; });
        shelltest::WriteBytes(folder / "doc.html", {});
        shelltest::WriteBytes(folder / "in.bmp", OnePixelBmp());
        mkdir((folder / "sub").c_str(), 0700);
        shelltest::WriteBytes(folder / "sub/deep.bmp", OnePixelBmp());
        mkdir((outside / "x").c_str(), 0700);
        shelltest::WriteBytes(outside / "secret.bmp", OnePixelBmp());
        symlink((outside / "secret.bmp").c_str(), (folder / "link.bmp").c_str());
        mkfifo((folder / "fifo.bmp").c_str(), 0600);
    }
    ~HtmlPictureReaderTest() override {
        // The downloader and the notices are members of the fixture, so the global pointers to
        // them must be cleared before the members are destroyed.
        Editor::SetPictureDownloader(nullptr);
        SetNoticeService(nullptr);
        Editor::SetPictureNumberSource({});
    }

    // The layout after reading one picture with the source address, and the temporary prefix.
    std::string ReadPicture(const std::string& sourceUrl, const std::string& src,
                            const std::string& prefix) {
        HtmlDocument document;
        // The prefix has to be set before the reading, because it decides where pictures are kept;
        // an empty one means there is no such place.
        document.converter.SetClipboardPicturePrefix(Utf16(prefix));
        // Without a source address the header line is left out altogether, not written with an
        // empty value.
        const std::string header = sourceUrl.empty() ? "" : "SourceURL:" + sourceUrl + "\r\n";
        // Result 1 is expected for refused pictures too: a picture that cannot be had does not
        // make the reading fail.
        EXPECT_EQ(document.Read(header + "<html><body><img src=\"" + src + "\"></body></html>"), 1);
        return document.Printed();
    }
    static std::u16string Utf16(const std::string& text) {
        // Widens each byte to one unit, which is right for ASCII paths only.
        return std::u16string(text.begin(), text.end());
    }

    shelltest::ScratchFolder folder;
    shelltest::ScratchFolder outside;
    shelltest::ScratchFolder temp;
    RecordingDownloader downloader;
    QuietNotices notices;
};

// A plain relative address replaces what follows the last slash of the source, one with a leading
// slash replaces the whole path, and one with two slashes takes over only the scheme. An absolute
// address is passed on as written, capitals included.
TEST_F(HtmlPictureReaderTest, WebAddressesAreResolvedAgainstTheSourceAndDownloaded) {
    struct Case {
        const char* source;
        const char* src;
        const char* address;
    } cases[] = {
        {"", "http://example.org/a.bmp", "http://example.org/a.bmp"},
        {"", "HTTPS://example.org/a.bmp", "HTTPS://example.org/a.bmp"},
        {"http://example.org/dir/page.html", "images/a.bmp", "http://example.org/dir/images/a.bmp"},
        {"http://example.org/dir/page.html", "/a.bmp", "http://example.org/a.bmp"},
        {"https://example.org/dir/page.html", "//cdn.example.org/a.bmp",
         "https://cdn.example.org/a.bmp"},
    };
    // The fixture's counter runs on through the five cases, so the last picture is kept as
    // "s~5.bmp".
    for (const Case& c : cases) {
        downloader.addresses.clear();
        EXPECT_EQ(ReadPicture(c.source, c.src, temp / "s~"), R"("{2}|")") << c.src;
        EXPECT_EQ(downloader.addresses, std::vector<std::string>{c.address}) << c.src;
    }
    // The download is kept among the session's pictures.
    EXPECT_EQ(access((temp / "s~5.bmp").c_str(), F_OK), 0);
}

TEST_F(HtmlPictureReaderTest, OtherAddressesAndFilesOutsideTheSourcesFolderAreRefused) {
    // The slash binds tighter than the plus, so the path is joined first and the scheme is put in
    // front of it.
    const std::string source = "file://" + folder / "doc.html";
    struct Case {
        const char* name;
        std::string source;
        std::string src;
        const char* layout;
    } cases[] = {
        {"a file beside the source", source, "in.bmp", R"("{2}|")"},
        {"a file in a folder beside it", source, "sub/deep.bmp", R"("{2}|")"},
        {"an encoded name", source, "in%2Ebmp", R"("{2}|")"},
        {"an absolute file address inside the folder", source, "file://" + folder / "in.bmp",
         R"("{2}|")"},
        {"relative to an empty source", "", "in.bmp", R"("|")"},
        {"up and out of the folder", source, "../" + outside.Path().substr(5) + "secret.bmp",
         R"("|")"},
        {"an absolute file address elsewhere", source, "file://" + outside / "secret.bmp",
         R"("|")"},
        {"a link that leads out", source, "link.bmp", R"("|")"},
        {"no regular file", source, "fifo.bmp", R"("|")"},
        {"a missing file", source, "none.bmp", R"("|")"},
        {"a file address from a web page", "http://example.org/a.html",
         "file://" + folder / "in.bmp", R"("|")"},
        {"another scheme", source, "data:image/png;base64,AAAA", R"("|")"},
        {"ftp", "", "ftp://example.org/a.png", R"("|")"},
    };
    // The case that climbs out with "../" drops five characters from the outside folder's path,
    // which suits folders directly under /tmp: "/tmp/ab/" becomes "ab/".
    for (const Case& c : cases) {
        EXPECT_EQ(ReadPicture(c.source, c.src, temp / "s~"), c.layout) << c.name;
    }
    // Pictures beside the source come from the disk, and the refused addresses must be dropped
    // before any request is made.
    EXPECT_TRUE(downloader.addresses.empty());
}

// The address would be acceptable by itself, but without a prefix there is nowhere to keep the
// picture, so it is not even asked for.
TEST_F(HtmlPictureReaderTest, WithoutTheSessionsFolderNoPictureIsRead) {
    EXPECT_EQ(ReadPicture("", "http://example.org/a.png", ""), R"("|")");
    EXPECT_TRUE(downloader.addresses.empty());
}

TEST_F(HtmlPictureReaderTest, TexPicturesBecomeFormulas) {
    HtmlDocument document;
    ASSERT_EQ(document.Read("<body>a<img class=\"tex\" src=\"x.png\" alt=\"x^2\">b"
                            "<img class=\"TEX\" alt=\"y\"></body>"),
              1);
    // Only one formula appears: the class is compared exactly, so "TEX" marks an ordinary picture,
    // which has no source and adds nothing. For the first image the alt text is read and "x.png"
    // is ignored.
    EXPECT_EQ(document.Printed(), R"("a{1}b|")");
    // The alt text "x^2" has become an x followed by a power that holds 2.
    EXPECT_EQ(document.Formula(), "S[x,P(S[2])|]");
}

}  // namespace
