#pragma once

#include <cstdint>
#include <string>

// The ICU locale whose case rules a search follows for a language identifier (primary language
// in the low ten bits): the languages whose lower case differs from the root's ("tr", "az",
// "lt") and a few more by name; the root locale ("") for the others.
std::string SearchLocaleOf(uint16_t languageId);
