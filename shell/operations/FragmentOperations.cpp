/*
 * Holds the content that edit records keep, either as a live layout or, for a paste, as serialized
 * bytes parsed on first request. The two forms exclude each other: setting a layout clears the
 * bytes, and keeping bytes drops the layout.
 */
#include "shell/operations/FragmentOperations.h"

#include <utility>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "platform/MemoryStream.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

FragmentOperation::FragmentOperation() = default;
FragmentOperation::~FragmentOperation() = default;

void FragmentOperation::SetFragment(std::unique_ptr<Editor::Layout> fragment) {
    fragment_ = std::move(fragment);
}

PasteOperation::PasteOperation() = default;
PasteOperation::~PasteOperation() = default;

bool PasteOperation::KeepFragmentRecord(Editor::Layout& fragment, int formatVersion,
                                        ReplayContext context) {
    MemoryStream record;
    RecordWriter writer(record);
    // Leaves before any member changes, so a fragment set earlier survives a failed save.
    if (!fragment.Save(writer, u"", formatVersion, nullptr, 0) || !writer.Ok()) return false;
    FragmentOperation::SetFragment(nullptr);
    readBack_.reset();
    fragmentRecord_ = record.TakeData();
    recordVersion_ = formatVersion;
    recordContext_ = std::move(context);
    return true;
}

Editor::Layout* PasteOperation::GetFragment() const {
    if (Editor::Layout* fragment = FragmentOperation::GetFragment()) return fragment;
    // A failed read leaves readBack_ null, so the next call tries again. The pointer returned
    // stays owned by the record and dies with the next SetFragment or KeepFragmentRecord.
    if (!readBack_ && !fragmentRecord_.empty()) {
        MemoryStream stream(fragmentRecord_.data(), fragmentRecord_.size());
        RecordReader reader(stream);
        readBack_ = ReadFragment(reader, recordVersion_, recordContext_);
    }
    return readBack_.get();
}

void PasteOperation::SetFragment(std::unique_ptr<Editor::Layout> fragment) {
    fragmentRecord_.clear();
    readBack_.reset();
    FragmentOperation::SetFragment(std::move(fragment));
}

SavingFragmentOperation::SavingFragmentOperation() = default;
SavingFragmentOperation::~SavingFragmentOperation() = default;
