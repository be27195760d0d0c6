#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "document/flow/Layout.h"
#include "platform/CVFile.h"
#include "platform/DeviceContext.h"

// Drawing the blocks page by page, hit testing, page-wise caret moves and the caret queries.

namespace Editor {

void LayoutLogTime(int logFlag, CVFile* logFile, const std::string& text) {
    if (!logFlag || !logFile) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, " - %d : %d : %d : %d\n", utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<int>(millis / 10));
    const std::string line = text + stamp;
    logFile->Write(line.data(), static_cast<int64_t>(line.size()));
}

int Layout::GetTotalHeight(int offset) const {
    // Every block's height already holds the page jumps of its lines and rows, so the paged
    // height of the flow is the sum of the block heights. Heights change only in the layout
    // passes: the sum the last walk found holds while no block came or went since.
    (void)offset;
    if (laidOut_.valid && laidOut_.heightOfList == blockListChanges_) {
        return static_cast<int>(std::clamp<int64_t>(laidOut_.height, 0, INT32_MAX));
    }
    int64_t total = 0;
    for (const auto& block : elements_) total += block->GetHeight();
    return static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
}

namespace {

int SelectionPartOf(int i, int lo, int hi, int caret, int anchor, int mode) {
    if (mode == 1 || mode == 2) return kSelectionNone;
    if (i < lo || i > hi) return kSelectionNone;
    if (lo == hi) return kSelectionInside;
    if (i == caret) return i == lo ? kSelectionCaretToEnd : kSelectionStartToCaret;
    if (i == anchor) return i == lo ? kSelectionAnchorToEnd : kSelectionStartToAnchor;
    return kSelectionAll;
}

}  // namespace

int Layout::FirstBlockEndingBelow(int y) const {
    const auto first = std::partition_point(
        elements_.begin(), elements_.end(),
        [y](const auto& block) { return int64_t{block->GetY()} + block->GetHeight() <= y; });
    return static_cast<int>(first - elements_.begin());
}

int Layout::Draw(DeviceContext* dc, int x, int y, int budget, int limitY, int showCaret,
                 int objectDrawValue, int mode, DrawProgress* progress, int logFlag,
                 CVFile* logFile) {
    const int lo = std::min(caretElement_, anchorElement_);
    const int hi = std::max(caretElement_, anchorElement_);
    const int startY = y;
    // A block stands where it is drawn. Drawn elsewhere than the last layout walk put it (a
    // cell centred in its row), the next walk cannot take the blocks for where it left them.
    int first = 0;
    int last = 0;
    if (x != laidOut_.x || y != laidOut_.y || due_.layout.Reached(GetCount(), &first, &last)) {
        laidOut_.valid = false;
    }
    // Blocks laid out one after the other from here: those above the view are found by
    // bisection, not passed one by one.
    if (laidOut_.valid && progress->index == 0 && !progress->state) {
        const int firstShown = FirstBlockEndingBelow(0);
        if (firstShown < GetCount()) {
            progress->index = firstShown;
            y = GetElement(firstShown)->GetY();
        }
    }
    int blockX = x;
    // A pass resumes at the block where the previous one stopped.
    for (int i = std::max(progress->index, 0); i < GetCount() && y < limitY; ++i) {
        LayoutElement* block = GetElement(i);
        if (i != progress->index) continue;
        // Blocks above the view are passed without a draw state.
        if (!progress->state && y + block->GetHeight() <= 0) {
            y += block->GetHeight();
            progress->index += 1;
            continue;
        }
        if (!progress->state) progress->state = block->CreateDrawState();
        if (y + block->GetHeight() <= 0) {
            y += block->GetHeight();
        } else {
            LayoutLogTime(logFlag, logFile, "Layout elem no." + std::to_string(i) + " begin draw");
            blockX = x;
            const int part = SelectionPartOf(i, lo, hi, caretElement_, anchorElement_, mode);
            drawnReach_.Include(i);
            if (!block->Draw(dc, &blockX, &y, budget - (y - startY), limitY,
                             showCaret && i == caretElement_ ? 1 : 0, objectDrawValue, part,
                             progress->state.get(), rightToLeft_, logFlag, logFile)) {
                return 0;
            }
            LayoutLogTime(logFlag, logFile, "Layout elem no." + std::to_string(i) + " end draw");
        }
        block->DeleteDrawState(std::move(progress->state));
        progress->index += 1;
    }
    // The whole layout shown selected; a printer prints no selection.
    if (mode == 2 && dc->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER) {
        RECT all{x_, y_, blockX + UnitsToPixels(width_), y};
        dc->InvertRect(all);
    }
    caretPlaced_ = 1;
    return 1;
}

