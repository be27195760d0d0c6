/*
 * Builds one paragraph that mixes the object kinds a Word export has to handle, and brings the
 * shared picture and outside-program helpers into this namespace. The layout is made first with
 * placeholders, its default fonts are read to build the numbered and captioned objects, and all
 * objects are measured before they replace the placeholders.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/flow/Layout.h"
#include "document/flow/Text.h"
#include "document/objects/ScribedFormulaObject.h"
#include "document/objects/ScribedImageObject.h"
#include "pictures/ImageObject.h"
#include "platform/RasterDeviceContext.h"
#include "support/ConvertDocuments.h"
#include "support/DocumentPrinter.h"
#include "support/FormulaObjectFixture.h"
#include "support/OutsideTools.h"
#include "support/ProbeObject.h"

// Documents and outside checks of the Word export's tests.
namespace wordtest {

using converttest::Checkerboard;
using converttest::HasProgram;
using converttest::Output;
using converttest::Picture;

// A paragraph "<objects> ." of a formula, a picture, a number line that draws no picture, a
// right- and a left-numbered formula, and pictures captioned below and above.
inline std::unique_ptr<Editor::Layout> ObjectDocument() {
    // Seven placeholders, filled by position from the seven objects below; keep the count and
    // order of both in step.
    auto layout = documenttest::BuildStyledLayout("\"{1}{2}{4}{5}{5}{6}{6}.\"");
    LOGFONTW textFont{}, formulaFont{};
    COLORREF textColor = 0, formulaColor = 0;
    layout->GetDefaultFonts(&textFont, &textColor, &formulaFont, &formulaColor);
    auto numbered = [&](int numberOnLeft) {
        auto object = std::make_unique<Editor::ScribedFormulaObject>(
            layout.get(), &layout->GetNotation(), 0, 0, numberOnLeft, &textFont, textColor,
            &formulaFont, formulaColor);
        // The typed formula becomes the inner object, while the number around it comes from the
        // wrapper.
        object->SetInner(documenttest::TypedFormula("a"));
        return object;
    };
    auto captioned = [&](int captionBelow) {
        auto object = std::make_unique<Editor::ScribedImageObject>(
            layout.get(), &layout->GetNotation(), captionBelow, 0, 0, &textFont, textColor,
            &formulaFont, formulaColor);
        object->SetInner(Picture());
        // The letter tells the two captions apart in the output: B for the one below, A for the
        // one above.
        object->GetCaption()->TypeChar(captionBelow ? u'B' : u'A', 0, 0, 0, nullptr, nullptr);
        return object;
    };
    std::vector<std::unique_ptr<Editor::ExtObject>> objects;
    objects.push_back(documenttest::TypedFormula("x"));
    objects.push_back(Picture());
    objects.push_back(std::make_unique<documenttest::ProbeObject>(Editor::kAxisObject));
    objects.push_back(numbered(0));
    objects.push_back(numbered(1));
    objects.push_back(captioned(1));
    objects.push_back(captioned(0));
    RasterDeviceContext dc;
    // Measuring has to come before the chaining, which moves the vector's objects away.
    for (auto& object : objects) object->Recalc(&dc, 600, -1);
    // The cast is unchecked and relies on block 0 being the text paragraph that the spec
    // describes.
    documenttest::ChainObjects(static_cast<Editor::Text&>(*layout->GetElement(0)),
                               std::move(objects));
    return layout;
}

}  // namespace wordtest
