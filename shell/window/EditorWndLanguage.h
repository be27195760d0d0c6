#pragma once

#include "formula/interface/FormulaNotation.h"

class LanguageModules;

// What the editing window takes from the language files when it is made: the notation its
// formulas are built with, the reading direction of the program and whether formulas are typed
// in English.
struct EditorWndLanguage {
    FormulaNotation notation;
    int rightToLeft = 0;
    int englishFormulas = 1;

    static EditorWndLanguage FromModules(const LanguageModules& modules);
};
