// A picture object's record: the fields at every version, the picture's bytes stored as they
// came, fresh picture numbers, hostile records.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "PictureTestSupport.h"
#include "pictures/ImageObject.h"
#include "pictures/PicturePayload.h"
#include "pictures/codecs/ImageFormat.h"
#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ImageObjectKit.h"
#include "support/ScratchFolder.h"
#include "support/StartupFakes.h"

using Editor::ImageObject;
using picturetest::U16;

namespace {

// Eight different values, so that a shifted or reordered field shows.
const std::array<uint8_t, 8> kReserved = {1, 2, 3, 4, 5, 6, 7, 8};

// Builds a record by hand: base part, optional metrics and scales, name, letter, payload.
struct HandRecord {
    int version = 14;
    int withMetrics = 0;
    std::string baseName = "17";
    uint8_t letter = 'P';
    double xScale = 1.0;
    double yScale = 1.0;
    std::vector<uint8_t> payload;  // as stored, its count included

    // Writes the fields in the order the loader expects, leaving out those that the version or
    // withMetrics rules out. The same version and withMetrics must be given to LoadedObject, since
    // the record does not say which fields it holds.
    std::vector<uint8_t> Bytes() const {
        MemoryStream stream;
        RecordWriter writer(stream);
        // The distance to the next object comes first and is there at every version.
        writer.U32(0);
        if (withMetrics) {
            // Three equal metrics followed by the reserved bytes; the two groups are present or
            // absent together.
            for (int i = 0; i < 3; ++i) writer.U32(40);
            writer.WriteBytes(kReserved.data(), 8);
        }
        if (version >= 11) {
            writer.F64(xScale);
            writer.F64(yScale);
        }
        writer.WriteBytes(baseName.data(), static_cast<int64_t>(baseName.size()));
        writer.U8(0);
        if (version >= 5) writer.U8(letter);
        writer.WriteBytes(payload.data(), static_cast<int64_t>(payload.size()));
        return stream.TakeData();
    }
};

// Stores a 32-bit count and then the whole file, the form used for payloads other than BMP. A BMP
// payload has a second number after its count and lacks the file header.
std::vector<uint8_t> FilePayload(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> payload(4);
    le::Put32(payload.data(), static_cast<uint32_t>(file.size()));
    payload.insert(payload.end(), file.begin(), file.end());
    return payload;
}

// The letter comes in at version 5 and the scales at version 11, so the versions on both sides of
// each gate are tried. Fields that a version lacks read back as defaults: PNG for the format and
// 1.0 for the scales.
TEST(ImageObjectRecord, EveryVersionGateReadsBackWhatWasWritten) {
    struct Case {
        int version;
        bool hasLetter;
        bool hasScales;
    };
    const Case cases[] = {
        {4, false, false}, {5, true, false}, {10, true, false}, {11, true, true}, {14, true, true},
    };
    const auto jpeg = picturetest::ObjectFromFixture("jpeg-rgb.jpg");
    ASSERT_NE(jpeg, nullptr);
    jpeg->SetScales(0.5, 0.25, kReserved);
    // Measuring gives the object a real width, so that the stored metrics differ from the 0
    // expected without them.
    jpeg->Recalc(nullptr, 2000, 2000);
    for (const Case& c : cases) {
        for (int withMetrics : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "version " << c.version << " metrics " << withMetrics);
            const std::vector<uint8_t> record =
                picturetest::SavedRecord(*jpeg, c.version, withMetrics);
            ASSERT_FALSE(record.empty());
            const auto loaded = picturetest::LoadedObject(record, u"", c.version, withMetrics);
            ASSERT_NE(loaded, nullptr);
            // Without a letter the payload is PNG, and that is what was written.
            EXPECT_EQ(loaded->GetFormat(), c.hasLetter ? kImageJpeg : kImagePng);
            EXPECT_EQ(loaded->GetXScale(), c.hasScales ? 0.5 : 1.0);
            EXPECT_EQ(loaded->GetYScale(), c.hasScales ? 0.25 : 1.0);
            EXPECT_EQ(loaded->GetReserved(), withMetrics ? kReserved : (std::array<uint8_t, 8>{}));
            EXPECT_EQ(loaded->GetWidth(), withMetrics ? jpeg->GetWidth() : 0);
            // Stored metrics are only provisional: a loaded object asks to be measured even when
            // it has them.
            EXPECT_EQ(loaded->NeedsMeasuring(), 1);
            ASSERT_NE(loaded->GetPicture(), nullptr);
            EXPECT_EQ(loaded->GetPicture()->Width(), jpeg->GetPicture()->Width());
            if (c.hasLetter) {
                // The picture file's bytes, not a new encoding of them.
                EXPECT_EQ(*loaded->GetPictureBytes(), *jpeg->GetPictureBytes());
            }
        }
    }
}

