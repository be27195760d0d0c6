/*
 * Turns a journal keyword into a default-constructed operation: the kinds are tried in numeric
 * order until one's keyword matches, then the class of that kind is made. The object holds no
 * journal values yet; reading its own fields is a separate step.
 */
#include "shell/operations/OperationOfKeyword.h"

#include "shell/operations/FormatOperations.h"
#include "shell/operations/FragmentOperations.h"
#include "shell/operations/InsertionOperations.h"
#include "shell/operations/MarkOperations.h"
#include "shell/operations/TypingOperations.h"

namespace {

// A new kind needs a case here as well as a keyword. With the keyword alone, the search finds the
// kind but still returns null, just as for an unknown keyword.
std::unique_ptr<EditorOperation> MakeOperationOfKind(int kind) {
    switch (kind) {
        case kNoOperation:
            return std::make_unique<NoOperation>();
        case kTypeTextOperation:
            return std::make_unique<TypeTextOperation>();
        case kTypeDeleteOperation:
            return std::make_unique<TypeDeleteOperation>();
        case kTypeBackspaceOperation:
            return std::make_unique<TypeBackspaceOperation>();
        case kCreateObjectOperation:
            return std::make_unique<CreateObjectOperation>();
        case kChangeFontOperation:
            return std::make_unique<ChangeFontOperation>();
        case kPasteOperation:
            return std::make_unique<PasteOperation>();
        case kCreateTableOperation:
            return std::make_unique<CreateTableOperation>();
        case kInsertMEObjectOperation:
            return std::make_unique<InsertMEObjectOperation>();
        case kChangeFormulaObjectOperation:
            return std::make_unique<ChangeFormulaObjectOperation>();
        case kChangeParDataOperation:
            return std::make_unique<ChangeParDataOperation>();
        case kDoOptionOperation:
            return std::make_unique<DoOptionOperation>();
        case kUndoMarkOperation:
            return std::make_unique<UndoOperation>();
        case kRedoMarkOperation:
            return std::make_unique<RedoOperation>();
        case kColumnWidthOperation:
            return std::make_unique<ColumnWidthOperation>();
        case kPageSetupOperation:
            return std::make_unique<PageSetupOperation>();
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<EditorOperation> MakeOperationOfKeyword(std::string_view keyword) {
    // Refused before the search, so that it cannot match a kind for which OperationKeyword might
    // give an empty text.
    if (keyword.empty()) return nullptr;
    // The upper bound is inclusive, and a kind above kLastOperationKind is not found even if it
    // has a case above. If two kinds shared a keyword, the lower one would win.
    for (int kind = kNoOperation; kind <= kLastOperationKind; ++kind) {
        if (OperationKeyword(kind) == keyword) return MakeOperationOfKind(kind);
    }
    return nullptr;
}
