#include "shell/solver/SolverRequest.h"

#include <memory>
#include <vector>

#include "document/flow/Layout.h"
#include "document/objects/FormulaObject.h"
#include "platform/MemoryStream.h"
#include "platform/NoticeService.h"
#include "platform/RecordWriter.h"
#include "shell/language/LanguageLoader.h"
#include "shell/solver/SolverLink.h"
#include "shell/solver/SolverMessage.h"
#include "shell/window/EditingSession.h"
#include "shell/window/EditorWnd.h"

namespace {

constexpr char16_t kOpenSolverKey[] = u"OpenSolverBefore";
constexpr char16_t kSiteKey[] = u"AboutDialogSite";

Editor::FormulaObject* AsFormula(Editor::ExtObject* object) {
    return object && object->GetType() == Editor::kFormulaObject
               ? dynamic_cast<Editor::FormulaObject*>(object)
               : nullptr;
}

// The root row's element record, as the solver reads it.
std::vector<uint8_t> RowRecord(const Editor::FormulaObject& formula) {
    MemoryStream stream;
    RecordWriter writer(stream);
    if (!formula.GetRootRow()->Save(writer, 0, false) || !writer.Ok()) return {};
    return stream.TakeData();
}

}  // namespace

void SendFormulaToSolver(EditorWnd& window, EditingSession& session, const SolverLink& link,
                         const LanguageLoader& strings, const std::u16string& sessionName,
                         int wantAnswer) {
    Editor::Layout& document = window.GetLayout();
    std::unique_ptr<Editor::Layout> selection = session.MakeDocumentLayout();
    document.CopySelection(selection.get(), wantAnswer);
    Editor::FormulaObject* formula = AsFormula(selection->GetFirstFormulaObject());
    if (!formula) formula = AsFormula(document.GetActiveObject());
    if (!formula) return;
    // The record is taken before the caret moves: the formula may be the one that holds it.
    const std::vector<uint8_t> record = RowRecord(*formula);
    if (wantAnswer) {
        // The formula is selected as an object, not entered, with the caret after it: that is
        // where the solution goes.
        document.MoveCaretToSelectionStart();
        if (document.FindNextFormula(0, 0)) {
            document.SelectObjectAtCaret();
            document.SwapCaretAndAnchor();
        }
        session.Invalidate();
    }
    if (!link.IsSolverRunning()) {
        Notices().Notice(strings.GetString(kOpenSolverKey) + u"\n" + strings.GetString(kSiteKey));
        return;
    }
    if (record.empty()) return;
    link.SendRequest(solver_message::BuildRequest(wantAnswer != 0, sessionName, record));
}