TEST(ImageObjectRecord, SaveThenLoadGivesTheSameBytesForEveryFormat) {
    for (const char* fixture : {"bmp-info-8.bmp", "bmp-v5-24.bmp", "gif-im-noise.gif",
                                "jpeg-progressive.jpg", "png-rgba-8.png"}) {
        SCOPED_TRACE(fixture);
        const auto object = picturetest::ObjectFromFixture(fixture);
        ASSERT_NE(object, nullptr);
        const std::vector<uint8_t> first = picturetest::SavedRecord(*object, 14, 1);
        const auto loaded = picturetest::LoadedObject(first, u"", 14, 1);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(*loaded->GetPictureBytes(), picturetest::ReadFixture(fixture));
        // The loaded object is saved without a Recalc, so its metrics and reserved bytes must also
        // pass through unchanged for the records to match.
        EXPECT_EQ(picturetest::SavedRecord(*loaded, 14, 1), first);
        // A copy stores the same bytes too.
        const auto copy = loaded->Clone(nullptr);
        EXPECT_EQ(picturetest::SavedRecord(static_cast<ImageObject&>(*copy), 14, 1), first);
    }
}

TEST(ImageObjectRecord, FieldsAreLaidOutByteForByte) {
    const auto object = picturetest::ObjectFromFixture("jpeg-grey.jpg");
    ASSERT_NE(object, nullptr);
    // This object receives only a format and a bitmap, no file bytes, so saving it has to encode a
    // JPEG. Its length is unknown beforehand and is read from the record.
    ImageObject named(u"", u"17");
    named.SetFormat(object->GetFormat());
    named.CopyBitmapFrom(*object->GetPicture());
    // The distance takes 4 bytes and the scales 16, so the name starts at 20, the letter is at 23,
    // the count at 24 and the picture at 28.
    const std::vector<uint8_t> record = picturetest::SavedRecord(named, 14, 0);
    // Distance, two scales, "17", 0, 'J', u32 n, the JPEG file.
    ASSERT_GT(record.size(), 4u + 16 + 3 + 1 + 4);
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 20, record.begin() + 24),
              (std::vector<uint8_t>{0x31, 0x37, 0x00, 'J'}));
    const uint32_t n = le::Get32(&record[24]);
    EXPECT_EQ(record.size(), 28u + n);
    // A JPEG file starts with the marker bytes FF D8.
    EXPECT_EQ(record[28], 0xFF);
    EXPECT_EQ(record[29], 0xD8);

    // BMP: n, then the offset of the rows from the packed bitmap's start.
    const auto bmp = picturetest::ObjectFromFixture("bmp-info-8.bmp");
    const std::vector<uint8_t> bmpRecord = picturetest::SavedRecord(*bmp, 14, 0);
    const std::vector<uint8_t> file = picturetest::ReadFixture("bmp-info-8.bmp");
    const size_t at = 4 + 16 + 1 + 1;  // empty name
    EXPECT_EQ(bmpRecord[at - 1], 'B');
    // The 14-byte BMP file header is not stored. The count covers the rest of the file but not the
    // offset field that follows it, and the offset at byte 10 of the file shrinks by the same 14.
    EXPECT_EQ(le::Get32(&bmpRecord[at]), file.size() - 14);
    EXPECT_EQ(le::Get32(&bmpRecord[at + 4]), le::Get32(&file[10]) - 14);
}

