/*
 * Reads and writes the main window's remembered state as text values in one section of a settings
 * file. Loading checks each value on its own, so a bad geometry does not cost the palettes. Saving
 * builds the document in memory and hands the bytes to SavePrivateFile only once each step before
 * it has succeeded.
 */
#include "shell/app/WindowSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

#include "platform/AtomicSave.h"
#include "platform/MemoryStream.h"
#include "platform/Utf16.h"
#include "shell/commands/ToolbarTable.h"
#include "shell/config/CFileConf.h"

namespace {

constexpr char16_t kSection[] = u"MainWindow";
constexpr char16_t kGeometryKey[] = u"Geometry";
constexpr char16_t kMaximizedKey[] = u"Maximized";
constexpr char16_t kPalettesKey[] = u"Palettes";

// Coordinates and sizes a desktop can have; anything beyond is not a place to restore.
constexpr int kMaxCoordinate = 32767;
constexpr int kMaxListed = 16;

// The comma-separated integers of the text; nothing when a part is not one or there are too
// many.
std::optional<std::vector<int>> ParseIntegers(const std::u16string& text) {
    const std::string narrow = Utf16ToUtf8(text);
    std::vector<int> values;
    const char* at = narrow.data();
    const char* const end = at + narrow.size();
    while (at < end) {
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // A leading blank, a plus sign or a number too big for int makes from_chars fail, which
        // rejects the whole text. The size is tested before the push, so sixteen numbers pass and
        // a seventeenth fails.
        if (error != std::errc() || values.size() == kMaxListed) return std::nullopt;
        values.push_back(value);
        at = next;
        // The comma is consumed here, ready for the next number. Empty text never enters the loop
        // and gives an empty list, not a failure, which is how a saved list without palettes reads
        // back.
        if (at < end && *at++ != ',') return std::nullopt;
    }
    return values;
}

std::u16string JoinIntegers(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return Utf8ToUtf16(text);
}

std::optional<QRect> GeometryOf(const std::vector<int>& values) {
    if (values.size() != 4) return std::nullopt;
    const auto inRange = [](int v, int low) { return v >= low && v <= kMaxCoordinate; };
    // A position may be negative, as on a screen left of the main one, but width and height start
    // at 1: -100,50,800,600 is restored, 0,0,0,600 is not.
    if (!inRange(values[0], -kMaxCoordinate) || !inRange(values[1], -kMaxCoordinate) ||
        !inRange(values[2], 1) || !inRange(values[3], 1)) {
        return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

std::vector<int> PalettesOf(const std::vector<int>& values) {
    std::vector<int> palettes;
    for (const int resource : values) {
        const ToolbarSpec* toolbar = FindToolbar(resource);
        // The null test must come before IsPalette. Repeated numbers are kept once, in the order
        // of their first place.
        if (toolbar && toolbar->IsPalette() && std::ranges::count(palettes, resource) == 0) {
            palettes.push_back(resource);
        }
    }
    return palettes;
}

}  // namespace

WindowSettings LoadWindowSettings(const std::string& folder) {
    WindowSettings settings;
    CFileConf document;
    if (folder.empty() ||
        !document.Open(CFileConf::kAnsi, Utf8ToUtf16(folder + WindowSettings::kFileName),
                       CFileConf::kRead) ||
        !document.SelectSection(kSection)) {
        return settings;
    }
    std::u16string value;
    if (document.GetValue(kGeometryKey, value)) {
        if (const auto values = ParseIntegers(value)) settings.geometry = GeometryOf(*values);
    }
    if (document.GetValue(kMaximizedKey, value)) settings.maximized = value == u"1";
    if (document.GetValue(kPalettesKey, value)) {
        if (const auto values = ParseIntegers(value)) settings.openPalettes = PalettesOf(*values);
    }
    document.Close();
    return settings;
}

bool SaveWindowSettings(const std::string& folder, const WindowSettings& settings) {
    if (folder.empty()) return false;
    // The result is not looked at, since mkdir also fails when the folder already exists; 0700
    // leaves access to the owner alone.
    mkdir(folder.c_str(), 0700);
    MemoryStream stream;
    CFileConf document;
    if (!document.Attach(CFileConf::kAnsi, stream, CFileConf::kWrite)) return false;
    bool written = document.SelectOrAddSection(kSection);
    if (const auto& box = settings.geometry) {
        written = written && document.SetValue(
                                 kGeometryKey,
                                 JoinIntegers({box->x(), box->y(), box->width(), box->height()}));
    }
    written = written && document.SetValue(kMaximizedKey, settings.maximized ? u"1" : u"0");
    written = written && document.SetValue(kPalettesKey, JoinIntegers(settings.openPalettes));
    // Close stands on the left so that it runs even after a failed write, and before the stream's
    // bytes are read.
    written = document.Close() && written;
    return written && SavePrivateFile(folder + WindowSettings::kFileName, stream.Data());
}
