#pragma once

#include <cstdint>
#include <functional>

// The numbers of the session's temporary pictures, which the shell's environment hands out.
// A picture read from a document or a journal takes a fresh one instead of the number stored
// with it: a stored number could collide with a picture of this session or escape the clean-up
// at the end of the run.
namespace Editor {

// Gives the next number, or -1 when none is left.
using NextPictureNumber = std::function<int32_t()>;

// Installed at start-up; an empty function removes it.
void SetPictureNumberSource(NextPictureNumber source);
// The next number; -1 without a source or when none is left.
int32_t TakePictureNumber();

}  // namespace Editor
