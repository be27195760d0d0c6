/*
 * Gives objects that hold a caption beside an inner object their shared behaviour, by forwarding
 * caret, key, format and search calls to the caption block with the object's own direction. A
 * derived class overrides these calls where its inner object can hold the caret. The caption may
 * be drawn somewhere other than where it was laid out, so caret positions and clicks are
 * translated between the two origins. Records run in one fixed order (base, caption, inner object,
 * side bytes), and Save and Load must change together. Assigning, loading and moving to another
 * layout all re-seat the parts, since copied or freshly read parts don't know their owner or
 * caption depth.
 */
#include "document/objects/ScribedExtObject.h"

#include <algorithm>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/flow/TextLayoutPass.h"
#include "platform/RecordReader.h"
#include "platform/RecordWriter.h"

namespace Editor {

namespace {

// The presence byte of the inner record exists from this version on; below it an inner record
// always follows the caption.
constexpr int kInnerFlagVersion = 12;
// Load consumes this byte itself before it hands the reader to the caption. Save writes no such
// byte of its own, so it has to come out of the caption's Save.
constexpr uint8_t kBlockTag = 't';
// The captions' geometry constants: the wrap indent, and the hit margin above and below.
constexpr int kWrapIndent = 5;
constexpr int kHitMarginY = 6;

}  // namespace

// Null gives null. IsScribed is asked first, so an ordinary object is turned away without the cost
// of the dynamic cast.
ScribedExtObject* AsScribed(ExtObject* object) {
    if (!object || !object->IsScribed()) return nullptr;
    return dynamic_cast<ScribedExtObject*>(object);
}

// The cast removes const just to reuse the other overload, which queries the object without
// changing it; the result is const again.
const ScribedExtObject* AsScribed(const ExtObject* object) {
    return AsScribed(const_cast<ExtObject*>(object));
}

// Builds the caption and leaves inner_ null, because the kind of inner object is known to the
// derived constructor alone. A null notation is accepted: notation_ then keeps its default value.
ScribedExtObject::ScribedExtObject(Layout* owner, const FormulaNotation* notation, int rightToLeft,
                                   int switchKeyboardForFormulas, int captionAlignment,
                                   const LOGFONTW* textFont, COLORREF textColor,
                                   const LOGFONTW* formulaFont, COLORREF formulaColor)
    : rightToLeft_(rightToLeft), switchKeyboardForFormulas_(switchKeyboardForFormulas) {
    if (notation) notation_ = *notation;
    caption_ = std::make_unique<Text>(owner, notation, switchKeyboardForFormulas, captionAlignment);
    caption_->Reset(textFont, textColor, formulaFont, formulaColor);
    // Below a block of a layout until it is placed elsewhere.
    caption_->SetCaptionDepth(1);
}

// Defined here because destroying caption_ needs the complete Text type, which the header merely
// forward-declares.
ScribedExtObject::~ScribedExtObject() = default;

// --- Constants of both kinds.

int ScribedExtObject::IsScribed() const {
    return 1;
}
int ScribedExtObject::IsEditable() const {
    return 1;
}
int ScribedExtObject::IsResizable() const {
    return 0;
}
int ScribedExtObject::GetWrapIndent() const {
    return kWrapIndent;
}
int ScribedExtObject::GetHitInsetY() const {
    return 0;
}
int ScribedExtObject::GetHitMarginY() const {
    return kHitMarginY;
}
// The answer stays 0 even after SelectAll, which records its state in selected_.
int ScribedExtObject::IsAllSelected() const {
    return 0;
}
// An object with an empty caption or no inner object still does not count as empty.
int ScribedExtObject::IsEmpty() const {
    return 0;
}
// A no-op, in line with IsResizable answering 0.
void ScribedExtObject::ResizeTo(DeviceContext*, int, int) {}
int ScribedExtObject::RenderToPicture(const std::u16string&, int, int, int, double) {
    return 0;
}

// No device context is at hand here, so the answer is all zeros; GetCaretOffset is the call that
// gives the real caret position.
void ScribedExtObject::GetCaretRect(int* x, int* y, int* height) {
    *x = 0;
    *y = 0;
    *height = 0;
}

// --- The caption's share: caret, keys and routing as the captioned picture has them.

int ScribedExtObject::HasSelection(int deep) const {
    // Reports the caption's selection alone; selected_ is not consulted.
    return caption_->HasSelection(deep) ? 1 : 0;
}

// Just the answer 1 takes the caret out, and not while a selection is being extended. So (1, 0)
// gives 1, while (1, 1) and (2, 0) both give 0 and keep the caret inside.
int ScribedExtObject::LeavesWhenCaptionAnswers(int answer, int extend) const {
    return answer == 1 && !extend ? 1 : 0;
}

int ScribedExtObject::MoveLeft(int extend) {
    // A plain move drops the whole-object mark, whereas an extending move keeps it. The other
    // caret moves follow the same rule.
    if (!extend) selected_ = 0;
    return LeavesWhenCaptionAnswers(caption_->MoveCaretLeft(extend, rightToLeft_, 1), extend);
}

int ScribedExtObject::MoveRight(int extend) {
    if (!extend) selected_ = 0;
    return LeavesWhenCaptionAnswers(caption_->MoveCaretRight(extend, rightToLeft_, 1, 0), extend);
}

int ScribedExtObject::MoveUp(int extend) {
    if (!extend) selected_ = 0;
    // The edge is tested before the caption is asked to move, because its own answer would not
    // report the edge.
    if (LeavesCaptionVertically(false, extend)) return 1;
    return LeavesWhenCaptionAnswers(caption_->MoveCaretUp(nullptr, extend, rightToLeft_), extend);
}

int ScribedExtObject::MoveDown(int extend) {
    if (!extend) selected_ = 0;
    if (LeavesCaptionVertically(true, extend)) return 1;
    return LeavesWhenCaptionAnswers(caption_->MoveCaretDown(nullptr, extend, rightToLeft_), extend);
}

bool ScribedExtObject::LeavesCaptionVertically(bool down, int extend) const {
    // The caption moves without a device context, so it never reaches a line of its own and
    // never reports its edge: the key would do nothing. From its first line up, or its last
    // line down, the caret leaves the object instead, as it leaves a formula from its top or
    // bottom. An object inside the caption keeps its own moves.
    if (extend || caption_->GetActiveObjectRaw()) return false;
    const int line = caption_->LineOfPosition(caption_->GetCaret());
    // A negative line means the caret is on no known line, as when nothing is laid out yet. It
    // leaves the object in both directions, so the key still has an effect.
    return line < 0 || (down ? line + 1 >= caption_->GetLineCount() : line == 0);
}

int ScribedExtObject::MoveHome(int extend) {
    if (!extend) selected_ = 0;
    // The sense is reversed here: the caption's 0 becomes 1, "leaves the object". Unlike left and
    // right, extend does not suppress that answer.
    return caption_->MoveCaretHome(extend, rightToLeft_, 0, 0) == 0 ? 1 : 0;
}

int ScribedExtObject::MoveEnd(int extend) {
    if (!extend) selected_ = 0;
    return caption_->MoveCaretEnd(extend, rightToLeft_, 0, 0) == 0 ? 1 : 0;
}

void ScribedExtObject::CaretToStart() {
    caption_->MoveToStart(0);
}

void ScribedExtObject::CaretToEnd() {
    caption_->MoveToEnd(0);
}

void ScribedExtObject::TypeChar(char16_t code, int level, int style,
                                const FormulaNotation* notation, EditorOperation*) {
    // The paragraph's record already holds this object's copy; an object active inside the
    // caption must not replace it.
    caption_->TypeChar(code, level, style, 0, notation, nullptr);
}

void ScribedExtObject::NewLine(int* handled) {
    caption_->NewParagraph(handled, 0, nullptr);
}

int ScribedExtObject::Backspace() {
    caption_->Backspace(rightToLeft_, nullptr, nullptr);
    return 0;
}

int ScribedExtObject::Delete() {
    caption_->Delete(rightToLeft_, nullptr, nullptr, 1);
    return 0;
}

void ScribedExtObject::GetCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height, int flag) {
    CaptionCaretOffset(dc, dx, dy, height, flag);
}

