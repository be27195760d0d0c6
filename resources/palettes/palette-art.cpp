// Draws the images of the formula palettes with the editor's own formula renderer: each button
// shows the element or symbol it inserts. Writes one PNG strip per palette, the buttons side by
// side at the palette's image size, into the folder given as the only argument. Run by
// make-palette-art.sh beside it.
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "formula/glyphs/FormulaFontSet.h"
#include "formula/interface/MEObjectParameter.h"
#include "formula/row/MESequence.h"
#include "platform/LogFont.h"
#include "platform/RasterDeviceContext.h"
#include "shell/commands/ToolbarTable.h"

namespace {

// Paper must be pure white, because DrawButton later clears exactly that colour. Ink is the text
// colour of the device context, while kStrokes is handed to the root sequence.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kStrokes = RGB(0, 0, 128);

// Type code 15 marks a character request: DrawButton types WChar in the style held by SpecChar
// instead of inserting an element.
MEObjectParameter Symbol(char16_t ch, int style) {
    MEObjectParameter request(15);
    request.WChar = ch;
    request.SpecChar = style;
    return request;
}

// For requests other than characters, which DrawButton passes whole to Insert.
MEObjectParameter Element(int typeCode, int kind) {
    MEObjectParameter request(typeCode);
    request.Kind = static_cast<uint16_t>(kind);
    return request;
}

// Characters of the mathematical symbols and special letters, style 6.
const std::map<int, char16_t>& SymbolCharacters() {
    // Built on the first call and shared afterwards. The ids have gaps, so each is listed with its
    // character.
    static const std::map<int, char16_t> characters = {
        {40304, 0x2200}, {40306, 0x2203}, {40310, 0x2207}, {40311, 0x2208}, {40312, 0x2209},
        {40319, 0x221E}, {40320, 0x2220}, {40323, 0x2227}, {40324, 0x2228}, {40325, 0x2229},
        {40326, 0x222A}, {40331, 0x223D}, {40332, 0x2248}, {40334, 0x2261}, {40335, 0x2262},
        {40336, 0x2282}, {40337, 0x2283}, {40338, 0x2284}, {40340, 0x2286}, {40341, 0x2287},
        {40345, 0x2309}, {40347, 0x2192}, {40348, 0x2190}, {40349, 0x2194}, {40350, 0x21D2},
        {40351, 0x21D0}, {40352, 0x21D4}, {40359, 0x2245}, {40360, 0x2218}, {40361, 0x00D7},
        {40362, 0x2295}, {40363, 0x2297}, {40364, 0x2217}, {40366, 0x25A1}, {40367, 0x220E},
        {40390, 0x2205}, {41309, 0x2135}, {41310, 0x0068}, {41311, 0x2113}, {41320, 0x0044},
        {41321, 0x2020}, {40765, 0x0028}, {40766, 0x0029},
    };
    return characters;
}

// Kinds of the sums, integrals, products, rows, accents and arrows by id, with their type code.
struct KindRun {
    // The id of kinds[0]; each following kind belongs to the next id. In the run that starts at
    // 40402 with kinds 13 and 7, id 40403 has kind 7.
    int first;
    int typeCode;
    std::vector<int> kinds;
};

const std::vector<KindRun>& KindRuns() {
    // The position in a list fixes the id, so a kind added or removed in the middle shifts all
    // later buttons of that run. The runs do not overlap; RequestOf takes the first that holds the
    // id.
    static const std::vector<KindRun> runs = {
        {40400, 33, {15}},
        {40402, 33, {13, 7}},
        {40405, 33, {5, 4, 0}},
        {40408, 35, {15, 7, 13, 5, 4, 0}},
        {40420, 35, {29, 21, 20, 16}},
        {40430, 35, {45, 37, 36, 32}},
        {40440, 35, {77, 69, 68, 64}},
        {40450, 35, {93, 85, 84, 80}},
        {40460, 35, {109, 101, 100, 96}},
        {40480, 34, {15, 7, 13, 5, 4, 0}},
        {40490, 34, {47, 39, 45, 37, 36, 32}},
        {40500, 34, {63, 55, 61, 53, 52, 48}},
        {40510, 34, {31, 23, 29, 21, 20, 16}},
        {40600, 38, {3, 1, 2}},
        {40603, 36, {3, 67, 4, 68, 5, 69, 7, 71, 8, 72, 6, 70, 0, 64, 1, 65, 2, 66, 9, 10, 11}},
        {40723, 37, {2, 18, 1, 17, 3, 19, 4, 20, 8, 24, 12, 28, 5, 21, 10, 26, 6, 22, 9, 25}},
        {40743, 37, {34, 33, 35, 36, 40, 44, 37, 38, 41, 42}},
    };
    return runs;
}

// Kinds of the elements with type code 8. The ids are not consecutive, so they cannot be a
// KindRun.
const std::map<int, int>& BracketKinds() {
    static const std::map<int, int> kinds = {
        {40760, 0x24}, {40762, 0x18}, {40763, 0x28}, {40764, 0x38}, {40770, 0x10},
        {40771, 0x20}, {40773, 0x11}, {40774, 0x21}, {40775, 0x31}, {40776, 0x32},
        {40777, 0x12}, {40778, 0x22}, {40779, 0x14}, {32808, 0x30},
    };
    return kinds;
}

// What the button of the id inserts; nothing for an id this program does not draw.
std::optional<MEObjectParameter> RequestOf(int id) {
    // These ids are the character code plus 40000: 40065 is A and 40097 is a.
    if ((id >= 40065 && id <= 40090) || (id >= 40097 && id <= 40122)) {
        return Symbol(static_cast<char16_t>(id - 40000), 5);
    }
    if (id >= 41000 && id <= 41025) return Symbol(static_cast<char16_t>(u'A' + id - 41000), 7);
    if (id >= 41032 && id <= 41057) return Symbol(static_cast<char16_t>(u'a' + id - 41032), 7);
    if (id >= 41200 && id <= 41225) return Symbol(static_cast<char16_t>(u'A' + id - 41200), 8);
    // The ids 41300 to 41302 give the character codes 1 to 3, which have a meaning only together
    // with style 10.
    if (id >= 41300 && id <= 41302) return Symbol(static_cast<char16_t>(id - 41299), 10);
    if (id == 32821) return MEObjectParameter(9);
    if (const auto found = SymbolCharacters().find(id); found != SymbolCharacters().end()) {
        return Symbol(found->second, 6);
    }
    if (const auto found = BracketKinds().find(id); found != BracketKinds().end()) {
        return Element(8, found->second);
    }
    for (const KindRun& run : KindRuns()) {
        const int at = id - run.first;
        // An id below the run gives a negative offset, and one past its end falls outside the
        // list; both go on to the next run.
        if (at >= 0 && at < static_cast<int>(run.kinds.size())) {
            return Element(run.typeCode, run.kinds[at]);
        }
    }
    return std::nullopt;
}

// The element of the request drawn black on white at the largest size that fits the button,
// centred; white becomes transparent, so that the button's face shows through.
QImage DrawButton(const MEObjectParameter& request, int width, int height) {
    constexpr int kLargest = 40;
    constexpr int kSmallest = 5;
    // Sizes are tried from the largest down, so the first that fits is the one kept. The sequence
    // and the fonts are built anew in each pass, and nothing measured at a larger size carries
    // over.
    for (int size = kLargest; size >= kSmallest; --size) {
        MESequence root(nullptr);
        root.SetColor(kStrokes);
        if (request.TypeCode == 15) {
            root.TypeChar(request.WChar, request.SpecChar, nullptr);
        } else {
            root.Insert(request);
        }
        FormulaFontSet fonts;
        // Upright and italic are set at the same size, so that both shrink together.
        fonts.SetPair(MakeLogFont(u"Times New Roman", -size),
                      MakeLogFont(u"Times New Roman", -size, FW_NORMAL, true));
        // Measuring uses a context of its own; the button's bitmap is made only once the size is
        // settled.
        RasterDeviceContext measure;
        fonts.SelectInto(measure);
        root.Measure(measure, fonts, nullptr);
        // Restored before the size test, so that the path that goes on to the next size also pairs
        // SelectInto with Restore.
        fonts.Restore();
        // The smallest size is accepted even when the element is still too large, so the loop ends
        // with a drawing.
        if ((root.GetWidth() > width || root.GetHeight() > height) && size > kSmallest) continue;

        auto bitmap = std::make_shared<Bitmap>(width, height, kPaper);
        RasterDeviceContext dc(bitmap);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kInk);
        // A button 24 wide with an element 17 wide leaves 7, so the element starts at 3. An
        // element too large at the smallest size gets a negative position and is cut on both
        // sides.
        root.SetPosition((width - root.GetWidth()) / 2, (height - root.GetHeight()) / 2);
        root.CaretToStart();
        fonts.SelectInto(dc);
        root.Draw(dc, fonts, false, true);
        fonts.Restore();
        // The inner QImage only borrows the bitmap's memory. Converting to another format makes a
        // copy, so the returned image outlives the bitmap, and it adds the alpha channel that the
        // loop below needs.
        QImage image =
            QImage(bitmap->Data(), width, height, bitmap->BytesPerLine(), QImage::Format_RGB32)
                .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Only exact white is cleared; the lighter shades at smoothed edges stay opaque.
                if (image.pixel(x, y) == 0xFFFFFFFFu) image.setPixel(x, y, 0);
            }
        }
        return image;
    }
    return QImage();
}

}  // namespace

