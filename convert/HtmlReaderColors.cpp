// Colour values of HTML attributes: "#" with hexadecimal digits, or a colour name.
#include <algorithm>
#include <iterator>
#include <string>

#include "convert/HTMLConverter2.h"

namespace {

// Turns the text of a colour attribute into a 32-bit value with alpha in the top byte, then red,
// green and blue. ParseColor lowers the case of the text and then chooses by its first character:
// after a number sign ParseHexColor reads digits, otherwise the text is looked up by bisection in
// a constant table of names. The digit helpers and the table know lower case alone, so the
// lowering has to come first. A failed parse returns false and leaves the caller's colour as it
// was.
struct NamedColor {
    std::u16string_view name;
    uint32_t argb;
};

// The colour names with the values of their CSS keywords, in ascending order for bisection.
constexpr NamedColor kNamedColors[] = {
    {u"aliceblue", 0xFFF0F8FF},
    {u"antiquewhite", 0xFFFAEBD7},
    {u"aqua", 0xFF00FFFF},
    {u"aquamarine", 0xFF7FFFD4},
    {u"azure", 0xFFF0FFFF},
    {u"beige", 0xFFF5F5DC},
    {u"bisque", 0xFFFFE4C4},
    {u"black", 0xFF000000},
    {u"blanchedalmond", 0xFFFFEBCD},
    {u"blue", 0xFF0000FF},
    {u"blueviolet", 0xFF8A2BE2},
    {u"brown", 0xFFA52A2A},
    {u"burlywood", 0xFFDEB887},
    {u"cadetblue", 0xFF5F9EA0},
    {u"chartreuse", 0xFF7FFF00},
    {u"chocolate", 0xFFD2691E},
    {u"coral", 0xFFFF7F50},
    {u"cornflowerblue", 0xFF6495ED},
    {u"cornsilk", 0xFFFFF8DC},
    {u"crimson", 0xFFDC143C},
    {u"cyan", 0xFF00FFFF},
    {u"darkblue", 0xFF00008B},
    {u"darkcyan", 0xFF008B8B},
    {u"darkgoldenrod", 0xFFB8860B},
    {u"darkgray", 0xFFA9A9A9},
    {u"darkgreen", 0xFF006400},
    {u"darkkhaki", 0xFFBDB76B},
    {u"darkmagenta", 0xFF8B008B},
    {u"darkolivegreen", 0xFF556B2F},
    {u"darkorange", 0xFFFF8C00},
    {u"darkorchid", 0xFF9932CC},
    {u"darkred", 0xFF8B0000},
    {u"darksalmon", 0xFFE9967A},
    {u"darkseagreen", 0xFF8FBC8F},
    {u"darkslateblue", 0xFF483D8B},
    {u"darkslategray", 0xFF2F4F4F},
    {u"darkturquoise", 0xFF00CED1},
    {u"darkviolet", 0xFF9400D3},
    {u"deeppink", 0xFFFF1493},
    {u"deepskyblue", 0xFF00BFFF},
    {u"dimgray", 0xFF696969},
    {u"dodgerblue", 0xFF1E90FF},
    {u"firebrick", 0xFFB22222},
    {u"floralwhite", 0xFFFFFAF0},
    {u"forestgreen", 0xFF228B22},
    {u"fuchsia", 0xFFFF00FF},
    {u"gainsboro", 0xFFDCDCDC},
    {u"ghostwhite", 0xFFF8F8FF},
    {u"gold", 0xFFFFD700},
    {u"goldenrod", 0xFFDAA520},
    {u"gray", 0xFF808080},
    {u"green", 0xFF008000},
    {u"greenyellow", 0xFFADFF2F},
    {u"honeydew", 0xFFF0FFF0},
    {u"hotpink", 0xFFFF69B4},
    {u"indianred", 0xFFCD5C5C},
    {u"indigo", 0xFF4B0082},
    {u"ivory", 0xFFFFFFF0},
    {u"khaki", 0xFFF0E68C},
    {u"lavender", 0xFFE6E6FA},
    {u"lavenderblush", 0xFFFFF0F5},
    {u"lawngreen", 0xFF7CFC00},
    {u"lemonchiffon", 0xFFFFFACD},
    {u"lightblue", 0xFFADD8E6},
    {u"lightcoral", 0xFFF08080},
    {u"lightcyan", 0xFFE0FFFF},
    {u"lightgoldenrodyellow", 0xFFFAFAD2},
    {u"lightgreen", 0xFF90EE90},
    {u"lightgrey", 0xFFD3D3D3},
    {u"lightpink", 0xFFFFB6C1},
    {u"lightsalmon", 0xFFFFA07A},
    {u"lightseagreen", 0xFF20B2AA},
    {u"lightskyblue", 0xFF87CEFA},
    {u"lightslategray", 0xFF778899},
    {u"lightsteelblue", 0xFFB0C4DE},
    {u"lightyellow", 0xFFFFFFE0},
    {u"lime", 0xFF00FF00},
    {u"limegreen", 0xFF32CD32},
    {u"linen", 0xFFFAF0E6},
    {u"magenta", 0xFFFF00FF},
    {u"maroon", 0xFF800000},
    {u"mediumaquamarine", 0xFF66CDAA},
    {u"mediumblue", 0xFF0000CD},
    {u"mediumorchid", 0xFFBA55D3},
    {u"mediumpurple", 0xFF9370DB},
    {u"mediumseagreen", 0xFF3CB371},
    {u"mediumslateblue", 0xFF7B68EE},
    {u"mediumspringgreen", 0xFF00FA9A},
    {u"mediumturquoise", 0xFF48D1CC},
    {u"mediumvioletred", 0xFFC71585},
    {u"midnightblue", 0xFF191970},
    {u"mintcream", 0xFFF5FFFA},
    {u"mistyrose", 0xFFFFE4E1},
    {u"moccasin", 0xFFFFE4B5},
    {u"navajowhite", 0xFFFFDEAD},
    {u"navy", 0xFF000080},
    {u"oldlace", 0xFFFDF5E6},
    {u"olive", 0xFF808000},
    {u"olivedrab", 0xFF6B8E23},
    {u"orange", 0xFFFFA500},
    {u"orangered", 0xFFFF4500},
    {u"orchid", 0xFFDA70D6},
    {u"palegoldenrod", 0xFFEEE8AA},
    {u"palegreen", 0xFF98FB98},
    {u"paleturquoise", 0xFFAFEEEE},
    {u"palevioletred", 0xFFDB7093},
    {u"papayawhip", 0xFFFFEFD5},
    {u"peachpuff", 0xFFFFDAB9},
    {u"peru", 0xFFCD853F},
    {u"pink", 0xFFFFC0CB},
    {u"plum", 0xFFDDA0DD},
    {u"powderblue", 0xFFB0E0E6},
    {u"purple", 0xFF800080},
    {u"red", 0xFFFF0000},
    {u"rosybrown", 0xFFBC8F8F},
    {u"royalblue", 0xFF4169E1},
    {u"saddlebrown", 0xFF8B4513},
    {u"salmon", 0xFFFA8072},
    {u"sandybrown", 0xFFF4A460},
    {u"seagreen", 0xFF2E8B57},
    {u"seashell", 0xFFFFF5EE},
    {u"sienna", 0xFFA0522D},
    {u"silver", 0xFFC0C0C0},
    {u"skyblue", 0xFF87CEEB},
    {u"slateblue", 0xFF6A5ACD},
    {u"slategray", 0xFF708090},
    {u"snow", 0xFFFFFAFA},
    {u"springgreen", 0xFF00FF7F},
    {u"steelblue", 0xFF4682B4},
    {u"tan", 0xFFD2B48C},
    {u"teal", 0xFF008080},
    {u"thistle", 0xFFD8BFD8},
    {u"tomato", 0xFFFF6347},
    {u"turquoise", 0xFF40E0D0},
    {u"violet", 0xFFEE82EE},
    {u"wheat", 0xFFF5DEB3},
    {u"white", 0xFFFFFFFF},
    {u"whitesmoke", 0xFFF5F5F5},
    {u"yellow", 0xFFFFFF00},
    {u"yellowgreen", 0xFF9ACD32},
};
// This checks the count but not the order. A new name has to go in at its sorted place, a shorter
// name before a longer one that starts with it, as with aqua and aquamarine; otherwise the
// bisection can miss entries.
static_assert(std::size(kNamedColors) == 140);

// Longer than any name in the table, the longest being lightgoldenrodyellow with 20 characters, so
// a value cut to this length can never match by accident. The number sign and eight digits fit as
// well.
constexpr size_t kLongestValue = 24;
constexpr size_t kMostDigits = 8;
constexpr size_t kLeastDigits = 6;

// Capital letters are not accepted here; ParseColor has already lowered them.
bool IsHexDigit(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f');
}

// Valid just for characters that IsHexDigit accepts. Digits sort before letters in UTF-16, so one
// comparison separates them: 7 gives 7 and c gives 12.
uint32_t HexValue(char16_t ch) {
    return ch <= u'9' ? static_cast<uint32_t>(ch - u'0') : static_cast<uint32_t>(ch - u'a' + 10);
}

// The digits after "#" laid right-aligned over "ffffffff": six digits give an opaque colour,
// eight carry their own alpha.
bool ParseHexColor(std::u16string_view digits, uint32_t* color) {
    // Characters after the eighth are ignored, whatever they are.
    if (digits.size() > kMostDigits) digits = digits.substr(0, kMostDigits);
    // The three-digit short form of CSS is refused here.
    if (digits.size() < kLeastDigits) return false;
    // Six digits such as ff8000 become ffff8000, which is opaque. Seven digits get a single f in
    // front, so 1234567 is read as f1234567.
    std::u16string padded(kMostDigits - digits.size(), u'f');
    padded += digits;
    size_t run = 0;
    while (run < padded.size() && IsHexDigit(padded[run])) ++run;
    // The run is counted from the left over the padded text, so the filling digits count towards
    // the six that are needed.
    if (run < kLeastDigits) return false;
    // A run of seven loses its last digit, so that the value is built from either six or eight
    // digits.
    if (run == kLeastDigits + 1) run = kLeastDigits;
    uint32_t value = 0;
    // Each digit moves the earlier ones up by four bits. Eight digits fill the 32 bits exactly, so
    // nothing is shifted out.
    for (size_t i = 0; i < run; ++i) value = (value << 4) | HexValue(padded[i]);
    *color = value;
    return true;
}

}  // namespace

bool HTMLConverter2::ParseColor(std::u16string_view value, uint32_t* color) {
    // The shortest names, red and tan, have three characters. The test also makes reading the
    // first character below valid for an empty value.
    if (value.size() < 3) return false;
    // The copy is needed because the view's characters cannot be changed. Spaces are not trimmed,
    // so a name with a space before it is not found.
    std::u16string lower(value.substr(0, kLongestValue));
    for (char16_t& ch : lower) {
        if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    }
    if (lower[0] == u'#') return ParseHexColor(std::u16string_view(lower).substr(1), color);
    const auto* end = std::end(kNamedColors);
    const std::u16string_view key = lower;
    // Finds the first name that is not less than the key, which need not be equal to it: grey
    // lands on honeydew, and a key after yellowgreen gives the end. Hence both tests that follow,
    // with the end tested before the entry is read.
    const auto* found = std::lower_bound(
        std::begin(kNamedColors), end, key,
        [](const NamedColor& entry, std::u16string_view name) { return entry.name < name; });
    if (found == end || found->name != key) return false;
    *color = found->argb;
    return true;
}
