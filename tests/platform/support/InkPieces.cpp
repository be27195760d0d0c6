/*
 * Turns an area of an image into a grid of dark cells and groups touching cells into pieces, so
 * that tests can ask about the shape of what was drawn. The grid is filled first; then a flood
 * fill with its own stack walks each connected group and keeps the box around it. The queries on
 * the result read only the grid or the boxes, not the image.
 */
#include "support/InkPieces.h"

#include <QColor>
#include <QImage>
#include <algorithm>

namespace platformtest {

bool Ink::At(int x, int y) const {
    // Everything outside the grid counts as blank, so callers may probe neighbours past an edge
    // without checks of their own.
    return x >= 0 && y >= 0 && x < width && y < height && cells[y * width + x];
}

Piece Ink::Box() const {
    if (pieces.empty()) return Piece{};
    Piece box = pieces.front();
    for (const Piece& p : pieces) {
        box = Piece{std::min(box.left, p.left), std::min(box.top, p.top),
                    std::max(box.right, p.right), std::max(box.bottom, p.bottom)};
    }
    return box;
}

int Ink::LongestRun(bool columns) const {
    int best = 0;
    const int lines = columns ? width : height;
    const int length = columns ? height : width;
    for (int line = 0; line < lines; ++line) {
        int run = 0;
        for (int i = 0; i < length; ++i) {
            run = (columns ? At(line, i) : At(i, line)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

int Ink::RunsInRow(int y) const {
    int runs = 0;
    // A run is counted at its left end, where ink has a blank on its left: cells 1 1 0 1 give 2.
    // In column 0 the probe at -1 is blank, so a run touching the edge counts too.
    for (int x = 0; x < width; ++x) runs += At(x, y) && !At(x - 1, y);
    return runs;
}

Ink InkIn(const QImage& image, const RECT& area) {
    const RECT a{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, image.width()),
                 std::min(area.bottom, image.height())};
    // An area that misses the image has a negative size after clipping; zero leaves no cells and
    // no pieces.
    Ink ink{std::max(0, a.Width()), std::max(0, a.Height()), {}, {}};
    ink.cells.resize(static_cast<size_t>(ink.width) * ink.height);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            ink.cells[y * ink.width + x] = qGray(image.pixel(a.left + x, a.top + y)) < 128;
        }
    }
    std::vector<uint8_t> seen(ink.cells.size());
    for (int start = 0; start < static_cast<int>(ink.cells.size()); ++start) {
        if (!ink.cells[start] || seen[start]) continue;
        // Starts inside out, so that the first cell sets all four sides.
        Piece piece{ink.width, ink.height, 0, 0};
        std::vector<int> stack{start};
        // Cells are marked when pushed, not when popped, which keeps a cell from being stacked
        // twice.
        seen[start] = 1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % ink.width;
            const int y = at / ink.width;
            piece = Piece{std::min(piece.left, x), std::min(piece.top, y),
                          std::max(piece.right, x + 1), std::max(piece.bottom, y + 1)};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    // At the edges this index can be out of range or name a cell of another row;
                    // At is asked first, so seen is not read with it.
                    const int next = (y + dy) * ink.width + (x + dx);
                    if (ink.At(x + dx, y + dy) && !seen[next]) {
                        seen[next] = 1;
                        stack.push_back(next);
                    }
                }
            }
        }
        ink.pieces.push_back(piece);
    }
    return ink;
}

Ink InkIn(const Bitmap& bitmap, const RECT& area) {
    const QImage view(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(),
                      QImage::Format_RGB32);
    return InkIn(view, area);
}

bool TwoSeparateBars(const Ink& ink) {
    if (ink.pieces.size() != 2) return false;
    const Piece& a = ink.pieces[0];
    const Piece& b = ink.pieces[1];
    const bool apart = a.bottom <= b.top || b.bottom <= a.top;
    return apart && a.Width() > a.Height() && b.Width() > b.Height();
}

}  // namespace platformtest
