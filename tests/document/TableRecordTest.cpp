#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Table.h"
#include "document/layout/LayoutInvariants.h"
#include "platform/LogFont.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "support/DocumentPrinter.h"
#include "support/LayoutRecordBytes.h"

// The table record at the versions that differ in how the alignment is stored: the bytes
// framed by hand around the cells' own layout records, and read back.

namespace {

using documenttest::PrintLayout;
using documenttest::PutBytes;
using documenttest::PutU32;
using documenttest::PutU8;
using Editor::Layout;
using Editor::Table;

const LOGFONTW kFont = MakeLogFont(u"Times New Roman", -16);

template <class Save>
std::vector<uint8_t> Bytes(Save save) {
    MemoryStream stream;
    RecordWriter writer(stream);
    EXPECT_EQ(save(writer), 1);
    return stream.TakeData();
}

struct TableCase {
    int version;
    int alignment;
    // The stored alignment: a byte below version 3 (1 only for centred), a word from 3 on.
    std::vector<uint8_t> alignmentBytes;
};

TEST(TableRecordTest, GoldenFramingAtVersionsTwoAndThree) {
    const TableCase cases[] = {
        {2, 1, {1}},
        {2, 2, {0}},
        {3, 1, {1, 0, 0, 0}},
        {3, 2, {2, 0, 0, 0}},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + " alignment " +
                     std::to_string(c.alignment));
        Layout root(nullptr, nullptr, 0, 0);
        root.Reset(&kFont, 0, &kFont, 0);
        Table table(&root, nullptr, 0, 0, 0);
        table.BuildGrid(2, 1);
        const char* texts[] = {"ab", "c"};
        const int widths[] = {1500, 2600};
        for (int i = 0; i < 2; ++i) {
            Layout* cell = table.GetCellAt(i);
            cell->Reset(&kFont, 0, &kFont, 0);
            documenttest::FillLayout(*cell, std::string("\"") + texts[i] + "\"");
            cell->SetWidth(widths[i], 1);
        }
        table.SetDefaultAlignment(c.alignment);

        std::vector<uint8_t> expected;
        PutU8(expected, 'T');
        PutU32(expected, Table::kDefaultGridColor);
        PutU32(expected, 2);
        PutU32(expected, 1);
        for (int i = 0; i < 2; ++i) {
            PutBytes(expected, Bytes([&](RecordWriter& w) {
                         return table.GetCellAt(i)->Save(w, u"", c.version, nullptr, 0);
                     }));
        }
        PutU32(expected, 1500);
        PutU32(expected, 2600);
        PutBytes(expected, c.alignmentBytes);
        PutU8(expected, 1);  // made without fitting: nothing left to fit
        const std::vector<uint8_t> saved =
            Bytes([&](RecordWriter& w) { return table.Save(w, c.version, nullptr, 0); });
        EXPECT_EQ(saved, expected);

        // Read back after the tag, as the layout reader hands it over.
        Table loaded(&root, nullptr, 0, 0, 0);
        MemoryStream stream(std::vector<uint8_t>(saved.begin() + 1, saved.end()));
        RecordReader reader(stream);
        ASSERT_EQ(loaded.Load(reader, u"", nullptr, c.version, nullptr), 1);
        EXPECT_EQ(reader.Remaining(), 0);
        EXPECT_EQ(loaded.GetColumnCount(), 2);
        EXPECT_EQ(loaded.GetRowCount(), 1);
        EXPECT_EQ(loaded.GetCellAt(0)->GetWidth(), 1500);
        EXPECT_EQ(loaded.GetCellAt(1)->GetWidth(), 2600);
        EXPECT_EQ(loaded.GetRowHeights().size(), 1u);
        // Below version 3 only "centred or not" survives.
        EXPECT_EQ(loaded.GetAlignment(), c.version < 3 && c.alignment != 1 ? 0 : c.alignment);
        EXPECT_EQ(loaded.IsAutoFitDone(), 1);
        EXPECT_EQ(PrintLayout(*loaded.GetCellAt(0)), PrintLayout(*table.GetCellAt(0)));
        EXPECT_EQ(PrintLayout(*loaded.GetCellAt(1)), PrintLayout(*table.GetCellAt(1)));
    }
}

}  // namespace
