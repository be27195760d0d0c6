/*
 * Checks the undo history as two lists, done and undone: undo takes the last done record to the
 * end of the undone list, and redo takes it back the same way. The tests tell records apart by
 * their character, so a move can be checked by the record it returns. Group marks are ordinary
 * records at which the loops here stop. The saved state is checked after each step of one long
 * run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/operations/InsertionOperations.h"
#include "shell/operations/OperationHistory.h"
#include "shell/operations/TypingOperations.h"

namespace {

// Records told apart by their character.
std::unique_ptr<EditorOperation> Typed(char16_t c) {
    return std::make_unique<TypeTextOperation>(c, false, 0);
}

// A null record becomes '-', a character no test adds, so an unexpectedly empty list fails the
// comparison instead of crashing it.
char16_t CharOf(const EditorOperation* record) {
    return record ? record->GetChar() : u'-';
}

TEST(OperationHistoryTest, EmptyListsGiveNothingAndStayEmpty) {
    OperationHistory history;
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.MoveLastToUndone(), nullptr);
    EXPECT_EQ(history.MoveLastToDone(), nullptr);
    EXPECT_EQ(history.PeekUndone(), nullptr);
    EXPECT_FALSE(history.CanUndo() || history.CanRedo());
}

TEST(OperationHistoryTest, RecordsMoveBetweenTheTailsOfTheTwoLists) {
    OperationHistory history;
    history.Add(Typed(u'A'));
    history.Add(Typed(u'B'));
    EXPECT_EQ(CharOf(history.MoveLastToUndone()), u'B');
    EXPECT_EQ(CharOf(history.MoveLastToUndone()), u'A');
    EXPECT_FALSE(history.CanUndo());
    // The undone list is [B, A]: A comes back first.
    EXPECT_EQ(CharOf(history.PeekUndone()), u'A');
    EXPECT_EQ(CharOf(history.MoveLastToDone()), u'A');
    EXPECT_EQ(CharOf(history.PeekUndone()), u'B');
    EXPECT_TRUE(history.CanUndo());

    // A new action ends redo; under ASan the dropped record is freed once.
    history.Add(Typed(u'C'));
    // Before C was added the lists were [A] done and [B] undone. Adding empties the undone list
    // and gives [A, C], so B can no longer come back.
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(CharOf(history.MoveLastToUndone()), u'C');
    EXPECT_EQ(CharOf(history.MoveLastToUndone()), u'A');
}

// The editing window's steps: undo stops at a group mark, which moves over last; redo moves the
// mark back first and stops at the mark of the next group.
TEST(OperationHistoryTest, AGroupIsUndoneUpToItsMarkAndRedoneInOrder) {
    OperationHistory history;
    history.Add(std::make_unique<NoOperation>());
    history.Add(Typed(u'X'));
    history.Add(Typed(u'Y'));
    std::u16string undone;
    // The record is moved before its kind is checked, so the mark that ends the loop has already
    // changed lists. The undone list is then [Y, X, mark].
    for (EditorOperation* r = history.MoveLastToUndone(); r && r->GetKind() != kNoOperation;
         r = history.MoveLastToUndone()) {
        undone += r->GetChar();
    }
    EXPECT_EQ(undone, u"YX");
    EXPECT_FALSE(history.CanUndo());

    ASSERT_EQ(history.PeekUndone()->GetKind(), kNoOperation);
    // Without this the mark would still be last in the undone list and the loop below would end at
    // once.
    history.MoveLastToDone();
    std::u16string redone;
    // This loop looks before it moves, so the mark of a following group would stay undone.
    for (EditorOperation* r = history.PeekUndone(); r && r->GetKind() != kNoOperation;
         r = history.PeekUndone()) {
        redone += history.MoveLastToDone()->GetChar();
    }
    EXPECT_EQ(redone, u"XY");
    EXPECT_FALSE(history.CanRedo());
}

TEST(OperationHistoryTest, ClearingEmptiesEachList) {
    OperationHistory history;
    history.Add(Typed(u'A'));
    history.Add(Typed(u'B'));
    history.MoveLastToUndone();
    history.ClearDone();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    history.ClearUndone();
    EXPECT_FALSE(history.CanRedo());
}

// Whether the document equals its saved state: undo and redo reach it again only along the
// records that lead there.
TEST(OperationHistoryTest, TheSavedStateIsKnownOnlyWhileTheRecordsLeadBackToIt) {
    struct Step {
        const char* name;
        void (*run)(OperationHistory&);
        bool saved;
    };
    auto add = [](OperationHistory& h) { h.Add(Typed(u'x')); };
    auto undo = [](OperationHistory& h) { h.MoveLastToUndone(); };
    auto redo = [](OperationHistory& h) { h.MoveLastToDone(); };
    auto save = [](OperationHistory& h) { h.MarkSaved(); };
    auto clearDone = [](OperationHistory& h) { h.ClearDone(); };
    const Step steps[] = {
        {"new document", [](OperationHistory&) {}, true},
        {"type", add, false},
        {"undo to the start", undo, true},
        {"redo", redo, false},
        {"save", save, true},
        {"type again", add, false},
        {"undo", undo, true},
        {"undo past the save", undo, false},
        {"redo to the save", redo, true},
        {"undo again", undo, false},
        {"a new action drops the way to the save", add, false},
        {"undo", undo, false},
        {"save", save, true},
        {"forget the undo records", clearDone, true},
        {"type", add, false},
        {"forget them while away from the save", clearDone, false},
    };
    // One history runs through all the steps, so an expected value depends on the steps before it.
    // The done list is empty after both clearing steps, yet the first is the saved state and the
    // last is not: the number of records alone cannot give the answer.
    OperationHistory history;
    for (const Step& step : steps) {
        step.run(history);
        EXPECT_EQ(history.IsAtSavedState(), step.saved) << step.name;
    }
}

}  // namespace
