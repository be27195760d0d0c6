/*
 * Classifies through ICU one UTF-16 unit at a time, so surrogate halves answer false.
 */
#include "platform/CharClass.h"

#include <unicode/uchar.h>

bool IsAlphanumeric(char16_t ch) {
    return u_isalnum(static_cast<UChar32>(ch)) != 0;
}
