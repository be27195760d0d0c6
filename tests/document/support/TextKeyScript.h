#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Editor {
class Layout;
}  // namespace Editor

namespace documenttest {

// Plays keys into a layout as the editing window hands them on, with no layout or drawing pass
// in between, and runs the invariant check after every key. Every character is typed at the
// caret (Layout::TypeChar, level 0); a key name in angle brackets is a request:
//   <NL>          Enter
//   <BS> <DEL>    Backspace, Delete
//   <L> <R>       caret left, right; <S-L> <S-R> with Shift
//   <O:2>         an object of that type without a caret, inserted at the caret
//   <E:1>         an object of that type that takes keystrokes, inserted at the caret
//   <NF:0>        a numbered formula, its number on the right (1: on the left)
//   <CP:1>        a captioned picture, its caption below the picture (0: above)
//   <H:32>        the selection (or the next typed symbols) in a height of 32 pixels
//   <A:1>         the selected paragraphs aligned (0 left, 1 centre, 2 right)
//   <IN:20>       the selected paragraphs indented by 20 pixels at the left
//   <LF>          a line feed typed
//   <LT>          the character '<'
// The text is UTF-8, so "π" may be written as it is. Answers "" or the first fault found: the
// key that caused it and what is wrong. afterKey, when given, runs after each key's check (a
// relayout, say), and the check runs again after it.
std::string PlayTextKeys(Editor::Layout& layout, std::string_view keys,
                         const std::function<void()>& afterKey = {});

}  // namespace documenttest