TEST(ImageObjectRecord, LetterChoosesThePayloadAndAnUnknownLetterMeansPng) {
    const std::vector<uint8_t> png = picturetest::ReadFixture("png-rgb-8.png");
    struct Case {
        uint8_t letter;
        int format;
    };
    for (const Case& c : {Case{'X', kImagePng}, Case{' ', kImagePng}, Case{'P', kImagePng}}) {
        HandRecord hand;
        hand.letter = c.letter;
        hand.payload = FilePayload(png);
        const auto loaded = picturetest::LoadedObject(hand.Bytes(), u"", 14, 0);
        ASSERT_NE(loaded, nullptr) << c.letter;
        EXPECT_EQ(loaded->GetFormat(), c.format);
    }
    // A format outside the four is stored with a space and a PNG payload.
    const auto object = picturetest::ObjectFromFixture("png-rgb-8.png");
    // Changing the format leaves the picture's bytes as they are, so the PNG payload is still the
    // fixture, byte for byte.
    object->SetFormat(kImageTiff);
    const std::vector<uint8_t> record = picturetest::SavedRecord(*object, 14, 0);
    EXPECT_EQ(record[4 + 16 + 1], ' ');
    // With an empty name the letter is the last of 22 bytes; the 4-byte count follows, so the
    // payload starts at 26.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 26, record.end()), png);
}

TEST(ImageObjectRecord, BmpPayloadMayHoldMoreThanItsRows) {
    std::vector<uint8_t> file = picturetest::ReadFixture("bmp-info-24.bmp");
    HandRecord hand;
    hand.letter = 'B';
    hand.payload.resize(8);
    // The count promises five bytes more than the bitmap has, and five zeros are appended to
    // match. The loader must accept the surplus and still find the rows by the offset.
    le::Put32(&hand.payload[0], static_cast<uint32_t>(file.size() - 14 + 5));
    le::Put32(&hand.payload[4], le::Get32(&file[10]) - 14);
    hand.payload.insert(hand.payload.end(), file.begin() + 14, file.end());
    hand.payload.insert(hand.payload.end(), 5, 0);
    const auto loaded = picturetest::LoadedObject(hand.Bytes(), u"", 14, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetFormat(), kImageBmp);
    EXPECT_EQ(loaded->GetPicture()->Width(),
              picturetest::ObjectFromFixture("bmp-info-24.bmp")->GetPicture()->Width());
}

// Writes a bitmap without any file behind it and reads it back. A row of 6 pixels takes 18 bytes
// and is padded to 20, so the count is 40 + 80 = 120 and the rows start right after the 40-byte
// header.
TEST(ImageObjectRecord, BitmapWrittenAsDibReadsBackAsTheSamePicture) {
    const Bitmap bitmap = picturetest::QuadrantBitmap(6, 4);
    MemoryStream stream;
    RecordWriter writer(stream);
    ASSERT_TRUE(Editor::WriteBitmapAsDib(writer, bitmap));
    const std::vector<uint8_t> payload = stream.TakeData();
    // A 24-bit bitmap: no palette, rows of 20 bytes.
    EXPECT_EQ(le::Get32(&payload[0]), 40u + 4 * 20);
    EXPECT_EQ(le::Get32(&payload[4]), 40u);
    MemoryStream back(payload);
    RecordReader reader(back);
    ImageObject object(u"", u"");
    ASSERT_TRUE(object.ReadDibRecord(reader, u""));
    // The four corners have different colours, so rows in the wrong order or swapped colour
    // channels would show.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {5, 3}}) {
        EXPECT_EQ(object.GetPicture()->GetPixel(x, y), bitmap.GetPixel(x, y));
    }
}

