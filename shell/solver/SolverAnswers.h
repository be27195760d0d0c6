#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AppEnvironment;
class CVFile;
class EditingSession;
class EditorWnd;

namespace Editor {
class Layout;
}

// A document the solver sent: a native document record, then perhaps the picture counter.
struct SolverDocument {
    bool read = false;
    bool hasCounter = false;
    uint32_t counter = 0;
};
SolverDocument ReadSolverDocument(CVFile& stream, Editor::Layout& layout,
                                  const std::u16string& picturePrefix);

// What the editor does with the body of a message from the solver: the first byte 'N' replaces
// the document with the one that follows, 'P' pastes the solution that follows at the caret.
class SolverAnswers {
public:
    static constexpr char16_t kWrongFormat[] = u"Wrong format.";

    // environment may be null: then nothing is journalled and no counter is taken.
    SolverAnswers(EditorWnd& window, EditingSession& session, AppEnvironment* environment);

    // Asked before a document the solver sent replaces one with unsaved changes, as New and Open
    // ask: false keeps the document (the request fails; a save the answer started may take the
    // document up again once it has ended).
    void SetReplaceConfirmation(std::function<bool()> confirm) { confirm_ = std::move(confirm); }

    enum class Outcome { kRefused, kDeclined, kDocumentReplaced, kSolutionPasted };
    // Acts on a body; a body of another kind, an empty one and a document that does not read
    // are reported as "Wrong format.", and the document stays as it was; so does it, without a
    // report, when the user declines the replacement.
    Outcome Act(const std::vector<uint8_t>& body);

    // The document becomes the one in the stream, as one recorded paste into an empty document
    // from which the journal starts again, with the default page. 0 when the stream holds no
    // readable document, -1 when the replacement was declined: then the document, its history
    // and its journal stay as they were.
    int ReplaceWithSolverDocument(CVFile& stream);
    // Inserts the solution in the stream at the caret as one undoable, journalled edit, the
    // selection collapsed first; 0 when it does not read, and nothing is inserted.
    int PasteSolution(CVFile& stream);

private:
    // A counter from outside only moves this session's counter on, never back.
    void TakeCounter(const SolverDocument& document);

    EditorWnd& window_;
    EditingSession& session_;
    AppEnvironment* environment_;
    std::function<bool()> confirm_;
};
