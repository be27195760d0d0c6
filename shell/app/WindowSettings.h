#pragma once

#include <QRect>
#include <optional>
#include <string>
#include <vector>

// What the main window keeps between runs: its place and size, whether it was maximised and
// which palettes were open. Kept in "window.conf" in the user's configuration folder.
struct WindowSettings {
    static constexpr char kFileName[] = "window.conf";

    std::optional<QRect> geometry;
    bool maximized = false;
    std::vector<int> openPalettes;
};

// The settings in the folder (ending with '/'); defaults for what is missing or unreadable:
// a size outside the screen sizes a desktop has, or a resource that names no palette, is
// dropped.
WindowSettings LoadWindowSettings(const std::string& folder);
// Writes them whole or not at all; true when they are in place.
bool SaveWindowSettings(const std::string& folder, const WindowSettings& settings);
