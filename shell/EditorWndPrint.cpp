#include "shell/EditorWnd.h"

// Printing pages of the document (filled in with the printing step).

void EditorWnd::PrintPages(DeviceContext&, int, int) {}
