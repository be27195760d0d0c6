/*
 * Turns the cluster map and glyph advances of a shaped run into widths and caret positions per
 * character. LogicalWidths is the base: it splits each cluster's advance over its characters, and
 * FirstClusterLength and CaretEdges add up its result, so all three agree on the run's width.
 * VisualOrder stands apart and works on bidirectional levels only.
 */
#include "platform/ScriptRunGeometry.h"

#include <algorithm>
#include <numeric>

namespace ScriptRunGeometry {

namespace {

// The distinct first glyphs of the clusters, rising.
std::vector<int> ClusterStarts(const ShapedRun& run) {
    std::vector<int> starts(run.clusters.begin(), run.clusters.begin() + run.charCount);
    // Clusters fall in logical order when the run reads right to left, so they are sorted before
    // ClusterAdvance searches them.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The advance of the cluster whose first glyph is `first`: its glyphs run up to the next
// cluster's first glyph in visual order. Glyphs left of every cluster count with the leftmost.
int ClusterAdvance(const ShapedRun& run, int first, const std::vector<int>& starts) {
    // With clusters 0, 0, 2 and four glyphs, cluster 0 owns glyphs 0 and 1, and cluster 2, having
    // no successor, owns 2 and 3.
    const auto next = std::upper_bound(starts.begin(), starts.end(), first);
    const int end = next == starts.end() ? run.glyphCount : std::min(*next, run.glyphCount);
    const int begin = first == starts.front() ? 0 : std::max(first, 0);
    int advance = 0;
    for (int g = begin; g < end; ++g) advance += run.advances[static_cast<size_t>(g)];
    return advance;
}

}  // namespace

void LogicalWidths(const ShapedRun& run, std::vector<int>& widths) {
    const int n = run.charCount;
    widths.assign(static_cast<size_t>(std::max(n, 0)), 0);
    if (n <= 0) return;
    const std::vector<int> starts = ClusterStarts(run);
    int i = 0;
    while (i < n) {
        const int cluster = run.clusters[static_cast<size_t>(i)];
        int j = i + 1;
        while (j < n && run.clusters[static_cast<size_t>(j)] == cluster) ++j;
        const int advance = ClusterAdvance(run, cluster, starts);
        const int count = j - i;
        // An advance of 10 over three characters gives base 3 and remainder 1, so the widths are
        // 4, 3, 3; an advance of -10 gives -4, -3, -3.
        const int base = advance / count;
        int remainder = advance - base * count;
        // The first characters take what does not divide evenly (either sign).
        for (int k = i; k < j; ++k) {
            const int step = remainder > 0 ? 1 : (remainder < 0 ? -1 : 0);
            widths[static_cast<size_t>(k)] = base + step;
            remainder -= step;
        }
        i = j;
    }
}

int FirstClusterLength(const ShapedRun& run, int* advance) {
    *advance = 0;
    if (run.charCount <= 0) return 0;
    const int cluster = run.clusters[0];
    int length = 1;
    while (length < run.charCount && run.clusters[static_cast<size_t>(length)] == cluster) {
        ++length;
    }
    std::vector<int> widths;
    LogicalWidths(run, widths);
    for (int k = 0; k < length; ++k) *advance += widths[static_cast<size_t>(k)];
    return length;
}

void CaretEdges(const ShapedRun& run, bool rtl, std::vector<int>& edges) {
    std::vector<int> widths;
    LogicalWidths(run, widths);
    const int n = std::max(run.charCount, 0);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    edges.resize(static_cast<size_t>(n) + 1);
    int before = 0;
    for (int i = 0; i <= n; ++i) {
        const int x = rtl ? total - before : before;
        // Negative widths can carry the running sum outside the run, hence the clamp. Widths 4, 3,
        // 3 give edges 0, 4, 7, 10, or 10, 6, 3, 0 from right to left.
        edges[static_cast<size_t>(i)] = std::clamp(x, 0, std::max(total, 0));
        if (i < n) before += widths[static_cast<size_t>(i)];
    }
}

int CaretX(const ShapedRun& run, bool rtl, int i) {
    std::vector<int> edges;
    CaretEdges(run, rtl, edges);
    return edges[static_cast<size_t>(std::clamp(i, 0, std::max(run.charCount, 0)))];
}

void VisualOrder(const int* levels, int count, int* order) {
    if (count <= 0) return;
    std::iota(order, order + count, 0);
    int highest = 0;
    // Stands for "no odd level yet"; purely even levels below it leave the order as it is.
    int lowestOdd = 63;
    for (int k = 0; k < count; ++k) {
        highest = std::max(highest, levels[k]);
        if (levels[k] & 1) lowestOdd = std::min(lowestOdd, levels[k]);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        int k = 0;
        while (k < count) {
            // Levels are read through order, because earlier passes have already moved runs.
            // Levels 1, 2, 2 become 0, 2, 1 after level 2 and 1, 2, 0 after level 1.
            if (levels[order[k]] < level) {
                ++k;
                continue;
            }
            int end = k;
            while (end < count && levels[order[end]] >= level) ++end;
            std::reverse(order + k, order + end);
            k = end;
        }
    }
}

}  // namespace ScriptRunGeometry
