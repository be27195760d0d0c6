#pragma once

#include <array>
#include <memory>
#include <string>

#include "document/flow/ExtObject.h"
#include "platform/WinTypes.h"

struct FormulaNotation;

namespace Editor {

class Layout;

// What the creators of embedded objects take from the paragraph, caption or command that makes
// one: a reader fills it from the block it reads into, an insert command from the paragraph it
// inserts into.
struct ExtObjectContext {
    // The layout a captioned object's caption belongs to; null without one.
    Layout* owner = nullptr;
    // The notation of the block; null gives a formula the default notation.
    const FormulaNotation* notation = nullptr;
    // The owner's direction and keyboard option, which captions take over.
    int rightToLeft = 0;
    int switchKeyboardForFormulas = 0;
    // The number side of a numbered formula, the caption side of a captioned picture; a reader
    // makes them with 1 and the record then sets the side.
    int side = 1;
    // The block's default formats, for captions.
    LOGFONTW textFont;
    COLORREF textColor = 0;
    LOGFONTW formulaFont;
    COLORREF formulaColor = 0;
    // Where picture objects keep their files.
    std::u16string pictureFolder;
};

// Makes embedded objects by their type code (the code that tags them in paragraph and operation
// records). Each object class joins the table: the document model's own classes when the
// factory is first used, the picture, plot and axis objects when the picture layer registers
// them at start-up. Registration happens before any document is read; afterwards the table is
// only read, from any thread.
class ExtObjectFactory {
public:
    using Make = std::unique_ptr<ExtObject> (*)(const ExtObjectContext& context);

    // The factory with the document model's classes registered; made on first use.
    static ExtObjectFactory& Instance();

    // Replaces what the type code made before; a code outside 1 to 6 is ignored.
    void Register(int typeCode, Make make);
    bool CanMake(int typeCode) const;
    // A new object of the type, not yet read or measured; null for a code that no class has
    // joined or one outside 1 to 6.
    std::unique_ptr<ExtObject> Create(int typeCode, const ExtObjectContext& context) const;

    // Picture insertion: a picture object (its file in context.pictureFolder, named after
    // baseName) that has loaded its picture from the file at path or, with isUrl, from the
    // address; null when loading failed, leaving nothing behind.
    using LoadPictureFrom = std::unique_ptr<ExtObject> (*)(const ExtObjectContext& context,
                                                           const std::u16string& baseName,
                                                           const std::u16string& path, int isUrl);
    // The picture class joins with its loader; null removes it.
    void RegisterPictureLoader(LoadPictureFrom load);
    // Null also when no picture class has joined.
    std::unique_ptr<ExtObject> LoadPicture(const ExtObjectContext& context,
                                           const std::u16string& baseName,
                                           const std::u16string& path, int isUrl) const;

private:
    std::array<Make, kLastExtObjectType + 1> byType_{};
    LoadPictureFrom loadPicture_ = nullptr;
};

// Adds the document model's own object classes to the factory.
void RegisterDocumentObjectClasses(ExtObjectFactory& factory);

}  // namespace Editor