void ScribedExtObject::HitTest(DeviceContext* dc, int x, int y, int extend,
                               int complexScriptKeyboard) {
    if (!extend) selected_ = 0;
    HitCaption(dc, x, y, extend, complexScriptKeyboard);
}

// The caption gets a real selection from its start to its end, while the inner object is covered
// by selected_ alone. Deselect has to undo both.
void ScribedExtObject::SelectAll() {
    selected_ = 1;
    caption_->SetCaretToStart();
    caption_->SetAnchorToEnd();
}

void ScribedExtObject::Deselect() {
    selected_ = 0;
    caption_->CollapseSelection();
}

void ScribedExtObject::InsertMEObject(MEObjectParameter request) {
    caption_->InsertMEObject(std::move(request), nullptr);
}

ExtObject* ScribedExtObject::InsertFormula() {
    return caption_->InsertFormula(0, nullptr);
}

ExtObject* ScribedExtObject::GetActiveObject() {
    return caption_->GetActiveObject();
}

void ScribedExtObject::GetCharFormat(LOGFONTW* font, COLORREF* color, int* mask, int withText,
                                     int withFormulas) {
    caption_->GetCharFormat(font, color, mask, withText, withFormulas);
}

void ScribedExtObject::SetCharFormat(const LOGFONTW* font, const COLORREF* color, int mask,
                                     int toText, int toFormulas, EditorOperation* op) {
    caption_->SetCharFormat(font, color, mask, toText, toFormulas, op);
}

