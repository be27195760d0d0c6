#pragma once

class QKeyEvent;

// Whether a key press may be one of the window's shortcuts: every shortcut holds Ctrl, Alt or
// Meta, or is a key that types no character (F4, Delete, Shift+Insert). A character typed alone,
// as most keys are, is none, and need not wait for the commands' states to be brought up to date.
bool MayBeShortcut(const QKeyEvent& key);
