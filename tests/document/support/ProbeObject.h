#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/flow/ExtObject.h"

namespace Editor {
class Text;
}

namespace documenttest {

// An embedded object without a caret, of a chosen type code and size, for tests of the
// paragraph's object handling.
class ProbeObject : public Editor::InertExtObject {
public:
    explicit ProbeObject(int type = Editor::kImageObject, int width = 20, int ascent = 15,
                         int descent = 5);

    int GetType() const override { return type_; }
    int IsResizable() const override { return 1; }
    void Recalc(DeviceContext* dc, int availableWidth, int maxHeight) override;
    void Draw(DeviceContext* dc, int x, int y, int active, int drawValueA, int drawValueB) override;
    std::unique_ptr<Editor::ExtObject> Clone(Editor::Layout* owner) const override;
    int RenderToPicture(const std::u16string& path, int x, int y, int format,
                        double scale) override;
    void ResizeTo(DeviceContext* dc, int x, int y) override;
    void Deselect() override {
        ++deselects;
        InertExtObject::Deselect();
    }

    // The resizes asked for, and the last point.
    int resizes = 0;
    POINT resizedTo;
    int deselects = 0;

private:
    int type_;
};

// Links the objects into the block's chain, one per placeholder in text order; objects beyond
// the last placeholder follow it one position apart.
void ChainObjects(Editor::Text& text, std::vector<std::unique_ptr<Editor::ExtObject>> objects);
// The same with probe objects of the given types.
void ChainProbeObjects(Editor::Text& text, const std::vector<int>& types);

// Registers ProbeObject under the type codes of pictures, plots and number lines (2 to 4), whose
// classes the document tests do not have, so that records can carry objects of those types.
void RegisterProbeObjectClasses();

}  // namespace documenttest

namespace documenttest {

// An embedded object that takes the caret and keystrokes, as formulas and captioned objects do,
// and logs what the paragraph hands it ("T:a", "NL", "BS", "DEL"). What it answers to Enter,
// Backspace and Delete is set by the test.
class EditableProbeObject : public ProbeObject {
public:
    explicit EditableProbeObject(int type = Editor::kFormulaObject, std::string* log = nullptr);

    int IsEditable() const override { return 1; }
    void TypeChar(char16_t code, int level, int style, const FormulaNotation* notation,
                  EditorOperation* op) override;
    void NewLine(int* handled) override;
    int Backspace() override;
    int Delete() override;
    std::unique_ptr<Editor::ExtObject> Clone(Editor::Layout* owner) const override;

    // What the keys answer: Enter handled, Backspace and Delete remove the object.
    int handlesEnter = 1;
    int removeOnBackspace = 0;
    int removeOnDelete = 0;
    // The characters typed into it so far.
    std::u16string typed;

private:
    void Log(const std::string& entry) const;
    std::string* log_;
};

}  // namespace documenttest
