#pragma once

#include "pictures/PictureNumbers.h"

// Adds the picture object to the document model's object factory (type code 2, and the picture
// insertion that loads one from a file or an address) and gives pictures read from documents
// and journals the session's picture numbers. The program calls it at start-up, before any
// document is read.
void RegisterPictureObjects(Editor::NextPictureNumber nextPictureNumber);
