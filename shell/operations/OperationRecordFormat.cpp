#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/ExtObjectFactory.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"
#include "shell/operations/JournalFields.h"
#include "shell/operations/ReplayContext.h"

// The journal record of every kind: head, own fields, base part. The own fields are the
// record classes' (OperationOwnFields.cpp); the frame and the base part are written here.

namespace {

constexpr std::string_view kObjectField = "ExtObj";
constexpr std::string_view kBeforeField = "CursorTreeBefore";
constexpr std::string_view kAfterField = "CursorTreeAfter";
// Objects are journalled without their laid-out sizes: a replayed object is measured again.
constexpr int kObjectWithMetrics = 0;

// Group marks and the undo and redo requests: the head and CR LF, no base part.
bool IsBareKind(int kind) {
    return kind == kNoOperation || kind == kUndoMarkOperation || kind == kRedoMarkOperation;
}

}  // namespace

bool EditorOperation::Write(CVFile& file, int formatVersion) const {
    MemoryStream record;
    RecordWriter writer(record);
    journal::WriteHead(writer, GetName());
    if (IsBareKind(GetKind())) {
        journal::WriteLineEnd(writer);
    } else {
        WriteOwnFields(writer, formatVersion);
        WriteBasePart(writer, formatVersion);
    }
    if (!writer.Ok()) return false;
    const std::vector<uint8_t>& bytes = record.Data();
    const auto size = static_cast<int64_t>(bytes.size());
    return file.Write(bytes.data(), size) == size;
}

bool EditorOperation::Read(CVFile& file, int formatVersion, const ReplayContext& context) {
    RecordReader reader(file);
    if (IsBareKind(GetKind())) return journal::ReadLineEnd(reader);
    if (!ReadOwnFields(reader, formatVersion, context) || !reader.Ok()) return false;
    return ReadBasePart(reader, formatVersion, context);
}

void EditorOperation::WriteBasePart(RecordWriter& writer, int formatVersion) const {
    if (object_) {
        const int type = object_->GetType();
        if (type < Editor::kFirstExtObjectType || type > Editor::kLastExtObjectType) writer.Fail();
        journal::WriteFieldName(writer, kObjectField);
        writer.U32(static_cast<uint32_t>(type));
        if (!object_->Save(writer, formatVersion, kObjectWithMetrics)) writer.Fail();
        journal::WriteLineEnd(writer);
    }
    journal::WriteFieldName(writer, kBeforeField);
    if (!before_.Save(writer)) writer.Fail();
    journal::WriteLineEnd(writer);
    journal::WriteFieldName(writer, kAfterField);
    if (!after_.Save(writer)) writer.Fail();
    journal::WriteLineEnd(writer);
    journal::WriteListEnd(writer);
}

bool EditorOperation::ReadBasePart(RecordReader& reader, int formatVersion,
                                   const ReplayContext& context) {
    // The caret snapshots are always there, so the part opens with a field.
    uint8_t mark = reader.U8();
    if (!reader.Ok() || mark != '!') return false;
    while (mark == '!') {
        if (!ReadBaseField(reader, formatVersion, context)) return false;
        if (!journal::ReadLineEnd(reader)) return false;
        mark = reader.U8();
        if (!reader.Ok()) return false;
    }
    return journal::ReadLineEnd(reader);
}

bool EditorOperation::ReadBaseField(RecordReader& reader, int formatVersion,
                                    const ReplayContext& context) {
    std::string name;
    if (!journal::ReadFieldName(reader, &name)) return false;
    if (name == kBeforeField) return before_.Load(reader);
    if (name == kAfterField) return after_.Load(reader);
    if (name != kObjectField) return false;
    const uint32_t type = reader.U32();
    if (!reader.Ok() || type < static_cast<uint32_t>(Editor::kFirstExtObjectType) ||
        type > static_cast<uint32_t>(Editor::kLastExtObjectType)) {
        return false;
    }
    Editor::ExtObjectContext objectContext;
    objectContext.notation = &context.notation;
    object_ = Editor::ExtObjectFactory::Instance().Create(static_cast<int>(type), objectContext);
    if (!object_) return false;
    // Pictures unpack under this session's prefix, never into the working folder.
    return object_->Load(reader, context.tempPrefix, formatVersion, kObjectWithMetrics) != 0 &&
           reader.Ok();
}
