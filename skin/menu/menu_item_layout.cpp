/*
 * Arithmetic for skinned popup-menu items: where the glyph box, caption and shortcut go inside an
 * item, how wide and tall an item measures under each sizing rule, how a separator is cut from a
 * skin strip, and which text colour an item gets. The measuring and the layout share the same
 * constants: 1 pixel, the glyph, a 3-pixel gap, the caption and 11 pixels free at the end.
 */
#include "skin/menu/menu_item_layout.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int kDefaultGlyph = 16;
constexpr int kCaptionGap = 3;     // between the glyph box and the caption
constexpr int kShortcutEnd = 11;   // kept free at the item's far end
constexpr int kShortcutStartRtl = 10;
constexpr int kShortcutGap = 16;   // between caption and shortcut when measuring
constexpr int kSeparatorHeight = 8;

} // namespace

std::wstring MenuTextForMeasure(const std::wstring& text) {
    // Text that is empty or only "&" is measured with a space appended; any other text is measured
    // as it is.
    if (text.empty() || text == L"&") return text + L" ";
    return text;
}

bool IsMenuSeparator(const std::wstring& caption) { return caption == L"-"; }

int MenuGlyphSize(int imageListWidth, bool hasImageList, bool checked) {
    int size = hasImageList ? imageListWidth : kDefaultGlyph;
    // A checked item's glyph box is at least 16: image width 12 gives 16 when checked and 12 when
    // not, while 24 stays 24.
    if (checked) size = std::max(size, kDefaultGlyph);
    return size;
}

MenuItemParts LayoutMenuItem(const MenuItemFrame& f, TextSize captionSize, bool hasShortcut) {
    MenuItemParts parts;
    const SliceRect& item = f.item;
    if (!f.separator) {
        if (f.rightToLeft) {
            // The glyph box sits 1 pixel plus the skin's left width in from the leading edge (the
            // right edge for right-to-left), and 1 pixel below the item's top.
            const int right = item.right - 1 - f.skinLeftWidth;
            parts.glyphBox = {right - f.glyphSize, item.top + 1, right, item.top + 1 + f.glyphSize};
        } else {
            const int left = item.left + 1 + f.skinLeftWidth;
            parts.glyphBox = {left, item.top + 1, left + f.glyphSize, item.top + 1 + f.glyphSize};
        }
    } else {
        const int at = f.rightToLeft ? item.right - 1 - f.skinLeftWidth : item.left + 1 + f.skinLeftWidth;
        // A separator gets a zero-size box at the same place, so the caption's position is still
        // worked out from it.
        parts.glyphBox = {at, item.top + 1, at, item.top + 1};
    }
    // Centred in the item's height; C++ division rounds toward zero as the
    // offset must when the text is taller than the item.
    const int top = item.top + (item.Height() - captionSize.height) / 2;
    if (f.rightToLeft) {
        // The right-to-left caption ends 3 pixels before the glyph box; textLeftEnd is where text
        // of the measured width starts when aligned to that end.
        parts.caption = {item.left + 1, top, parts.glyphBox.left - kCaptionGap, top + captionSize.height};
        parts.textLeftEnd = parts.caption.right - captionSize.width;
        if (hasShortcut)
            parts.shortcut = {item.left + kShortcutStartRtl, top,
                              std::max(item.left + kShortcutStartRtl, parts.textLeftEnd), top + captionSize.height};
    } else {
        parts.caption = {parts.glyphBox.right + kCaptionGap, top, item.right - 1, top + captionSize.height};
        parts.textLeftEnd = parts.caption.left + captionSize.width;
        if (hasShortcut) {
            const int end = item.right - kShortcutEnd;
            // The shortcut ends 11 pixels before the item's right edge and starts where the
            // caption's text ends. Example: right edge 200 and text end 150 give 150 to 189; a
            // text end of 195 gives 189 to 189, an empty rect.
            parts.shortcut = {std::min(parts.textLeftEnd, end), top, end, top + captionSize.height};
        }
    }
    return parts;
}

