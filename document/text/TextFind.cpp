#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <array>
#include <unordered_map>

#include "document/flow/ExtObject.h"
#include "document/flow/Text.h"
#include "document/objects/FormulaObject.h"
#include "document/objects/ScribedExtObject.h"

// Finding a pattern (itself a paragraph block, whose formulas match formulas) in a paragraph
// block, and comparing two blocks.

namespace Editor {

namespace {

// Lower-case forms of single characters in one locale, as a search compares them; each
// character is mapped once per search.
class CaseFolder {
public:
    explicit CaseFolder(const std::string& locale) : locale_(locale) {
        for (char16_t c = 0; c < kAscii; ++c) ascii_[c] = Map(c);
    }

    const std::u16string& Lower(char16_t c) {
        if (c < kAscii) return ascii_[c];
        auto found = other_.find(c);
        if (found == other_.end()) found = other_.emplace(c, Map(c)).first;
        return found->second;
    }

private:
    static constexpr char16_t kAscii = 128;

    std::u16string Map(char16_t c) const {
        UChar out[8];
        UErrorCode status = U_ZERO_ERROR;
        const UChar in = c;
        const int32_t length = u_strToLower(out, 8, &in, 1, locale_.c_str(), &status);
        if (U_FAILURE(status) || length <= 0 || length > 8) return std::u16string(1, c);
        return std::u16string(reinterpret_cast<const char16_t*>(out), static_cast<size_t>(length));
    }

