#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "document/flow/ExtObject.h"
#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "pictures/ImageObject.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/ProbeObject.h"

namespace converttest {

// A small red and white checkerboard: a picture whose every export can be told apart from blank.
inline Bitmap Checkerboard() {
    Bitmap bitmap(24, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 24; ++x) {
            if ((x / 4 + y / 4) % 2) bitmap.SetPixel(x, y, RGB(200, 30, 30));
        }
    }
    return bitmap;
}

inline std::unique_ptr<Editor::ImageObject> Picture() {
    auto picture = std::make_unique<Editor::ImageObject>(u"", u"");
    picture->CopyBitmapFrom(Checkerboard());
    return picture;
}

// A document in the printed form of the document tests (documenttest::BuildStyledLayout), its
// objects being probes of the type each placeholder names.
inline std::unique_ptr<Editor::Layout> Document(std::string_view spec) {
    return documenttest::BuildStyledLayout(spec);
}

// The objects put in place of the placeholders of one paragraph block, in text order.
inline void PlaceObjects(Editor::Layout& layout, int block,
                         std::vector<std::unique_ptr<Editor::ExtObject>> objects) {
    auto& text = static_cast<Editor::Text&>(*layout.GetElement(block));
    documenttest::ChainObjects(text, std::move(objects));
}

inline std::unique_ptr<Editor::ExtObject> Formula(std::string_view keys) {
    return documenttest::TypedFormula(keys);
}

// A numbered formula, its number "(1.1)" on the right, with the keys typed into its formula.
inline std::unique_ptr<Editor::ExtObject> NumberedFormula(Editor::Layout& owner,
                                                          std::string_view keys) {
    const LOGFONTW font = documenttest::FormulaFont();
    auto numbered = std::make_unique<Editor::ScribedFormulaObject>(&owner, nullptr, 0, 0, 0, &font,
                                                                   0, &font, 0);
    formulatest::PlayKeys(*numbered->GetFormula()->GetRootRow(), keys, nullptr);
    return numbered;
}

// A captioned picture, its caption below, holding the picture and the caption text.
inline std::unique_ptr<Editor::ExtObject> CaptionedPicture(
    Editor::Layout& owner, std::unique_ptr<Editor::ExtObject> picture,
    std::u16string_view caption) {
    const LOGFONTW font = documenttest::FormulaFont();
    auto captioned =
        std::make_unique<Editor::ScribedImageObject>(&owner, nullptr, 1, 0, 0, &font, 0, &font, 0);
    captioned->SetInner(std::move(picture));
    for (char16_t c : caption) captioned->GetCaption()->TypeChar(c, 0, 0, 0, nullptr, nullptr);
    return captioned;
}

}  // namespace converttest