MenuPoint CheckMarkOrigin(const MenuItemFrame& f, const SliceRect& box, TextSize mark) {
    // The mark is centred in the box horizontally and in the item vertically, then moved 1 pixel
    // each way: a box 16 wide and a mark 10 wide give box.left + 4.
    return {box.left + (box.Width() - mark.width) / 2 + 1, f.item.top + (f.item.Height() - mark.height) / 2 + 1};
}

int SkinnedMenuItemWidth(int standardWidth, int skinLeftWidth, bool hasImageList, bool secondRule) {
    // Without an image list both rules add 35 beyond the skin's left width (12 + 23 or 10 + 25);
    // with one they differ by 2.
    if (secondRule) return standardWidth + skinLeftWidth + 12 + (hasImageList ? 0 : 23);
    return standardWidth + skinLeftWidth + 10 + (hasImageList ? 0 : 25);
}

TextSize StandardMenuItemSize(TextSize caption, int shortcutWidth, int glyphSize, bool separator) {
    // A separator with a 16 glyph measures 1 + 16 + 3 + 11 = 31 by 8. A caption 60 wide with a
    // 40-wide shortcut measures 91 + 16 + 40 = 147, and is 4 taller than its text.
    if (separator) return {1 + glyphSize + kCaptionGap + kShortcutEnd, kSeparatorHeight};
    int width = 1 + glyphSize + kCaptionGap + caption.width + kShortcutEnd;
    if (shortcutWidth > 0) width += kShortcutGap + shortcutWidth;
    return {width, caption.height + 4};
}

TextSize NativeMenuItemSize(int textWidth, int systemHeight, bool emptyText, int skinLeftWidth,
                            bool windows95Family) {
    // Example: text 80 wide and skin left width 20 give 126. Empty text takes the separator height
    // of 8, any other text the system height + 4, and windows95Family adds 4 to either.
    TextSize size{textWidth + 26 + skinLeftWidth, emptyText ? kSeparatorHeight : systemHeight + 4};
    if (windows95Family) size.height += 4;
    return size;
}

std::vector<SliceCopy> PlanMenuSeparator(int width, int height, const SkinStrip& strip, int frame, int leftCap,
                                         int rightCap) {
    std::vector<SliceCopy> plan;
    const SliceRect fr = StripFrameRect(strip, frame);
    // No copies are planned for a target with no area or an empty source frame.
    if (width <= 0 || height <= 0 || fr.IsEmpty()) return plan;
    int left = std::max(leftCap, 0);
    int right = std::max(rightCap, 0);
    // The caps are dropped when together they fill the source frame or exceed the target. A frame
    // 30 wide keeps caps of 10 and 10, but caps of 15 and 15 are dropped and the middle piece
    // spans everything.
    if (left + right >= fr.Width() || left + right > width) left = right = 0;
    // When the frame is taller than the separator, only its bottom height rows are taken;
    // otherwise all its rows are.
    const int srcTop = fr.Height() > height ? fr.bottom - height : fr.top;
    auto add = [&](int sl, int sr, int dl, int dr) {
        // A piece with no width on the source or the target side is skipped, so zero caps leave a
        // single piece.
        if (sr > sl && dr > dl) plan.push_back({{sl, srcTop, sr, fr.bottom}, {dl, 0, dr, height}});
    };
    add(fr.left, fr.left + left, 0, left);
    add(fr.left + left, fr.right - right, left, width - right);
    add(fr.right - right, fr.right, width - right, width);
    return plan;
}

// Id 0 and ids of 4096 and above do not go to the default handling.
bool NativeMenuItemGoesToDefault(unsigned id) { return id != 0 && id < 4096; }

uint32_t MenuItemTextColour(const MenuTextColours& c, bool enabled, bool selected) {
    if (enabled) return selected ? c.hilightText : c.menuText;
    // A disabled text in the menu text's own colour could not be told apart.
    return c.buttonShadow == c.menuText ? c.systemButtonShadow : c.buttonShadow;
}

} // namespace qm
