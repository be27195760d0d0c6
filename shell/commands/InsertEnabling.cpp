#include "shell/commands/InsertEnabling.h"

#include "document/flow/ExtObject.h"

namespace {

constexpr int kInsertFormula = 40019;
constexpr int kInsertImage = 40020;
constexpr int kInsertTable = 40023;
constexpr int kCaptionAbove = 41429;
constexpr int kCaptionBelow = 41430;
constexpr int kLeftNumberedFormula = 41420;
constexpr int kRightNumberedFormula = 41421;
constexpr int kSeriesTable = 32813;

// A caption command: relabelled to remove the caption of a captioned picture, enabled on a
// plain picture and on a captioned one whose caption is on the command's side.
InsertCommandState CaptionState(bool below, const InsertContext& context) {
    if (context.activeType == Editor::kScribedImageObject) {
        return {(context.captionSide != 0) == below,
                below ? u"DeleteScribeFromImageDown" : u"DeleteScribeFromImageUp"};
    }
    return {context.activeType == Editor::kImageObject,
            below ? u"AddScribeToImageDown" : u"AddScribeToImageUp"};
}

}  // namespace

InsertCommandState InsertCommandStateOf(int id, const InsertContext& context) {
    const bool noObject = context.activeType == 0;
    switch (id) {
        case kInsertFormula:
            // A formula goes into the number's paragraph and into a caption as well.
            return {noObject || context.activeType == Editor::kScribedFormulaObject ||
                    context.activeType == Editor::kScribedImageObject};
        case kInsertImage:
        case kLeftNumberedFormula:
        case kRightNumberedFormula:
            return {noObject};
        case kInsertTable:
            return {noObject && !context.caretInTable};
        case kCaptionAbove:
            return CaptionState(false, context);
        case kCaptionBelow:
            return CaptionState(true, context);
        case kSeriesTable:
            return {!context.inSeriesTable};
        default:
            return {};
    }
}