int ScribedExtObject::InsertFragment(FragmentInsertParams params) {
    return caption_->InsertFragment(params);
}

void ScribedExtObject::CopySelectionTo(Text* target, int noFormulaPart) {
    caption_->CopyRangeTo(target, noFormulaPart);
}

int ScribedExtObject::RunTableCommand(int code, CellDefaults defaults, EditorOperation* op) {
    caption_->RunTableCommand(code, std::move(defaults), op);
    // Answers 1 whatever the caption did with the command, so the caller takes it as dealt with
    // inside the object.
    return 1;
}

void ScribedExtObject::UpdateObjectSelection() {
    caption_->UpdateObjectSelection();
}

void ScribedExtObject::SetParagraphFormat(float lineSpacing, int leftOffset, int rightOffset) {
    caption_->SetParagraphFormat(lineSpacing, leftOffset, rightOffset, nullptr);
}

// Searches the caption; the inner object is not looked at. A kind whose inner object can match
// must override this.
int ScribedExtObject::Find(const Text* pattern, int forward, int matchCase, int select,
                           int fromCaret, const std::string& locale) {
    return caption_->Find(pattern, forward, matchCase, select, fromCaret, locale) ? 1 : 0;
}

void ScribedExtObject::MoveCaretToSelectionEnd() {
    caption_->MoveCaretToSelectionEnd();
}

// --- Caption and inner object.

void ScribedExtObject::AssignFrom(const ScribedExtObject& other) {
    CopyBaseFrom(other);
    // Cloned without a layout, since SetInner then seats the clone in this caption's owner rather
    // than the other object's.
    SetInner(other.GetInner() ? other.GetInner()->Clone(nullptr) : nullptr);
    SetCaption(*other.GetCaption());
}

void ScribedExtObject::AssignCaptionFrom(const ScribedExtObject& other) {
    CopyBaseFrom(other);
    SetCaption(*other.GetCaption());
}

void ScribedExtObject::SetCaption(const Text& source) {
    caption_->CopyFrom(&source, 0);
    // Caret and anchor are carried over after the text, as they are positions in it and have no
    // meaning in the old content.
    int caret = 0, anchor = 0;
    source.GetCaretAndAnchor(&caret, &anchor);
    caption_->SetCaret(caret);
    caption_->SetAnchor(anchor);
    // The copies inside stand at this caption's depth, which the copy did not know.
    caption_->SetCaptionDepth(caption_->GetCaptionDepth());
}