// Returns 2 for wrong usage, 1 when a button or a strip failed, and 0 otherwise. A failure does
// not stop the run: the remaining buttons and palettes are still drawn.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Qt needs the application object before its fonts are used, so it comes ahead of all drawing.
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    int failures = 0;
    for (const ToolbarSpec& palette : Toolbars()) {
        // Palettes with images from elsewhere get no strip.
        if (palette.images != ToolbarImages::kOwn) continue;
        QImage strip(palette.imageWidth * static_cast<int>(palette.buttons.size()),
                     palette.imageHeight, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Clearing it also leaves an empty slot for a button
        // that could not be drawn.
        strip.fill(Qt::transparent);
        int index = 0;
        for (const int id : palette.buttons) {
            const std::optional<MEObjectParameter> request = RequestOf(id);
            const QImage button =
                request ? DrawButton(*request, palette.imageWidth, palette.imageHeight) : QImage();
            if (button.isNull()) {
                std::fprintf(stderr, "no image for button %d of palette %d\n", id,
                             palette.resource);
                ++failures;
            } else {
                for (int y = 0; y < button.height(); ++y) {
                    for (int x = 0; x < button.width(); ++x) {
                        strip.setPixel(index * palette.imageWidth + x, y, button.pixel(x, y));
                    }
                }
            }
            // Counts failed buttons too, because a button's image is found by its place: with
            // images 24 wide, button 3 starts at x = 72.
            ++index;
        }
        const QString path = folder + QStringLiteral("/palette-%1.png").arg(palette.resource);
        // The format follows from the .png ending. The folder is not created here, so a missing
        // one counts as a failure for each strip.
        if (!strip.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