void Layout::HitTest(DeviceContext* dc, int x, int y, int extend, int complexScriptKeyboard,
                     int* handled) {
    hitX_ = x;
    hitY_ = y;
    hitExtend_ = extend;
    hitPending_ = 1;
    if (elements_.empty() || y < y_) return;
    int bottom = y_;
    int hit = GetCount() - 1;
    for (int i = 0; i < GetCount(); ++i) {
        bottom += GetElement(i)->GetHeight();
        if (bottom > y) {
            hit = i;
            break;
        }
    }
    caretElement_ = hit;
    if (!extend) anchorElement_ = hit;
    int scratch = 0;
    GetElement(hit)->HitTest(dc, x, y, extend, rightToLeft_, complexScriptKeyboard,
                             handled ? handled : &scratch);
    if (extend && caretElement_ != anchorElement_) JoinSelectionAcrossBlocks();
}

void Layout::PageUp(DeviceContext* dc, int pageStep, int extend, int complexScriptKeyboard) {
    int caretX = 0, caretY = 0, height = 0, moved = 0, visible = 0;
    GetCaretPosition(&caretX, &caretY, &height, &moved, &visible, 0);
    const int target = std::max(caretY - pageStep, y_);
    HitTest(dc, 0, target, extend, complexScriptKeyboard, nullptr);
    if (!extend) CollapseSelection();
}

void Layout::PageDown(DeviceContext* dc, int pageStep, int extend, int complexScriptKeyboard) {
    int caretX = 0, caretY = 0, height = 0, moved = 0, visible = 0;
    GetCaretPosition(&caretX, &caretY, &height, &moved, &visible, 0);
    const int target = std::min(caretY + pageStep, y_ + height_);
    HitTest(dc, 0, target, extend, complexScriptKeyboard, nullptr);
    if (!extend) CollapseSelection();
}

void Layout::MoveCaretToPage(DeviceContext* dc, int n, int extend) {
    const int64_t pitch = static_cast<int64_t>(pageHeight_) + pageGap_;
    // One row into page n: its first line's top is the page's first row, and a hit takes the
    // last line whose top lies above the point, which at that row is the line before the page.
    const int64_t target64 = static_cast<int64_t>(GetTopY()) + std::max(n, 0) * pitch + 1;
    const int target = static_cast<int>(std::min<int64_t>(target64, INT32_MAX));
    const int right = x_ + UnitsToPixels(width_) + 1;
    int x = 0;
    if (target >= y_ + height_) {
        x = rightToLeft_ ? x_ : right;  // the end of the last line
    } else {
        x = rightToLeft_ ? right : x_;  // the start of the line hit
    }
    HitTest(dc, x, target, extend, IsComplexScriptKeyboard() ? 1 : 0, nullptr);
}

void Layout::GetCaretPosition(int* x, int* y, int* height, int* moved, int* visible, int reset) {
    ClampCaret();
    CaretBlock()->GetCaretPosition(x, y, height, moved, visible, reset);
    if (caretMoved_) {
        *moved = 1;
        caretMoved_ = 0;
    }
    *visible = *visible && caretPlaced_;
}

int Layout::GetCaretRect(DeviceContext* dc, int* x, int* y, int* height, int* visible) {
    ClampCaret();
    CaretBlock()->GetCaretRect(dc, x, y, height, visible, rightToLeft_);
    const RECT area{x_, y_, x_ + UnitsToPixels(width_) + 1, y_ + height_ + 1};
    const int inside = area.Contains(*x, *y) ? 1 : 0;
    *visible = *visible && inside;
    return inside;
}

}  // namespace Editor
