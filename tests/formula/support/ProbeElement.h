/*
 * Takes the place of a real container so that a test can see which handler a key or command was
 * routed to. Handlers under test append to calls and return an answer that is either fixed or set
 * by the test beforehand, and elements or requests handed over stay in the fields below. The other
 * overrides only satisfy the interface: they give neutral answers and leave no trace in the log,
 * so a missing line proves nothing about them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formula/interface/MEObject.h"

namespace formulatest {

// A stand-in container for routing tests: every call that reaches it is logged as one line
// ("InsertCharHere(a,0)"), and the exits answer exitAnswer.
class ProbeElement : public MEObject {
public:
    // Without a parent the probe is the top of its tree.
    ProbeElement() : MEObject(nullptr) {}

    // Nothing here empties the log; a test that acts twice sees the lines of both steps unless it
    // clears them.
    std::vector<std::string> calls;
    // Shared by MoveRight and the six ChildExit handlers; set it before the call.
    bool exitAnswer = false;
    // Returned by NewLineHere, which logs the handled flag it was given and leaves it unchanged.
    int newLineAnswer = 0;
    // What InsertObjectHere and PasteHere were given.
    std::unique_ptr<MEObject> inserted;
    // Grows with every paste, while inserted holds just the latest element.
    ElementList pasted;
    // Filled by both Insert and InsertHere, the later call winning; the log line tells which one
    // it was.
    MEObjectParameter request;

    // Answered by IsFunctionName.
    bool functionName = false;

    int GetType() const override { return -1; }
    bool IsFunctionName() const override { return functionName; }
    bool MoveRight(bool select) override { return Exit("MoveRight", select); }
    bool ChildExitLeft(bool select) override { return Exit("ChildExitLeft", select); }
    bool ChildExitRight(bool select) override { return Exit("ChildExitRight", select); }
    bool ChildExitUp(bool select) override { return Exit("ChildExitUp", select); }
    bool ChildExitDown(bool select) override { return Exit("ChildExitDown", select); }
    bool ChildExitHome(bool select) override { return Exit("ChildExitHome", select); }
    bool ChildExitEnd(bool select) override { return Exit("ChildExitEnd", select); }
    void CaretToStart() override { calls.push_back("CaretToStart"); }
    void CaretToEnd() override { calls.push_back("CaretToEnd"); }

    void ApplyDivisionSign(const FormulaNotation*) override {}
    int TypeChar(char16_t ch, int style, const FormulaNotation* notation) override;
    bool InsertCharHere(char16_t ch, int style) override;
    int NewLineHere(int& handled) override;
    // Logged, but answers false, where the insert handlers answer true.
    bool BackspaceHere() override {
        calls.push_back("BackspaceHere");
        return false;
    }
    bool DeleteHere() override {
        calls.push_back("DeleteHere");
        return false;
    }
    // Refuses without a log line, and the element dies with the by-value pointer; InsertObjectHere
    // is the one that keeps it.
    bool InsertObject(std::unique_ptr<MEObject>) override { return false; }
    bool InsertObjectHere(std::unique_ptr<MEObject> element) override;
    int CopySelection(std::unique_ptr<MESequence>&) override { return 0; }
    bool Insert(MEObjectParameter request) override;
    bool InsertHere(MEObjectParameter request) override;
    bool PasteHere(ElementList& list) override;

    bool HasSelection() const override { return false; }
    void ResetSelection() override { calls.push_back("ResetSelection"); }
    // How many times ClearSelection reached the element.
    int clears = 0;
    // Counted apart, so that calls compares equal however often a selection is cleared.
    void ClearSelection() override { ++clears; }
    void CaretToSelectionStart() override {}
    void CaretToSelectionEnd() override {}
    void RecognizeFunctionNames(const FormulaNotation*) override {}
    void UnwrapSoleBrackets() override {}
    int HitTest(int, int, bool) override { return 0; }
    void SetColor(COLORREF color) override { color_ = color; }

    // A probe cannot be stored: passing one to Saved fails the test.
    bool Save(RecordWriter&, int, bool) const override { return false; }
    bool Load(RecordReader&, int, bool) override { return false; }
    int ComputeHash() const override { return 0; }
    bool AppendColumn() override { return false; }
    bool AppendRow() override { return false; }
    bool InsertColumn(int) override { return false; }
    bool InsertRow(int) override { return false; }
    bool RemoveColumn(int) override { return false; }
    bool RemoveRow(int) override { return false; }
    void TableCommand(int, int, int) override {}
    bool CanAppendColumn() const override { return false; }
    bool CanAppendRow() const override { return false; }
    bool CanInsertColumn() const override { return false; }
    bool CanInsertRow() const override { return false; }
    bool CanRemoveColumn() const override { return false; }
    bool CanRemoveRow() const override { return false; }
    bool IsTableCommandAvailable(int) const override { return false; }
    MEObject* FindNext(const MEObject&, bool, bool, bool, bool) override { return nullptr; }
    MEObject* FindFirstOfType(int) override { return nullptr; }
    MEObject* GetActiveOfType(int) override { return nullptr; }
    // Equal to everything, so that tests can tell which side of a comparison was asked.
    bool IsEqual(const MEObject&) const override { return true; }
    bool Matches(const MEObject&, bool) const override { return false; }

private:
    // Logs the name with the select flag as a digit, so ChildExitUp(true) gives "ChildExitUp(1)",
    // then answers exitAnswer.
    bool Exit(const char* name, bool select);
};

}  // namespace formulatest
