/*
 * Plays a text script of keys into a root row, so that tests can build and edit formulas as a user
 * would. PlayKeys splits the script into plain characters, which it types, and bracketed names,
 * which PlayRequest turns into calls on the row. After each key the selection marks are checked,
 * so a bad state is reported at the key that caused it. Malformed scripts throw instead of being
 * skipped.
 */
#include "support/KeyScript.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "formula/interface/MEObjectParameter.h"
#include "formula/interface/SelectionMarks.h"
#include "formula/row/MESequence.h"
#include "platform/Utf16.h"

namespace formulatest {

namespace {

using Move = bool (MEObject::*)(bool);

struct MoveKey {
    std::string_view name;
    Move move;
};

constexpr MoveKey kMoves[] = {
    {"L", &MEObject::MoveLeft}, {"R", &MEObject::MoveRight}, {"U", &MEObject::MoveUp},
    {"D", &MEObject::MoveDown}, {"H", &MEObject::MoveHome},  {"E", &MEObject::MoveEnd},
};

// The numbers of a key's fields, separated by ':', each read in its base.
std::vector<int> Numbers(std::string_view text, std::initializer_list<int> bases) {
    std::vector<int> out;
    const int* base = bases.begin();
    // Reads at most as many fields as there are bases: "8:12" with bases 10 and 16 gives 8 and 18.
    // Missing fields shorten the result, so callers check its size.
    while (!text.empty() && base != bases.end()) {
        const size_t colon = text.find(':');
        out.push_back(std::stoi(std::string(text.substr(0, colon)), nullptr, *base++));
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return out;
}

void PlayRequest(MESequence& root, std::string_view key, const FormulaNotation* notation) {
    const bool select = key.starts_with("S-");
    // The Shift prefix is stripped for caret moves only. The requests below compare the whole key,
    // so "S-BS" ends as an unknown key.
    const std::string_view name = select ? key.substr(2) : key;
    for (const MoveKey& m : kMoves) {
        if (m.name == name) {
            (root.*m.move)(select);
            return;
        }
    }
    if (key == "BS") {
        root.Backspace();
    } else if (key == "DEL") {
        root.Delete();
    } else if (key == "NL") {
        int handled = 0;
        root.NewLine(handled);
    } else if (key == "LT") {
        root.TypeChar(u'<', 0, notation);
    } else if (key.starts_with("I:")) {
        // An insert request: type code, then the sub-code in hexadecimal, then the rows and the
        // columns.
        const std::vector<int> fields = Numbers(key.substr(2), {10, 16, 10, 10});
        // The type code is required, and at() throws when it is absent; the other fields keep the
        // request's own defaults.
        MEObjectParameter request(fields.at(0));
        if (fields.size() > 1) request.Kind = static_cast<uint16_t>(fields[1]);
        if (fields.size() > 2) request.Rows = fields[2];
        if (fields.size() > 3) request.Columns = fields[3];
        root.Insert(request);
    } else if (key.starts_with("TC:")) {
        const std::vector<int> fields = Numbers(key.substr(3), {10, 10, 10});
        // An omitted column or row is passed as -1.
        root.TableCommand(fields.at(0), fields.size() > 1 ? fields[1] : -1,
                          fields.size() > 2 ? fields[2] : -1);
    } else if (key == "REC") {
        // Must come after the "I:" test, because "I:1" also has a colon in second place and would
        // be typed as a character.
        root.RecognizeFunctionNames(notation);
    } else if (key.size() >= 3 && key[1] == ':') {
        const std::u16string ch = Utf8ToUtf16(std::string(key.substr(2)));
        // The style is a single digit, so "5:p" types p with style 5.
        root.TypeChar(ch.at(0), key[0] - '0', notation);
    } else {
        throw std::invalid_argument("unknown key <" + std::string(key) + ">");
    }
}

// Every key leaves the selection marks true to the selections they stand for.
void CheckMarks(const MESequence& root) {
    const std::string fault = SelectionMarks::Check(root);
    if (!fault.empty()) throw std::logic_error("selection marks: " + fault);
}

}  // namespace

void PlayKeys(MESequence& root, std::string_view keys, const FormulaNotation* notation) {
    // Working in UTF-16 makes a character such as π one unit and so one TypeChar call.
    const std::u16string text = Utf8ToUtf16(std::string(keys));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'<') {
            const size_t end = text.find(u'>', i);
            if (end == std::u16string::npos) throw std::invalid_argument("unclosed key name");
            PlayRequest(root, Utf16ToUtf8(text.substr(i + 1, end - i - 1)), notation);
            // Moves to the closing bracket; the loop's increment then steps past it.
            i = end;
        } else {
            root.TypeChar(text[i], 0, notation);
        }
        CheckMarks(root);
    }
}

std::unique_ptr<MESequence> Built(std::string_view keys) {
    auto root = std::make_unique<MESequence>(nullptr);
    PlayKeys(*root, keys, nullptr);
    return root;
}

}  // namespace formulatest