    std::string locale_;
    std::array<std::u16string, kAscii> ascii_;
    std::unordered_map<char16_t, std::u16string> other_;
};

bool IsFormula(const ExtObject* object) {
    return object && object->GetType() == kFormulaObject;
}

}  // namespace

bool Text::Find(const Text* pattern, int forward, int matchCase, int select, int fromCaret,
                const std::string& locale) {
    if (!pattern || pattern->GetType() != kTextBlock) return false;
    // The search enters objects on its way, wherever they stand.
    ForgetObjectSelection();
    const int n = GetSymbolCount();
    const int m = pattern->GetSymbolCount();
    // A pattern longer than the text may still lie in a caption.
    if (m == 0) return false;
    CaseFolder folder(locale);
    auto same = [&](char16_t a, char16_t b) {
        if (a == b) return true;
        return !matchCase && folder.Lower(a) == folder.Lower(b);
    };

    // The object the caret stands at, when it takes keystrokes.
    ExtObject* current = GetExtObjForEdit(caret_);
    if (current && !current->IsEditable()) current = nullptr;

    int p = 0;
    if (fromCaret) {
        p = !forward && !current ? caret_ - m : caret_;
    } else {
        p = forward ? 0 : (current ? n : n - m);
    }
    bool fromEnd = false;
    if (!forward) {
        if (current) {
            if (HasSelection(0)) --p;
            fromEnd = true;
        } else {
            fromEnd = p == n - m;
        }
    }
    // The text is compared at positions up to textLast; captioned objects are searched at every
    // position, also where the rest of the text is shorter than the pattern.
    int textLast = n - m;
    if (!forward) {
        // A backward search that starts at an object still finds the matches before it.
        textLast = std::min(p, n - m);
        p = current ? std::min(p, n - 1) : (fromCaret ? caret_ - 1 : n - 1);
    }
    if (p != caret_ && p >= 0 && p < n) {
        ExtObject* atStart = GetExtObjAt(p);
        current = atStart && atStart->IsEditable() ? atStart : nullptr;
        if (IsFormula(current) && fromEnd) current->CaretToEnd();
    }

    // Objects are looked up through a cursor that follows the search instead of walking the
    // chain from its head at every position.
    ObjectCursor cursor;
    auto objectAt = [&](int pos) -> ExtObject* {
        if (!cursor.object || cursor.position > pos) {
            cursor = {firstObject_.get(), firstObjectPos_};
            if (!cursor.object || cursor.position > pos) return nullptr;
        }
        while (cursor.object->GetNext() &&
               cursor.position + cursor.object->GetDistanceToNext() <= pos) {
            cursor.position += cursor.object->GetDistanceToNext();
            cursor.object = cursor.object->GetNext();
        }
        return cursor.position == pos ? cursor.object : nullptr;
    };
    auto enter = [&](ExtObject* object) {
        if (object == current) return;
        if (forward) {
            object->CaretToStart();
        } else {
            object->CaretToEnd();
        }
        current = object;
    };

    int formulaResult = 0;
    for (; p >= 0 && p < n; p += forward ? 1 : -1) {
        if (symbols_[static_cast<size_t>(p)].code == kObjectPlaceholder) {
            ExtObject* object = objectAt(p);
            if (ScribedExtObject* captioned = AsScribed(object)) {
                enter(object);
                if (captioned->Find(pattern, forward, matchCase, select, fromCaret, locale)) {
                    // The hit lies inside: the object becomes active with its own selection.
                    if (select) {
                        activeObject_ = object;
                        caret_ = p;
                        anchor_ = p;
                    }
                    return true;
                }
            }
        }
        if (p > textLast) continue;
        if (!same(symbols_[static_cast<size_t>(p)].code, pattern->GetSymbolCode(0))) continue;
        bool matched = true;
        formulaResult = 0;
        for (int k = 0; k < m && matched; ++k) {
            const char16_t code = symbols_[static_cast<size_t>(p + k)].code;
            if (!same(code, pattern->GetSymbolCode(k))) {
                matched = false;
                break;
            }
            if (code != kObjectPlaceholder) continue;
            ExtObject* object = objectAt(p + k);
            const ExtObject* wanted = pattern->GetExtObjAt(k);
            if (!IsFormula(object) || !IsFormula(wanted)) {
                matched = false;
                break;
            }
            enter(object);
            formulaResult = static_cast<FormulaObject*>(object)->FindNext(
                static_cast<const FormulaObject*>(wanted), forward, matchCase, select, fromCaret);
            if (formulaResult == -1) {
                matched = false;
            } else if (formulaResult == 1) {
                CollapseSelection();
            }
        }
        if (!matched) continue;
        if (!select) return true;
        ExtObject* single = m == 1 ? objectAt(p) : nullptr;
        if (single && formulaResult == 0 && single->IsEditable()) {
            activeObject_ = single;
            caret_ = p;
            anchor_ = p;
        } else if (forward) {
            anchor_ = p;
            caret_ = p + m;
        } else {
            caret_ = p;
            anchor_ = p + m;
        }
        return true;
    }
    return false;
}

bool Text::IsEqualTo(const LayoutElement* other, int matchCase) const {
    if (!other || other->GetType() != kTextBlock) return false;
    const auto* text = static_cast<const Text*>(other);
    if (text->GetSymbolCount() != GetSymbolCount()) return false;
    const ExtObject* mine = firstObject_.get();
    int minePos = firstObjectPos_;
    const ExtObject* theirs = text->GetFirstObject();
    int theirsPos = text->GetFirstObjectPos();
    for (int i = 0; i < GetSymbolCount(); ++i) {
        const char16_t a = symbols_[static_cast<size_t>(i)].code;
        const char16_t b = text->GetSymbolCode(i);
        if (a != b) {
            if (matchCase ||
                u_foldCase(a, U_FOLD_CASE_DEFAULT) != u_foldCase(b, U_FOLD_CASE_DEFAULT)) {
                return false;
            }
        }
        if (a != kObjectPlaceholder) continue;
        // Both chains advance in step with the placeholders.
        while (mine && minePos < i) {
            minePos += mine->GetDistanceToNext();
            mine = mine->GetNext();
        }
        while (theirs && theirsPos < i) {
            theirsPos += theirs->GetDistanceToNext();
            theirs = theirs->GetNext();
        }
        if (!mine || !theirs || minePos != i || theirsPos != i || !IsFormula(mine) ||
            !IsFormula(theirs)) {
            return false;
        }
        if (!static_cast<const FormulaObject*>(mine)->Matches(
                static_cast<const FormulaObject*>(theirs), matchCase)) {
            return false;
        }
    }
    return true;
}

}  // namespace Editor
