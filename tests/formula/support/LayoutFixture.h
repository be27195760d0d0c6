#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formula/row/MESequence.h"
#include "support/KeyScript.h"
#include "support/SymbolFixture.h"

namespace formulatest {

// Recording metrics of the fixture: entry 0 (-16) has ascent 16, descent 4, advance 8; entry 1
// (-20, Latin letters) ascent 20, descent 5, advance 10. The script fonts (x 0.72: -11 and -14)
// give a digit ascent 10, descent 3 and advance 5.
struct Layout : SymbolFixture {
    std::unique_ptr<MESequence> root;

    // A formula typed into a root row, measured and placed at (0, 0); the log then holds what
    // comes after.
    MESequence& Build(std::string_view keys) {
        root = std::make_unique<MESequence>(nullptr);
        PlayKeys(*root, keys, nullptr);
        root->Measure(dc, fonts, nullptr);
        root->SetPosition(0, 0);
        dc.ClearLog();
        return *root;
    }

    // The drawing calls of a draw pass that are strokes, not text.
    std::vector<std::string> Strokes(MEObject& element, bool active = false) {
        return Drawn(element,
                     {"SelectPen", "MoveTo", "LineTo", "BitBlt", "mem", "CreateCompatibleDC"},
                     active);
    }

    // The calls of a draw pass that begin with one of the names.
    std::vector<std::string> Drawn(MEObject& element, std::initializer_list<const char*> names,
                                   bool active = false) {
        dc.ClearLog();
        element.Draw(dc, fonts, active, false);
        std::vector<std::string> out;
        for (const std::string& line : dc.Log()) {
            for (const char* call : names) {
                if (line.starts_with(call)) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }
};

}  // namespace formulatest
