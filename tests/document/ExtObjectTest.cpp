/*
 * Exercises the base class ExtObject through ProbeObject: its hit rectangle, the copying of its
 * fields, its stored record and the freeing of its chain. Each object owns the next through a
 * unique_ptr, and this ownership is what the copy and chain tests turn on.
 */
#include <gtest/gtest.h>

#include "document/flow/ExtObject.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/ProbeObject.h"

namespace {

using documenttest::ProbeObject;

TEST(ExtObjectTest, HitRectangleGrowsByTheMarginLessTheInset) {
    struct Inset : ProbeObject {
        Inset(int inset, int margin) : inset_(inset), margin_(margin) {}
        int GetHitInsetY() const override { return inset_; }
        int GetHitMarginY() const override { return margin_; }
        int inset_, margin_;
    };
    // grow is the margin less the inset, applied above and below the 20 pixels of height: inset 0
    // and margin 6 give 44 to 76 instead of 50 to 70, while 3 and 2 shrink it to 51 to 69. The
    // sides stay at 100 and 120.
    const struct {
        int inset, margin, grow;
    } cases[] = {{3, 2, -1}, {0, 6, 6}, {10, 2, -8}, {2, 2, 0}};
    for (const auto& c : cases) {
        Inset object(c.inset, c.margin);  // 20 wide, 15 + 5 high
        RECT r;
        object.GetHitRectAt(nullptr, 100, 50, &r);
        EXPECT_EQ(r, (RECT{100, 50 - c.grow, 120, 70 + c.grow})) << c.inset << "/" << c.margin;
    }
}

TEST(ExtObjectTest, CopyBaseFromNeverCopiesTheLink) {
    ProbeObject first, second;
    first.SetDistanceToNext(4);
    first.SetSelected(1);
    first.SetNext(std::make_unique<ProbeObject>());
    second.CopyBaseFrom(first);
    EXPECT_EQ(second.GetDistanceToNext(), 4);
    EXPECT_EQ(second.IsSelected(), 1);
    EXPECT_EQ(second.GetWidth(), 20);
    EXPECT_EQ(second.GetNext(), nullptr);
    auto clone = first.Clone(nullptr);
    EXPECT_EQ(clone->GetNext(), nullptr);
}

TEST(ExtObjectTest, BaseRecordIsTheDistanceAndAShortOneFails) {
    ProbeObject object;
    object.SetDistanceToNext(0x01020304);
    MemoryStream stream;
    RecordWriter writer(stream);
    ASSERT_EQ(object.Save(writer, 14, 0), 1);
    EXPECT_EQ(stream.Length(), 4);

    stream.SeekTo(0);
    RecordReader reader(stream);
    ProbeObject read;
    ASSERT_EQ(read.Load(reader, u"", 14, 0), 1);
    EXPECT_EQ(read.GetDistanceToNext(), 0x01020304);
    EXPECT_EQ(stream.Tell(), 4);

    for (int length = 0; length < 4; ++length) {
        MemoryStream shortStream;
        // Three characters and the literal's closing zero make four bytes, so lengths up to 3 stay
        // within it.
        shortStream.Write("\x01\x02\x03", length);
        shortStream.SeekTo(0);
        RecordReader shortReader(shortStream);
        ProbeObject failed;
        // The 7 set here must survive: a failed load leaves the distance as it was.
        failed.SetDistanceToNext(7);
        EXPECT_EQ(failed.Load(shortReader, u"", 14, 0), 0) << length;
        EXPECT_EQ(failed.GetDistanceToNext(), 7);
    }
}

TEST(ExtObjectTest, ALongChainIsFreedWithoutRecursion) {
    auto head = std::make_unique<ProbeObject>();
    Editor::ExtObject* tail = head.get();
    for (int i = 0; i < 500000; ++i) {
        tail->SetNext(std::make_unique<ProbeObject>());
        // tail is a plain pointer to the last object; head alone keeps the whole chain alive.
        tail = tail->GetNext();
    }
    head.reset();  // would overflow the stack if each object freed the next recursively
    SUCCEED();
}

}  // namespace
