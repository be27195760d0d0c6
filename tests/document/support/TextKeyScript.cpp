/*
 * Splits a UTF-8 script into bracketed requests and plain characters, plays each on the layout and
 * checks the invariants after it. PlayTextKeys walks the string and hands the text between the
 * brackets to PlayRequest. An unknown or unclosed key throws, while a broken layout comes back as
 * text, and playing stops there with the layout left as it is.
 */
#include "TextKeyScript.h"

#include <memory>
#include <stdexcept>

#include "DocumentPrinter.h"
#include "ProbeObject.h"
#include "document/flow/Layout.h"
#include "document/layout/LayoutInvariants.h"
#include "formula/glyphs/FontAttributeMask.h"
#include "platform/LogFont.h"
#include "platform/Utf16.h"

namespace documenttest {

namespace {

// Names must match exactly, including case. Numbers go through std::stoi, which throws when no
// digits follow the colon and ignores what trails them, so "A:1x" acts as "A:1".
void PlayRequest(Editor::Layout& layout, std::string_view key) {
    if (key == "NL") {
        int handled = 0;
        layout.NewParagraph(&handled, 0, nullptr);
    } else if (key == "BS") {
        layout.Backspace(nullptr, nullptr);
    } else if (key == "DEL") {
        layout.Delete(nullptr, nullptr);
    } else if (key == "L" || key == "S-L") {
        layout.MoveCaretLeft(key == "S-L", 0);
    } else if (key == "R" || key == "S-R") {
        layout.MoveCaretRight(key == "S-R", 0, 0);
    } else if (key.starts_with("O:")) {
        layout.InsertObject(std::make_unique<ProbeObject>(std::stoi(std::string(key.substr(2)))),
                            nullptr);
    } else if (key.starts_with("E:")) {
        layout.InsertObject(
            std::make_unique<EditableProbeObject>(std::stoi(std::string(key.substr(2)))), nullptr);
    } else if (key.starts_with("H:")) {
        // The height is the only attribute the mask lets through.
        const LOGFONTW font = MakeLogFont(u"Arial", -std::stoi(std::string(key.substr(2))));
        layout.SetCharFormat(&font, nullptr, FontAttributeMask::kHeight, 1, 1, nullptr);
    } else if (key.starts_with("A:")) {
        layout.SetSelectionAlignment(std::stoi(std::string(key.substr(2))));
    } else if (key.starts_with("IN:")) {
        layout.SetParagraphFormat(-1.0f, std::stoi(std::string(key.substr(3))), -1, nullptr);
    } else if (key.starts_with("NF:")) {
        layout.InsertScribedFormula(std::stoi(std::string(key.substr(3))), nullptr);
    } else if (key.starts_with("CP:")) {
        layout.InsertScribedImage(std::stoi(std::string(key.substr(3))), 0);
    } else if (key == "LF") {
        layout.TypeChar(10, 0, 0, 0, nullptr, nullptr);
    } else if (key == "LT") {
        // A bare '<' in a script opens a key, so the character itself needs this name.
        layout.TypeChar(u'<', 0, 0, 0, nullptr, nullptr);
    } else {
        throw std::invalid_argument("unknown key <" + std::string(key) + ">");
    }
}

}  // namespace

std::string PlayTextKeys(Editor::Layout& layout, std::string_view keys,
                         const std::function<void()>& afterKey) {
    size_t pos = 0;
    while (pos < keys.size()) {
        std::string name;
        if (keys[pos] == '<') {
            const size_t close = keys.find('>', pos);
            if (close == std::string_view::npos) throw std::invalid_argument("unclosed key");
            // In "a<BS>" pos is 1 and close is 4: name becomes "<BS>" for the fault text, the
            // request is "BS", and pos moves to 5.
            name = std::string(keys.substr(pos, close + 1 - pos));
            PlayRequest(layout, keys.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            // The lead byte gives the length in bytes, 2 for "π". A character outside the BMP
            // becomes two TypeChar calls, and the check waits until both are done.
            const size_t length = Utf8CharLength(static_cast<unsigned char>(keys[pos]));
            name = std::string(keys.substr(pos, length));
            for (char16_t code : Utf8ToUtf16(name))
                layout.TypeChar(code, 0, 0, 0, nullptr, nullptr);
            pos += length;
        }
        std::string fault = Editor::CheckLayoutInvariants(layout);
        // Skipped after a fault, so afterKey cannot hide what the key broke; a fault it causes
        // itself is reported under the same key.
        if (fault.empty() && afterKey) {
            afterKey();
            fault = Editor::CheckLayoutInvariants(layout);
        }
        if (!fault.empty()) return "after " + name + ": " + fault;
    }
    return {};
}

}  // namespace documenttest
