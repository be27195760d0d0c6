/*
 * Lays out, draws, copies and stores a picture stacked with its caption. Recalc measures the
 * picture first, gives the caption that picture's width, then takes the object's own sizes from
 * both parts; Draw places the parts by those measured heights. The inherited captionSide_ decides
 * the stacking, 1 for a caption below and 0 for one above, and the record carries the same field.
 * Without a picture, measuring and drawing return at once and leave the earlier sizes as they are.
 */
#include "document/objects/ScribedImageObject.h"

#include <algorithm>
#include <cstdint>

#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// The caption side is stored from this version on; older pictures have it below.
constexpr int kSideVersion = 10;
// Pixels the object is wider than its picture; the caption stands this far in by half.
constexpr int kFrameWidth = 10;
constexpr int kCaptionIndent = 5;

}  // namespace

ScribedImageObject::ScribedImageObject(Layout* owner, const FormulaNotation* notation,
                                       int captionBelow, int rightToLeft,
                                       int switchKeyboardForFormulas, const LOGFONTW* textFont,
                                       COLORREF textColor, const LOGFONTW* formulaFont,
                                       COLORREF formulaColor)
    : ScribedExtObject(owner, notation, rightToLeft, switchKeyboardForFormulas, rightToLeft ? 2 : 0,
                       textFont, textColor, formulaFont, formulaColor) {
    // Set in the body because the field belongs to the base class and can't stand in this
    // initializer list.
    captionSide_ = captionBelow;
}

int ScribedImageObject::GetType() const {
    return kScribedImageObject;
}

// The caption adds to the descent on whichever side it stands. A picture with ascent 80, descent
// 20 and width 200 over a caption 30 high gives ascent 80, descent 50 and width 210. The sums are
// made in 64 bits, so they can't overflow before ClampExtent sees them.
void ScribedImageObject::TakeSizesFromParts() {
    if (!inner_) return;
    ascent_ = inner_->GetAscent();
    descent_ = ClampExtent(int64_t{inner_->GetDescent()} + CaptionHeight());
    width_ = ClampExtent(int64_t{inner_->GetWidth()} + kFrameWidth);
}

void ScribedImageObject::Recalc(DeviceContext* dc, int availableWidth, int maxHeight) {
    if (!inner_) return;
    // A negative width goes through unchanged; an offer of 300 leaves 290 for the picture.
    inner_->Recalc(dc, availableWidth < 0 ? availableWidth : availableWidth - kFrameWidth,
                   maxHeight);
    const int pictureWidth = inner_->GetWidth();
    // Without an owner layout there is nothing to convert by, and the pixel count itself serves as
    // the caption's width.
    int units = pictureWidth;
    if (const Layout* owner = caption_->GetOwner()) owner->PixelsToUnits(pictureWidth, &units);
    // The width has to be set before MeasureCaption, and both before the sizes are taken, which
    // read the caption's height.
    caption_->SetWidth(units);
    MeasureCaption(dc);
    TakeSizesFromParts();
    // The height offered is a page's body: the object never reports more.
    if (maxHeight >= 0) descent_ = std::max(0, std::min(descent_, maxHeight - ascent_));
}

void ScribedImageObject::GetCaptionOrigin(int* x, int* y) const {
    *x = kCaptionIndent;
    *y = captionSide_ && inner_ ? inner_->GetHeight() : 0;
}

void ScribedImageObject::Draw(DeviceContext* dc, int x, int y, int active, int drawValueA,
                              int drawValueB) {
    if (!inner_) return;
    x_ = x;
    y_ = y;
    int captionX = 0, captionY = 0;
    GetCaptionOrigin(&captionX, &captionY);
    // A caption above pushes the picture down by its own height; GetCaptionOrigin makes the
    // matching shift for a caption below.
    const int pictureY = captionSide_ ? y : y + CaptionHeight();
    // The picture gets drawValueA in the place of active and active in the place of drawValueA,
    // the same exchange as in ScribedFormulaObject::Draw.
    inner_->Draw(dc, x, pictureY, drawValueA, active, 0);
    DrawCaption(dc, x + captionX, y + captionY, drawValueA, drawValueB);
}

std::unique_ptr<ScribedImageObject> ScribedImageObject::MakeCopy(Layout* owner,
                                                                 int captionOnly) const {
    LOGFONTW textFont, formulaFont;
    COLORREF textColor = 0, formulaColor = 0;
    GetCaptionFormats(&textFont, &textColor, &formulaFont, &formulaColor);
    auto copy = std::make_unique<ScribedImageObject>(
        owner ? owner : caption_->GetOwner(), &notation_, captionSide_, rightToLeft_,
        switchKeyboardForFormulas_, &textFont, textColor, &formulaFont, formulaColor);
    if (captionOnly) {
        copy->AssignCaptionFrom(*this);
    } else {
        copy->AssignFrom(*this);
    }
    // Measured from this object's parts, since a caption-only copy has no picture and its own
    // TakeSizesFromParts would return without setting anything.
    if (inner_) {
        copy->ascent_ = inner_->GetAscent();
        copy->descent_ = ClampExtent(int64_t{inner_->GetDescent()} + CaptionHeight());
        copy->width_ = ClampExtent(int64_t{inner_->GetWidth()} + kFrameWidth);
    }
    return copy;
}

std::unique_ptr<ExtObject> ScribedImageObject::Clone(Layout* owner) const {
    return MakeCopy(owner, 0);
}

std::unique_ptr<ExtObject> ScribedImageObject::CloneForUndo() const {
    return MakeCopy(nullptr, 1);
}

void ScribedImageObject::SaveSide(RecordWriter& writer, int version) const {
    if (version >= kSideVersion) writer.U8(captionSide_ ? 1 : 0);
}

// The version test must mirror SaveSide: reading a byte that an older record lacks would shift
// every later field. A failed read keeps the present side, and a byte other than 1 means above.
void ScribedImageObject::LoadSide(RecordReader& reader, int version) {
    if (version < kSideVersion) {
        captionSide_ = 1;
        return;
    }
    const uint8_t side = reader.U8();
    if (reader.Ok()) captionSide_ = side == 1 ? 1 : 0;
}

std::unique_ptr<ExtObject> ScribedImageObject::MakeInnerForLoad(const std::u16string& imagePrefix) {
    ExtObjectContext context;
    context.owner = caption_->GetOwner();
    context.notation = &notation_;
    context.pictureFolder = imagePrefix;
    return ExtObjectFactory::Instance().Create(kImageObject, context);
}

}  // namespace Editor
