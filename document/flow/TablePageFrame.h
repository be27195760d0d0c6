#pragma once

#include <cstdint>

namespace Editor {

// Where the page body that a table's rows run down ends, and where a row that would pass it
// starts on the next page. Rows move to the next page whole; a table never splits a row.
class TablePageFrame {
public:
    // One endless page.
    TablePageFrame() = default;
    // The page that holds startY, pages counted from top (the root layout's top). Metrics that
    // leave no page body give one endless page.
    TablePageFrame(int pageHeight, int pageGap, int topMargin, int bottomMargin, int top,
                   int startY);

    // Whether a row from rowTop down to rowBottom passes the end of the current page body.
    bool Passes(int rowBottom) const { return paged_ && rowBottom > end_; }
    // Moves to the next page; answers the top of its first row.
    int NextPageRowTop();

private:
    bool paged_ = false;
    int64_t end_ = 0;
    int64_t pitch_ = 0;
    int64_t jump_ = 0;
};

// The band above a table's first row, and the gap between a page's top margin and the first row
// a table moves there.
constexpr int kTableTopBand = 6;

}  // namespace Editor
