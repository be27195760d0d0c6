#pragma once

#include <cstdint>
#include <string_view>

// The whole number at the start of a field's text, as the dialogs read it: blanks, a sign and
// the digits up to the first other character. Long numbers stop growing at a bound far beyond
// any value a dialog accepts, so nothing overflows. False when no digit is there.
bool ReadLeadingNumber(std::u16string_view text, int64_t* value);
