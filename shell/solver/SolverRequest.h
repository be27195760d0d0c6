#pragma once

#include <string>

class EditingSession;
class EditorWnd;
class LanguageLoader;
class SolverLink;

// Sends the first formula of the selection, else the formula that holds the caret, to the
// solver; with wantAnswer the session's name goes with it, and that formula is selected first
// (the caret after it), where the solution will be pasted. Without a formula nothing happens;
// without a running solver the user is told to start it, and nothing is sent.
void SendFormulaToSolver(EditorWnd& window, EditingSession& session, const SolverLink& link,
                         const LanguageLoader& strings, const std::u16string& sessionName,
                         int wantAnswer);
