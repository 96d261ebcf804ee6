/*
 * Places skinned menu-bar items, finds the item under a point and steps round the bar for the
 * arrow keys. LayoutMenuBar and MenuBarItemAt work on parallel vectors, where rect i belongs to
 * entry i. One Step routine serves both directions.
 */
#include "skin/menu/menu_bar_layout.h"

#include <cstddef>

namespace qm {

namespace {

constexpr int kOffsetWithoutImage = 6;
constexpr int kOffsetNarrowBar = 12;
constexpr int kCaptionPadding = 10;

bool Showable(const MenuBarEntry& e) { return e.visible && !e.emptyCaption; }

// Adding count keeps the remainder non-negative when stepping back. Example: 4 entries, open 0,
// direction -1 gives (0 - 1 + 4) % 4 = 3. An out-of-range open starts at the far end, so the first
// step lands on entry 0 going forward, or on count - 1 going back. Each entry is tried at most
// once.
int Step(const std::vector<MenuBarEntry>& entries, int open, int direction) {
    const int count = static_cast<int>(entries.size());
    if (count == 0) return -1;
    int i = open;
    if (i < 0 || i >= count) i = direction > 0 ? count - 1 : 0;
    for (int n = 0; n < count; n++) {
        i = (i + direction + count) % count;
        if (Showable(entries[i])) return i;
    }
    return -1;
}

} // namespace

int MenuBarStartOffset(const MenuBarFrame& frame) {
    int s = kOffsetWithoutImage;
    // With a bar image, items start past its cap: the right cap + 8 for right-to-left, the left
    // cap + 4 otherwise. A left cap of 20 gives 24.
    if (frame.hasMenuBarImage)
        s = frame.rightToLeft ? frame.menuBarRightWidth + 8 : frame.menuBarLeftWidth + 4;
    // A bar narrower than that offset falls back to 12, whatever the image.
    if (frame.bar.Width() < s) s = kOffsetNarrowBar;
    return s;
}

std::vector<SliceRect> LayoutMenuBar(const MenuBarFrame& frame, const std::vector<MenuBarEntry>& entries) {
    std::vector<SliceRect> rects;
    rects.reserve(entries.size());
    const int s = MenuBarStartOffset(frame);
    const int top = frame.bar.top;
    // The bottom is one less than the bar's, so the items leave its last row out.
    const int bottom = frame.bar.bottom - 1;
    int cursor = frame.rightToLeft ? frame.bar.right - s : frame.bar.left + s;
    for (const MenuBarEntry& e : entries) {
        if (!e.visible) {
            rects.push_back({frame.bar.left, top, frame.bar.left, top});
            continue;
        }
        // A caption 40 wide takes a slot of 50, and the cursor moves 50 on; an empty caption takes
        // 0 and the cursor stays put.
        const int width = e.emptyCaption ? 0 : e.textWidth + kCaptionPadding;
        if (frame.rightToLeft) {
            rects.push_back({cursor - width, top, cursor, bottom});
            cursor -= width;
        } else {
            rects.push_back({cursor, top, cursor + width, bottom});
            cursor += width;
        }
    }
    return rects;
}

int MenuBarItemAt(const std::vector<SliceRect>& rects, const std::vector<MenuBarEntry>& entries, int x, int y) {
    // Only the shorter of the two vectors is walked, so vectors of unequal length cannot be
    // overrun.
    const size_t n = rects.size() < entries.size() ? rects.size() : entries.size();
    for (size_t i = 0; i < n; i++) {
        const SliceRect& r = rects[i];
        if (entries[i].emptyCaption) continue;
        // Right and bottom edges are exclusive: with a rect from 10 to 60, x = 60 belongs to the
        // next item.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
    }
    return -1;
}

int NextMenuBarItem(const std::vector<MenuBarEntry>& entries, int open) { return Step(entries, open, +1); }

int PreviousMenuBarItem(const std::vector<MenuBarEntry>& entries, int open) { return Step(entries, open, -1); }

} // namespace qm