TEST(ImageObjectRecord, PictureReadBackTakesAFreshNumberOfThisSession) {
    shelltest::ScratchFolder scratch;
    std::filesystem::create_directory(scratch / "session");
    const std::u16string prefix = U16(scratch / "session/s~");
    // Numbers are handed out from 40 on, one for each loaded picture, which gives the four file
    // names expected below.
    picturetest::PictureNumberCounter numbers(40);
    const std::vector<uint8_t> png = picturetest::ReadFixture("png-palette-8.png");
    // The stored name must not become part of a path: the second would climb out of the session
    // folder and the third is absolute. Each is replaced by a fresh number, even the harmless
    // "17".
    for (const std::string stored : {"17", "../../evil", "/etc/passwd", "0"}) {
        SCOPED_TRACE(stored);
        HandRecord hand;
        hand.baseName = stored;
        hand.payload = FilePayload(png);
        const auto loaded = picturetest::LoadedObject(hand.Bytes(), prefix, 14, 0);
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(loaded->GetBaseName(), U16(stored));
        EXPECT_EQ(loaded->GetFolder(), prefix);
        // The backing file is written once, with the payload's bytes.
        EXPECT_EQ(shelltest::ReadBytes(picturetest::Utf8(loaded->GetBackingPath())), png);
    }
    EXPECT_EQ(shelltest::Listing(scratch / "session"),
              (std::vector<std::string>{"s~40.png", "s~41.png", "s~42.png", "s~43.png"}));
    // The parent folder must still hold nothing but the session folder, so no stored name led to a
    // file there.
    EXPECT_EQ(shelltest::Listing(scratch.Path()), std::vector<std::string>{"session"});
}

// No PictureNumberCounter is set up here. Without a number there is no base name and so no backing
// file, although a folder prefix is given; the picture still loads.
TEST(ImageObjectRecord, WithoutNumbersThePictureLivesInMemoryAlone) {
    shelltest::ScratchFolder scratch;
    HandRecord hand;
    hand.payload = FilePayload(picturetest::ReadFixture("png-rgb-8.png"));
    const auto loaded = picturetest::LoadedObject(hand.Bytes(), U16(scratch / "s~"), 14, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetBaseName(), u"");
    EXPECT_TRUE(shelltest::Listing(scratch.Path()).empty());
}

TEST(ImageObjectRecord, EveryCutOfAValidRecordFailsCleanly) {
    const auto object = picturetest::ObjectFromFixture("gif-netpbm-2.gif");
    ASSERT_NE(object, nullptr);
    for (int withMetrics : {0, 1}) {
        const std::vector<uint8_t> record = picturetest::SavedRecord(*object, 14, withMetrics);
        // The cuts run from an empty record to one that lacks its last byte, so every field and
        // the payload's count must be checked against what is left. The full record is loaded
        // afterwards to show that only the cut made the others fail.
        for (size_t cut = 0; cut < record.size(); ++cut) {
            const std::vector<uint8_t> prefix(record.begin(), record.begin() + cut);
            EXPECT_EQ(picturetest::LoadedObject(prefix, u"", 14, withMetrics), nullptr) << cut;
        }
        EXPECT_NE(picturetest::LoadedObject(record, u"", 14, withMetrics), nullptr);
    }
}

