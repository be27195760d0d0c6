#pragma once

#include <string>

namespace Editor {

class Layout;
class Text;

// Checks that a layout and everything inside it hold the model's invariants, so that tests and
// fuzz targets can run it after every step of an edit: normal form; caret and anchor inside
// their blocks; per paragraph block at least one style, style runs, paragraph records and the
// object chain in step with the symbols (or flagged for repair), lines either absent or with
// rising ends (covering the symbols once laid out), the active object and every object cursor
// null or in the chain; per table the full grid of cell layouts; per layout, every block that no
// paint pass is due for stands as that pass would leave it (laid out, its objects measured, its
// columns fitted), and with nothing due the blocks stand one after the other from where the last
// layout walk began, their heights summing to the total height it remembers. Answers an empty
// string, or a description of the first fault found and where.
std::string CheckLayoutInvariants(const Layout& layout);
std::string CheckTextInvariants(const Text& text);

}  // namespace Editor
