/*
 * The probe's recording half: each method appends one line to calls before it does anything else,
 * so the log keeps the order of arrival. Arguments are written by value, and element pointers and
 * requests are moved into the probe's public fields for the test to inspect.
 */
#include "support/ProbeElement.h"

#include "platform/Utf16.h"

namespace formulatest {

bool ProbeElement::Exit(const char* name, bool select) {
    calls.push_back(std::string(name) + "(" + (select ? "1" : "0") + ")");
    return exitAnswer;
}

bool ProbeElement::InsertCharHere(char16_t ch, int style) {
    calls.push_back("InsertCharHere(" + Utf16ToUtf8(std::u16string(1, ch)) + "," +
                    std::to_string(style) + ")");
    return true;
}

int ProbeElement::NewLineHere(int& handled) {
    calls.push_back("NewLineHere(" + std::to_string(handled) + ")");
    return newLineAnswer;
}

bool ProbeElement::InsertObjectHere(std::unique_ptr<MEObject> element) {
    calls.push_back("InsertObjectHere");
    // Keeps the last element only; a second call destroys the one before it.
    inserted = std::move(element);
    return true;
}

int ProbeElement::TypeChar(char16_t ch, int style, const FormulaNotation* notation) {
    calls.push_back("TypeChar(" + Utf16ToUtf8(std::u16string(1, ch)) + "," + std::to_string(style) +
                    (notation ? ",notation)" : ")"));
    return 0;
}

bool ProbeElement::Insert(MEObjectParameter r) {
    // The type code is read before the move on the next line.
    calls.push_back("Insert(" + std::to_string(r.TypeCode) + ")");
    request = std::move(r);
    return true;
}

bool ProbeElement::InsertHere(MEObjectParameter r) {
    calls.push_back("InsertHere(" + std::to_string(r.TypeCode) + ")");
    request = std::move(r);
    return true;
}

bool ProbeElement::PasteHere(ElementList& list) {
    // The count is logged first, since the list is emptied below.
    calls.push_back("PasteHere(" + std::to_string(list.size()) + ")");
    for (auto& element : list) pasted.push_back(std::move(element));
    // The moves leave null pointers behind, so the caller gets an empty list back.
    list.clear();
    return true;
}

}  // namespace formulatest
