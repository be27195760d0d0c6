/*
 * Stores a layout's record and a picture counter right behind it in one stream, so Write and Read
 * must handle the two in the same order.
 */
#include "shell/window/NativeDocumentFile.h"

#include "document/flow/Layout.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace native_document {

bool Write(Editor::Layout& layout, CVFile& file, const SaveHeader& header) {
    RecordWriter writer(file);
    if (!layout.Save(writer, header.versionText, kFormatVersion, &header.pageBlock,
                     header.withLayoutCache)) {
        return false;
    }
    writer.I32(header.pictureCounter);
    return writer.Ok();
}

bool Read(Editor::Layout& layout, CVFile& file, const std::u16string& pictureFolder,
          ReadResult* result) {
    RecordReader reader(file);
    result->pageBlock = Editor::PageSetup{};
    result->headerFlag = 0;
    // The version comes from the record's own header.
    if (!layout.Load(reader, pictureFolder, &result->headerFlag, 0, &result->pageBlock)) {
        return false;
    }
    // A missing counter does not fail the read: Ok() is asked after U32 and sets
    // hasPictureCounter, which a caller must test before using pictureCounter.
    result->pictureCounter = reader.U32();
    result->hasPictureCounter = reader.Ok();
    return true;
}

}  // namespace native_document