Text* ScribedExtObject::GetCaption() const {
    return caption_.get();
}

void ScribedExtObject::SetInner(std::unique_ptr<ExtObject> inner) {
    // The owner is set while the object is still held here, so inner_ is not left pointing at the
    // layout it came from.
    if (inner) inner->SetOwnerLayout(caption_->GetOwner());
    inner_ = std::move(inner);
}

ExtObject* ScribedExtObject::GetInner() const {
    return inner_.get();
}

void ScribedExtObject::GetCaptionCaret(int* caret, int* anchor) const {
    caption_->GetCaretAndAnchor(caret, anchor);
}

void ScribedExtObject::SetOwnerLayout(Layout* owner) {
    caption_->SetOwner(owner);
    // This recurses: a captioned object inside the caption runs the same method for its own
    // caption and inner object, so nested levels are re-seated too.
    for (ExtObject* o = caption_->GetFirstObject(); o; o = o->GetNext()) o->SetOwnerLayout(owner);
    if (inner_) inner_->SetOwnerLayout(owner);
}

int ScribedExtObject::IsCaretInCaption() const {
    return 1;
}

// Counts down through captioned objects inside captions; other objects add nothing and inner_ is
// not examined. A caption holding one captioned object with a plain caption gives 1 for the inside
// one, hence 2 here.
int ScribedExtObject::GetCaptionNesting() const {
    int deepest = 0;
    for (const ExtObject* o = caption_->GetFirstObject(); o; o = o->GetNext()) {
        if (const ScribedExtObject* inside = AsScribed(o)) {
            deepest = std::max(deepest, inside->GetCaptionNesting());
        }
    }
    return deepest + 1;
}

// --- Caption layout, drawing and caret, for both kinds.

void ScribedExtObject::LayOutCaption(DeviceContext* dc, int rtl) {
    int x = 0, y = 0;
    caption_->RecalcAll(dc, &x, &y, rtl);
}

void ScribedExtObject::MeasureCaption(DeviceContext* dc) {
    int x = 0, y = 0;
    caption_->RecalcAllWithObjects(dc, &x, &y, rightToLeft_, 0);
    caption_->RecalcDirty(dc, rightToLeft_, 0);
}

int ScribedExtObject::CaptionAscent() const {
    if (caption_->GetLineCount() == 1) return caption_->GetLineAscent(0);
    return caption_->GetHeight() / 2;
}

int ScribedExtObject::CaptionHeight() const {
    return caption_->GetHeight();
}

void ScribedExtObject::DrawCaption(DeviceContext* dc, int x, int y, int drawValueA,
                                   int drawValueB) {
    std::unique_ptr<ElementDrawState> state = caption_->CreateDrawState();
    // x and y are this method's own copies, so the caption may advance them without moving the
    // caller's point. Note the order: drawValueB goes in before drawValueA.
    caption_->Draw(dc, &x, &y, CaptionHeight(), drawValueB, 1, drawValueA, kSelectionInside,
                   state.get(), rightToLeft_, 0, nullptr);
    caption_->DeleteDrawState(std::move(state));
}

void ScribedExtObject::CaptionCaretOffset(DeviceContext* dc, int* dx, int* dy, int* height,
                                          int flag) {
    int cx = 0, cy = 0;
    // The call wants a pointer, so the flag is passed through a copy and whatever comes back in it
    // is dropped.
    int visible = flag;
    caption_->GetCaretRect(dc, &cx, &cy, height, &visible, rightToLeft_);
    // The caption keeps the origin it was laid out at, wherever it is drawn.
    int ox = 0, oy = 0;
    // A caret at 22 in a caption laid out at 10 stands 12 into it; with the caption's origin at
    // 100 in the object, dx becomes 22 - 10 + 100 = 112. The height needs no shift.
    GetCaptionOrigin(&ox, &oy);
    *dx = cx - caption_->GetX() + ox;
    *dy = cy - caption_->GetY() + oy;
}

