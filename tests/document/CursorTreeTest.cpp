/*
 * Checks CursorTree as a stack of caret records and as a byte stream. Push and PushFlag add at the
 * end and Pop and PopFlag take from there, so records must be asked for in the reverse order of
 * writing. Save and Load carry the same records through a MemoryStream.
 */
#include <gtest/gtest.h>

#include "document/flow/CursorTree.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace {

using Editor::CursorTree;

TEST(CursorTreeTest, PopTakesTheLastRecordAndChecksItsKind) {
    CursorTree tree;
    tree.Push(3, 4, 0);
    tree.Push(5, -1, 'F');
    int caret = 0, selection = 0;
    EXPECT_FALSE(tree.Pop(&caret, &selection, 'S'));  // wrong kind: taken anyway
    EXPECT_EQ(tree.Records().size(), 1u);
    EXPECT_TRUE(tree.Pop(&caret, &selection, 0));
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(selection, 4);
    EXPECT_FALSE(tree.Pop(&caret, &selection, 0));  // empty

    tree.Push(7, -1, 'S');
    selection = 9;
    EXPECT_TRUE(tree.Pop(&caret, &selection, 'S'));
    EXPECT_EQ(selection, 9);  // -1 leaves the output alone

    bool present = true;
    tree.PushFlag(false);
    EXPECT_TRUE(tree.PopFlag(&present));
    EXPECT_FALSE(present);
    EXPECT_FALSE(tree.PopFlag(&present));
}

TEST(CursorTreeTest, ByteFormRoundTrips) {
    CursorTree tree;
    tree.Push(1, 2, 's');
    tree.Push(-1, -1, '1');
    MemoryStream stream;
    RecordWriter writer(stream);
    ASSERT_TRUE(tree.Save(writer));
    // Two records of nine bytes each, then one byte that closes the list: 19 in all.
    EXPECT_EQ(stream.Length(), 2 * 9 + 1);

    stream.SeekTo(0);
    RecordReader reader(stream);
    CursorTree read;
    read.Push(0, 0, 0);  // emptied by the read
    ASSERT_TRUE(read.Load(reader));
    EXPECT_EQ(read.Records(), tree.Records());
}

TEST(CursorTreeTest, AStreamEndingBeforeTheCloseFails) {
    CursorTree tree;
    tree.Push(1, 2, 's');
    MemoryStream full;
    RecordWriter writer(full);
    tree.Save(writer);
    // One record makes a stream of 10 bytes, so the cuts run from 0 to 9. The cut at 9 holds the
    // whole record and lacks just the closing byte; it must still fail and leave the tree empty.
    for (int64_t length = 0; length < full.Length(); ++length) {
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        full.SeekTo(0);
        full.Read(bytes.data(), length);
        MemoryStream cut(std::move(bytes));
        RecordReader reader(cut);
        CursorTree read;
        EXPECT_FALSE(read.Load(reader)) << length;
        EXPECT_TRUE(read.IsEmpty());
    }
}

}  // namespace
