/*
 * Gathers what the editing window takes from the language modules into one value: the notation
 * strings, filled in place, and two flags.
 */
#include "shell/EditorWndLanguage.h"

#include "shell/LanguageModules.h"

EditorWndLanguage EditorWndLanguage::FromModules(const LanguageModules& modules) {
    EditorWndLanguage language;
    modules.FillLocaleStrings(language.notation);
    language.rightToLeft = modules.IsRTLVersion();
    language.englishFormulas = modules.IsEnglishFormulaLanguage();
    return language;
}
