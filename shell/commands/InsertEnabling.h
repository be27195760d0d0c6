#pragma once

#include <string_view>

// Where the caret stands, as far as the insert commands care: the type code of the embedded
// object that holds it (0 for none), whether it is in a table, whether its formula path passes
// through a series table, and the caption side of an active captioned picture.
struct InsertContext {
    int activeType = 0;
    bool caretInTable = false;
    bool inSeriesTable = false;
    int captionSide = 0;

    friend bool operator==(const InsertContext&, const InsertContext&) = default;
};

// Whether an insert command is enabled, and the UI key of the text its menu item shows (empty:
// the item keeps its text).
struct InsertCommandState {
    bool enabled = true;
    std::u16string_view labelKey;
};

// The commands this answers for, in menu order, then the series table button.
inline constexpr int kInsertStateCommands[] = {40019, 40020, 40023, 41429,
                                               41430, 41420, 41421, 32813};

// The state of one of those commands; any other id is enabled and keeps its text.
InsertCommandState InsertCommandStateOf(int id, const InsertContext& context);