TEST(ImageObjectRecord, HostileRecordsAreRefused) {
    const std::vector<uint8_t> bmpFile = picturetest::ReadFixture("bmp-info-24.bmp");
    // Builds a BMP payload with real rows and three fields under the caller's control. The header
    // size is written at byte 8, the start of the bitmap header after the count and the offset,
    // and must be set after the insert.
    const auto bmpPayload = [&](uint32_t n, uint32_t offset, uint32_t headerSize) {
        std::vector<uint8_t> payload(8);
        le::Put32(&payload[0], n);
        le::Put32(&payload[4], offset);
        payload.insert(payload.end(), bmpFile.begin() + 14, bmpFile.end());
        le::Put32(&payload[8], headerSize);
        return payload;
    };
    const uint32_t dibSize = static_cast<uint32_t>(bmpFile.size() - 14);
    const uint32_t offset = le::Get32(&bmpFile[10]) - 14;
    struct Case {
        const char* name;
        HandRecord record;
    };
    std::vector<Case> cases;
    // Each case starts from a valid PNG record and applies one change, so that the refusal can be
    // put down to that change.
    const auto add = [&](const char* name, auto change) {
        HandRecord hand;
        hand.payload = FilePayload(picturetest::ReadFixture("png-rgb-8.png"));
        change(hand);
        cases.push_back({name, hand});
    };
    add("huge n", [](HandRecord& r) { le::Put32(&r.payload[0], 0xFFFFFFF0u); });
    // The payload is the file plus a 4-byte count, so its size less 3 is one more than the bytes
    // that follow the count.
    add("n one beyond the end", [](HandRecord& r) {
        le::Put32(&r.payload[0], static_cast<uint32_t>(r.payload.size() - 3));
    });
    add("payload that is no picture",
        [](HandRecord& r) { std::fill(r.payload.begin() + 4, r.payload.end(), 0); });
    // The bytes are still a valid PNG. The letter decides which decoder runs, and the content does
    // not override it.
    add("payload of another format", [](HandRecord& r) { r.letter = 'J'; });
    // Bytes() still writes the closing zero, after 300 characters, so the record is refused for
    // the length of the name.
    add("name without end", [](HandRecord& r) { r.baseName = std::string(300, '7'); });
    add("bmp offset beyond n", [&](HandRecord& r) {
        r.letter = 'B';
        r.payload = bmpPayload(dibSize, dibSize + 1, 40);
    });
    // A header that reaches 4 bytes past the start of the rows would overlap them.
    add("bmp header beyond the offset", [&](HandRecord& r) {
        r.letter = 'B';
        r.payload = bmpPayload(dibSize, offset, offset + 4);
    });
    add("bmp header size zero", [&](HandRecord& r) {
        r.letter = 'B';
        r.payload = bmpPayload(dibSize, offset, 0);
    });
    add("bmp huge n", [&](HandRecord& r) {
        r.letter = 'B';
        r.payload = bmpPayload(0x7FFFFFFFu, offset, 40);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading a bad record returns null without telling the user anything, so the list must
        // stay empty.
        shelltest::RecordedNotices notices;
        EXPECT_EQ(picturetest::LoadedObject(c.record.Bytes(), u"", 14, 0), nullptr);
        EXPECT_TRUE(notices.notices.empty());
    }
}

TEST(ImageObjectRecord, StoredScalesThatNoMeasureGivesAreReset) {
    HandRecord hand;
    hand.payload = FilePayload(picturetest::ReadFixture("png-rgb-8.png"));
    // A NaN compares false with everything, so a plain test for scales of zero or less would let
    // it through. Only the bad axis is reset; the 0.5 of the other one is kept.
    for (const double bad : {std::nan(""), -2.0, 0.0, std::numeric_limits<double>::infinity()}) {
        hand.xScale = bad;
        hand.yScale = 0.5;
        const auto loaded = picturetest::LoadedObject(hand.Bytes(), u"", 14, 0);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetXScale(), 1.0);
        EXPECT_EQ(loaded->GetYScale(), 0.5);
        // Measuring in a small room shows that the reset scale works in the fitting: the width
        // stays within 30, margins included.
        loaded->Recalc(nullptr, 30, 30);
        EXPECT_LE(loaded->GetWidth(), 30);
    }
}

}  // namespace
