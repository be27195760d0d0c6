#pragma once

#include <memory>

#include "document/objects/ScribedExtObject.h"

namespace Editor {

// A picture with a caption above or below it (object type 6). The caption takes the caret, the
// keys and every command; the picture takes none. A new one holds an empty caption and no
// picture, and receives its picture when one is inserted while it is active; without a picture
// it is neither measured nor drawn.
class ScribedImageObject : public ScribedExtObject {
public:
    ScribedImageObject(Layout* owner, const FormulaNotation* notation, int captionBelow,
                       int rightToLeft, int switchKeyboardForFormulas, const LOGFONTW* textFont,
                       COLORREF textColor, const LOGFONTW* formulaFont, COLORREF formulaColor);

    int GetType() const override;
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    std::unique_ptr<ExtObject> Clone(Layout* owner) const override;
    // Caption, caret and sizes, without the picture.
    std::unique_ptr<ExtObject> CloneForUndo() const override;

    // A copy for the layout owner (null: the caption's); with captionOnly the picture stays
    // behind.
    std::unique_ptr<ScribedImageObject> MakeCopy(Layout* owner, int captionOnly) const;

protected:
    void SaveSide(RecordWriter& writer, int version) const override;
    void LoadSide(RecordReader& reader, int version) override;
    std::unique_ptr<ExtObject> MakeInnerForLoad(const std::u16string& imagePrefix) override;
    void TakeSizesFromParts() override;
    void GetCaptionOrigin(int* x, int* y) const override;
};

}  // namespace Editor
