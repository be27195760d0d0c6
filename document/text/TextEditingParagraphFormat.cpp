#include <algorithm>

#include "document/flow/EditorOperation.h"
#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedExtObject.h"
#include "document/record/RecordLimits.h"

// Paragraph formats: alignment, line spacing and the two offsets of the paragraphs a selection
// touches. The paragraphs are found from the symbols, so that a format set right after an edit,
// before any relayout, reaches the right ones; the laid-out lines only say what to lay out again.

namespace Editor {

namespace {

void CopyOut(const Text::TParagraphInfo& info, int* alignment, float* lineSpacing, int* leftOffset,
             int* rightOffset) {
    if (alignment) *alignment = info.alignment;
    if (lineSpacing) *lineSpacing = info.lineSpacing;
    if (leftOffset) *leftOffset = info.leftOffset;
    if (rightOffset) *rightOffset = info.rightOffset;
}

}  // namespace

void Text::SetDefaultAlignment(int alignment) {
    defaultAlignment_ = alignment;
    for (TParagraphInfo& info : paragraphs_) info.alignment = alignment;
    ClearDirtyRanges();
}

int Text::GetDefaultAlignment() const {
    return defaultAlignment_;
}

void Text::SelectedParagraphs(int* first, int* last) const {
    const int records = GetParagraphCount();
    *first = std::min(ParagraphIndexAt(std::min(caret_, anchor_)), records - 1);
    *last = std::min(ParagraphIndexAt(std::max(caret_, anchor_)), records - 1);
}

void Text::MarkSelectedLinesDirty() {
    const int lines = GetLineCount();
    if (lines > 0) {
        int first = LineOfPosition(std::min(caret_, anchor_));
        int last = LineOfPosition(std::max(caret_, anchor_));
        if (first < 0) first = 0;
        if (last < 0) last = lines - 1;
        AddDirtyRange(first, std::max(first, last), 0);
    }
    Invalidate(0);
}

void Text::SetSelectionAlignment(int alignment) {
    if (paragraphs_.empty()) {
        resyncParagraphs_ = 1;
        NotePassesDue(kLayoutDue);
        return;
    }
    int first = 0, last = 0;
    SelectedParagraphs(&first, &last);
    for (int i = first; i <= last; ++i) paragraphs_[static_cast<size_t>(i)].alignment = alignment;
    MarkSelectedLinesDirty();
}

void Text::SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset,
                              EditorOperation* op) {
    if (ScribedExtObject* captioned = caret_ == anchor_ ? AsScribed(activeObject_) : nullptr) {
        // The caption's paragraphs change: the record keeps the object as it was, for undo.
        if (op) op->SetObject(captioned, 1);
        captioned->SetParagraphFormat(lineSpacing, leftOffset, rightOffset);
        MarkSelectedLinesDirty();
        return;
    }
    if (paragraphs_.empty()) {
        resyncParagraphs_ = 1;
        NotePassesDue(kLayoutDue);
        return;
    }
    // Values a record could not hold are never taken in.
    const int half = std::clamp(GetAvailableWidth() / 2, 0, kMaxParagraphOffset);
    if (leftOffset >= 0) leftOffset = std::min(leftOffset, half);
    int first = 0, last = 0;
    SelectedParagraphs(&first, &last);
    for (int i = first; i <= last; ++i) {
        TParagraphInfo& info = paragraphs_[static_cast<size_t>(i)];
        if (lineSpacing >= 0 && lineSpacing <= kMaxLineSpacing) info.lineSpacing = lineSpacing;
        if (leftOffset >= 0) info.leftOffset = leftOffset;
        // Both offsets together never take more than half the width, also when only the
        // right one changes.
        if (rightOffset >= 0) {
            info.rightOffset = std::clamp(rightOffset, 0, std::max(half - info.leftOffset, 0));
        }
    }
    MarkSelectedLinesDirty();
}

void Text::GetParagraphFormat(int* alignment, float* lineSpacing, int* leftOffset,
                              int* rightOffset) {
    if (paragraphs_.empty()) {
        resyncParagraphs_ = 1;
        NotePassesDue(kLayoutDue);
        return;
    }
    int first = 0, last = 0;
    SelectedParagraphs(&first, &last);
    CopyOut(paragraphs_[static_cast<size_t>(first)], alignment, lineSpacing, leftOffset,
            rightOffset);
}

void Text::GetParagraphInfo(int paragraph, int* alignment, float* lineSpacing, int* leftOffset,
                            int* rightOffset) const {
    const TParagraphInfo info = paragraph >= 0 && paragraph < GetParagraphCount()
                                    ? paragraphs_[static_cast<size_t>(paragraph)]
                                    : TParagraphInfo{0, 1.0f, 0, 0};
    CopyOut(info, alignment, lineSpacing, leftOffset, rightOffset);
}

void Text::GetLineParagraphFormat(int line, int* alignment, float* lineSpacing, int* leftOffset,
                                  int* rightOffset) const {
    CopyOut(GetLineParagraphFormat(line), alignment, lineSpacing, leftOffset, rightOffset);
}

}  // namespace Editor