void ScribedExtObject::HitCaption(DeviceContext* dc, int x, int y, int extend,
                                  int complexScriptKeyboard) {
    int scratch = 0;
    int ox = 0, oy = 0;
    GetCaptionOrigin(&ox, &oy);
    // The inverse of CaptionCaretOffset, starting from a point of the drawing. With the object at
    // 138, its caption at 100 and a layout at 10, a click at 250 becomes 250 - 138 - 100 + 10 =
    // 22. The sum is done in 64 bits so that extreme coordinates cannot overflow before
    // ClampExtent.
    const auto toCaption = [](int point, int corner, int origin, int laidOutAt) {
        return ClampExtent(int64_t{point} - corner - origin + laidOutAt);
    };
    caption_->HitTest(dc, toCaption(x, x_, ox, caption_->GetX()),
                      toCaption(y, y_, oy, caption_->GetY()), extend, rightToLeft_,
                      complexScriptKeyboard, &scratch);
}

void ScribedExtObject::GetCaptionFormats(LOGFONTW* textFont, COLORREF* textColor,
                                         LOGFONTW* formulaFont, COLORREF* formulaColor) const {
    caption_->GetDefaultFonts(textFont, textColor, formulaFont, formulaColor);
}

// --- Records.

int ScribedExtObject::Save(RecordWriter& writer, int version, int withMetrics) const {
    if (!ExtObject::Save(writer, version, withMetrics)) return 0;
    if (!caption_->Save(writer, version, nullptr, withMetrics)) return 0;
    if (version >= kInnerFlagVersion) {
        if (!writer.U8(inner_ ? 1 : 0)) return 0;
    } else if (!inner_) {
        // An older reader would take the bytes that follow for the inner record.
        writer.Fail();
        return 0;
    }
    // No kind is written here for the inner object; on reading, MakeInnerForLoad decides what it
    // is.
    if (inner_ && !inner_->Save(writer, version, withMetrics)) return 0;
    // SaveSide returns nothing, so a failure in it shows up in the writer's state, checked next.
    SaveSide(writer, version);
    return writer.Ok() ? 1 : 0;
}

// Stops with 0 at the first part that cannot be read. Parts read before that have already replaced
// the old ones, so a failed load does not restore the earlier content.
int ScribedExtObject::Load(RecordReader& reader, const std::u16string& imagePrefix, int version,
                           int withMetrics) {
    if (!ExtObject::Load(reader, imagePrefix, version, withMetrics)) return 0;
    if (reader.U8() != kBlockTag || !reader.Ok()) return 0;
    // The caption takes the flag by pointer and may change it; the copy keeps withMetrics intact
    // for the inner record and the sizes below.
    int headerFlag = withMetrics;
    if (!caption_->Load(reader, imagePrefix, &headerFlag, version, nullptr)) return 0;
    // The objects just read inside the caption get its depth, as after a copy in SetCaption.
    caption_->SetCaptionDepth(caption_->GetCaptionDepth());
    bool innerFollows = true;
    if (version >= kInnerFlagVersion) {
        const uint8_t present = reader.U8();
        if (!reader.Ok()) return 0;
        // Any byte other than 1 means no inner record follows; the inner object already held then
        // stays.
        innerFollows = present == 1;
    }
    if (innerFollows) {
        inner_.reset();
        std::unique_ptr<ExtObject> inner = MakeInnerForLoad(imagePrefix);
        if (!inner || !inner->Load(reader, imagePrefix, version, withMetrics)) return 0;
        // Goes through the virtual SetInner, which seats the object in the owner layout and lets
        // the kind check it.
        SetInner(std::move(inner));
    }
    LoadSide(reader, version);
    if (!reader.Ok()) return 0;
    if (withMetrics) {
        // The caption's stored lines give its height, which a read does not sum.
        if (caption_->IsUpToDate()) caption_->UpdateHeight();
        // Comes last because it works from the parts: the caption's height, the inner object and
        // the side bytes must all be in place.
        TakeSizesFromParts();
    }
    return 1;
}

}  // namespace Editor
