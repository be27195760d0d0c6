/*
 * Gives paragraph tests embedded objects whose size and answers the test chooses. ProbeObject
 * remembers where it was drawn and resized to, and EditableProbeObject also logs keystrokes.
 * ChainObjects links objects to the placeholders already in a block, and the registration function
 * lets the object factory create probes by type code.
 */
#include "ProbeObject.h"

#include "document/flow/ExtObjectFactory.h"
#include "document/flow/Text.h"

namespace documenttest {

ProbeObject::ProbeObject(int type, int width, int ascent, int descent) : type_(type) {
    width_ = width;
    ascent_ = ascent;
    descent_ = descent;
}

// Keeps the size given to the constructor, whatever width is available.
void ProbeObject::Recalc(DeviceContext*, int, int) {}

void ProbeObject::Draw(DeviceContext*, int x, int y, int, int, int) {
    x_ = x;
    y_ = y;
}

std::unique_ptr<Editor::ExtObject> ProbeObject::Clone(Editor::Layout*) const {
    auto copy = std::make_unique<ProbeObject>(type_);
    copy->CopyBaseFrom(*this);
    return copy;
}

int ProbeObject::RenderToPicture(const std::u16string&, int, int, int, double) {
    return 0;
}

void ProbeObject::ResizeTo(DeviceContext*, int x, int y) {
    ++resizes;
    resizedTo = POINT{x, y};
}

void ChainObjects(Editor::Text& text, std::vector<std::unique_ptr<Editor::ExtObject>> objects) {
    Editor::ExtObject* tail = nullptr;
    int tailPosition = 0;
    int position = -1;
    for (std::unique_ptr<Editor::ExtObject>& object : objects) {
        // Moves at least one position per object, then on to a placeholder or the end. With
        // placeholders at 1 and 3 among four symbols, three objects land at 1, 3 and 4, with
        // distances 2 and 1.
        do {
            ++position;
        } while (position < text.GetSymbolCount() &&
                 text.GetSymbolCode(position) != Editor::kObjectPlaceholder);
        // Remembered because ownership moves into the chain below, and the next object is linked
        // behind this one.
        Editor::ExtObject* raw = object.get();
        if (tail) {
            tail->SetDistanceToNext(position - tailPosition);
            tail->SetNext(std::move(object));
        } else {
            text.SetFirstObject(std::move(object));
            text.SetFirstObjectPos(position);
        }
        tail = raw;
        tailPosition = position;
    }
}

void ChainProbeObjects(Editor::Text& text, const std::vector<int>& types) {
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    for (int type : types) objects.push_back(std::make_unique<ProbeObject>(type));
    ChainObjects(text, std::move(objects));
}

// Has to run before a record holding these types is loaded. The probes made here have the default
// size.
void RegisterProbeObjectClasses() {
    Editor::ExtObjectFactory& factory = Editor::ExtObjectFactory::Instance();
    factory.Register(Editor::kImageObject, [](const Editor::ExtObjectContext&) {
        return std::unique_ptr<Editor::ExtObject>(new ProbeObject(Editor::kImageObject));
    });
    factory.Register(Editor::kGraphObject, [](const Editor::ExtObjectContext&) {
        return std::unique_ptr<Editor::ExtObject>(new ProbeObject(Editor::kGraphObject));
    });
    factory.Register(Editor::kAxisObject, [](const Editor::ExtObjectContext&) {
        return std::unique_ptr<Editor::ExtObject>(new ProbeObject(Editor::kAxisObject));
    });
}

}  // namespace documenttest

namespace documenttest {

EditableProbeObject::EditableProbeObject(int type, std::string* log)
    : ProbeObject(type), log_(log) {}

void EditableProbeObject::Log(const std::string& entry) const {
    // Without a log the object still answers and collects typed characters.
    if (!log_) return;
    // Separates entries only, so T:a followed by NL reads "T:a NL".
    if (!log_->empty()) *log_ += ' ';
    *log_ += entry;
}

void EditableProbeObject::TypeChar(char16_t code, int, int, const FormulaNotation*,
                                   EditorOperation*) {
    // Keeps the full 16-bit code, while the log entry narrows it to a char.
    typed.push_back(code);
    Log("T:" + std::string(1, static_cast<char>(code)));
}

void EditableProbeObject::NewLine(int* handled) {
    *handled = handlesEnter;
    Log("NL");
}

int EditableProbeObject::Backspace() {
    Log("BS");
    return removeOnBackspace;
}

int EditableProbeObject::Delete() {
    Log("DEL");
    return removeOnDelete;
}

std::unique_ptr<Editor::ExtObject> EditableProbeObject::Clone(Editor::Layout*) const {
    // The copy writes to the same log, so entries of both objects mix in one string.
    auto copy = std::make_unique<EditableProbeObject>(GetType(), log_);
    copy->CopyBaseFrom(*this);
    copy->handlesEnter = handlesEnter;
    copy->removeOnBackspace = removeOnBackspace;
    copy->removeOnDelete = removeOnDelete;
    copy->typed = typed;
    return copy;
}

}  // namespace documenttest
