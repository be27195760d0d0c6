#include <algorithm>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"
#include "document/objects/ScribedExtObject.h"

// The layout entry points of a paragraph block: the full relayouts, the ordinary Recalc that
// repairs and relays out what edits touched, and the step relayout that measures objects one
// per call.

namespace Editor {

bool Text::LayOutWhole(DeviceContext* dc, int rtl, int keepBreaks, bool measureObjects) {
    const int count = GetSymbolCount();
    const int available = GetAvailableWidth();
    if (measureObjects && firstObject_) {
        int pageHeight = 100, pageGap = 0, topMargin = 0, bottomMargin = 0;
        if (owner_) owner_->GetPageMetrics(&pageHeight, &pageGap, &topMargin, &bottomMargin);
        for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
            o->Recalc(dc, available, pageHeight - topMargin - bottomMargin);
        }
    }
    MeasureStyles(dc, 0, GetStyleCount() - 1);
    std::vector<std::pair<int, int>> kept;
    if (keepBreaks) {
        for (const TLineInfo& line : lines_) kept.emplace_back(line.endPos, line.endsParagraph);
    }
    lines_.clear();
    ForgetLineCaches();
    FreeRunList();

    TextLayoutPass pass;
    pass.dc = dc;
    pass.engine = &Scripts();
    pass.text = GetTextBuffer();
    pass.availableWidth = available;
    int runs = 0;
    if (count > 0) ItemizeRuns(pass, &runList_, &runs, 0, count);

    TextLineBuild build;
    build.end = count;
    build.run = runList_.get();
    build.rtl = rtl;
    build.kept = keepBreaks ? &kept : nullptr;
    const bool built = BuildLines(pass, build);
    if (built && (count == 0 || pass.Code(count - 1) == kParagraphEnd)) {
        AddClosingLine(pass, build, count, nullptr, styles_.empty() ? TextStyle() : styles_.back());
    }
    // Lines built before a shaping failure stay, in step with the runs; the block stays out of
    // date and the next Recalc tries again. The dirty ranges described the old lines: kept, they
    // would make the partial lines look complete.
    lines_ = std::move(build.out);
    dirtyRanges_.clear();
    if (!built) return false;
    objectsMeasured_ = 1;
    upToDate_ = 1;
    return true;
}

void Text::RecalcAll(DeviceContext* dc, int*, int* y, int rtl) {
    y_ = *y;
    // Captions are laid out afresh, their objects keeping their sizes like this block's.
    for (ExtObject* o = firstObject_.get(); o; o = o->GetNext()) {
        if (ScribedExtObject* captioned = AsScribed(o)) captioned->LayOutCaption(dc, rtl);
    }
    if (!LayOutWhole(dc, rtl, 0, false)) return;
    UpdateHeight();
    *y = ClampExtent(int64_t{y_} + height_);
}

void Text::RecalcAllWithObjects(DeviceContext* dc, int*, int* y, int rtl, int keepBreaks) {
    if (objectsMeasured_) return;
    y_ = *y;
    if (!LayOutWhole(dc, rtl, keepBreaks, true)) return;
    UpdateHeight();
    *y = ClampExtent(int64_t{y_} + height_);
}

int Text::Recalc(DeviceContext* dc, int* x, int* y, int rtl, int keepBreaks) {
    x_ = *x;
    y_ = *y;
    if (rebuildObjectChain_) RebuildObjectList();
    if (resyncParagraphs_) RepairParagraphs();
    if (upToDate_ && LinesCoverSymbols()) {
        UpdateHeight();
    } else {
        RecalcDirty(dc, rtl, keepBreaks);
    }
    *y = ClampExtent(int64_t{y_} + height_);
    return *y;
}

int Text::SetRecalcEnabled(int enable) {
    objectsMeasured_ = enable ? 0 : 1;
    if (enable) NotePassesDue(kMeasureDue);
    return objectsMeasured_;
}

void Text::BeginStepRecalc() {
    firstDraw_ = 1;
}

bool Text::StepRecalc(DeviceContext* dc, ExtObject** cursor, int* position) {
    const int available = GetAvailableWidth();
    if (firstDraw_) {
        *cursor = firstObject_.get();
        *position = firstObjectPos_;
        firstDraw_ = 0;
        stepCountedTo_ = 0;
        stepParagraph_ = 0;
    }
    if (!*cursor) return false;
    // The paragraph of the position, counted on from where the last step stopped.
    if (*position < stepCountedTo_) {
        stepCountedTo_ = 0;
        stepParagraph_ = 0;
    }
    const int target = std::clamp(*position, 0, GetSymbolCount());
    for (; stepCountedTo_ < target; ++stepCountedTo_) {
        if (symbols_[static_cast<size_t>(stepCountedTo_)].code == kParagraphEnd) ++stepParagraph_;
    }
    int room = available;
    if (*position >= 0 && *position < GetSymbolCount() && stepParagraph_ < GetParagraphCount()) {
        const TParagraphInfo& format = paragraphs_[static_cast<size_t>(stepParagraph_)];
        room = ClampExtent(int64_t{available} - format.leftOffset - format.rightOffset);
    }
    int pageHeight = 100, pageGap = 0, topMargin = 0, bottomMargin = 0;
    if (owner_) owner_->GetPageMetrics(&pageHeight, &pageGap, &topMargin, &bottomMargin);
    (*cursor)->Recalc(dc, room, pageHeight - topMargin - bottomMargin);
    *position += (*cursor)->GetDistanceToNext();
    *cursor = (*cursor)->GetNext();
    return true;
}

}  // namespace Editor
