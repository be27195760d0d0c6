/*
 * Reads the language modules once into a plain value that is returned whole and keeps no reference
 * to them.
 */
#include "shell/window/EditorWndLanguage.h"

#include "shell/language/LanguageModules.h"

EditorWndLanguage EditorWndLanguage::FromModules(const LanguageModules& modules) {
    EditorWndLanguage language;
    modules.FillLocaleStrings(language.notation);
    language.rightToLeft = modules.IsRTLVersion();
    language.englishFormulas = modules.IsEnglishFormulaLanguage();
    return language;
}
