// Owner-drawn menu items in the skin's look and in the standard look, read
// back from the pixels: the MenuItem frames over the popup's picture, the
// separator, check marks and images, disabled texts and shortcuts.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/menus_win.h"
#include "skin/menu/menu_item_paint_win.h"
#include "skin/menu/native_menu_items_win.h"
#include "skin/menu/skin_menu_item_painter_win.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

using test::Hex;

constexpr COLORREF kWhite = RGB(255, 255, 255);

class MenuItemPaint : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadPacked(data_, test::LunaMetallicSkin()));
        skin_ = FindSkinObjects(data_);
        ASSERT_NE(skin_, nullptr);
        ASSERT_NE(skin_->MenuItem(), nullptr);
    }


    // Draws into a white 32-bit canvas of w x h, with the menu font.
    template <class Draw>
    static TBitmap Canvas(int w, int h, Draw draw) {
        TBitmap canvas(w, h, 32);
        canvas.Fill(kWhite);
        {
            BitmapDC dc(canvas);
            ScopedSelectObject font(dc, MenuFont());
            draw(static_cast<HDC>(dc));
        }
        return canvas;
    }

    static int CountColour(const TBitmap& b, const RECT& r, COLORREF c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++) n += b.Pixel(x, y) == c;
        return n;
    }

    test::SkinEngineScope engine_;
    TSkinData data_{nullptr};
    const TSkinObjects* skin_ = nullptr;
};

MenuItemView View(const wchar_t* caption) {
    MenuItemView v;
    v.caption = caption;
    return v;
}

TEST_F(MenuItemPaint, SelectedItemWearsFrameFourOfTheStrip) {
    const TBitmap strip = test::LunaMetallicEntry("menuitem.bmp");
    // The strip holds five frames side by side; frame 4 starts at 3 * frameWidth. A 100-wide strip
    // gives frameWidth 20, so the column sampled below is 70.
    const int frameWidth = strip.Width() / 5;
    const RECT item{0, 0, 120, strip.Height()};
    const TBitmap out = Canvas(120, strip.Height(), [&](HDC dc) {
        DrawSkinnedMenuItem(dc, View(L""), true, item, nullptr, *skin_);
    });
    // The middle of the item is the middle of frame 4, stretched across.
    for (int y : {4, strip.Height() / 2, strip.Height() - 5}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Hex(out.Pixel(60, y)), Hex(strip.Pixel(3 * frameWidth + frameWidth / 2, y)));
    }
}

TEST_F(MenuItemPaint, PlainItemShowsThePopupPictureMovedByItsFrame) {
    // Each pixel's colour encodes its own coordinates, so the colour read back tells which picture
    // pixel landed there.
    const TBitmap picture = test::MakeBitmap(200, 100, [](int x, int y) { return RGB(x, y, 77); });
    const RECT item{10, 20, 130, 40};
    const TBitmap out = Canvas(200, 100, [&](HDC dc) {
        DrawSkinnedMenuItem(dc, View(L""), false, item, &picture, *skin_);
    });
    // Frame 1 of our strip is all key colour: the picture shows through.
    EXPECT_EQ(Hex(out.Pixel(60, 30)), Hex(RGB(63, 33, 77)));
    EXPECT_EQ(Hex(out.Pixel(129, 39)), Hex(RGB(132, 42, 77)));
    // Column 131 lies just past the item's right edge at 130.
    EXPECT_EQ(Hex(out.Pixel(131, 30)), Hex(kWhite)) << "nothing outside the item";
}

TEST_F(MenuItemPaint, WithoutPictureTheMenuColour) {
    const RECT item{0, 0, 120, 20};
    const TBitmap out = Canvas(120, 20, [&](HDC dc) { DrawSkinnedMenuItem(dc, View(L""), false, item, nullptr, *skin_); });
    // With no picture behind the item, its key-coloured frame shows the skin's Menu colour.
    EXPECT_EQ(Hex(out.Pixel(60, 10)), Hex(skin_->Colour(ciMenu)));
}

TEST_F(MenuItemPaint, SeparatorTakesTheBottomOfFrameTwo) {
    const TBitmap strip = test::LunaMetallicEntry("menuitem.bmp");
    const int frameWidth = strip.Width() / 5, h = strip.Height();
    const RECT item{0, 0, 120, 8};
    const TBitmap out = Canvas(120, 8, [&](HDC dc) { DrawSkinnedMenuItem(dc, View(L"-"), false, item, nullptr, *skin_); });
    // Row y of the item is row h - 8 + y of the frame; the line's first row
    // lies above the etched line of the content (4 rows down).
    int lineRow = -1;
    for (int y = h - 8; y < h; y++)
        if (strip.Pixel(frameWidth + frameWidth / 2, y) != RGB(255, 0, 255)) {
            lineRow = y - (h - 8);
            break;
        }
    ASSERT_GE(lineRow, 0) << "our separator frame has its line in the bottom rows";
    // The line has to sit in the first 4 rows, above where the content draws its etched line.
    ASSERT_LT(lineRow, 4);
    EXPECT_EQ(Hex(out.Pixel(60, lineRow)), Hex(strip.Pixel(frameWidth + frameWidth / 2, h - 8 + lineRow)));
    EXPECT_EQ(Hex(out.Pixel(60, 0)), Hex(skin_->Colour(ciMenu))) << "key colour shows the background";
}

TEST_F(MenuItemPaint, StandardLookWithoutMenuItemObject) {
    TSkinData plain{nullptr};
    // A skin made only of a Colours section has no MenuItem object, so DrawMenuItem falls back to
    // the standard look. Column 118 lies past the text, so it shows only the fill: Hilight when
    // selected, Menu otherwise.
    ASSERT_TRUE(test::LoadPacked(plain, test::PackSkin({test::IniEntry("[Colours]\nHilight=10 20 30\nMenu=200 201 202\n")})));
    const TSkinObjects& skin = *FindSkinObjects(plain);
    ASSERT_EQ(skin.MenuItem(), nullptr);
    const RECT item{0, 0, 120, 20};
    const TBitmap selected = Canvas(120, 20, [&](HDC dc) { DrawMenuItem(dc, View(L"Open"), true, item, nullptr, skin); });
    const TBitmap normal = Canvas(120, 20, [&](HDC dc) { DrawMenuItem(dc, View(L"Open"), false, item, nullptr, skin); });
    EXPECT_EQ(Hex(selected.Pixel(118, 10)), Hex(RGB(10, 20, 30)));
    EXPECT_EQ(Hex(normal.Pixel(118, 10)), Hex(RGB(200, 201, 202)));
}

TEST_F(MenuItemPaint, DisabledTextInTheSkinsButtonShadow) {
    MenuItemView item = View(L"MMMM");
    item.enabled = false;
    const RECT r{0, 0, 120, 20};
    const TBitmap out = Canvas(120, 20, [&](HDC dc) { DrawMenuItemContent(dc, item, false, r, *skin_); });
    EXPECT_GT(CountColour(out, r, skin_->Colour(ciButtonShadow)), 0);
    // No pixel may keep the enabled text colour.
    EXPECT_EQ(CountColour(out, r, skin_->Colour(ciMenuText)), 0);
}

TEST_F(MenuItemPaint, DisabledTextWhenShadowEqualsMenuText) {
    TSkinData same{nullptr};
    ASSERT_TRUE(test::LoadPacked(
        same, test::PackSkin({test::IniEntry("[Colours]\nMenuText=90 0 0\nButtonShadow=90 0 0\n")})));
    const TSkinObjects& skin = *FindSkinObjects(same);
    MenuItemView item = View(L"MMMM");
    item.enabled = false;
    const RECT r{0, 0, 120, 20};
    const TBitmap out = Canvas(120, 20, [&](HDC dc) { DrawMenuItemContent(dc, item, false, r, skin); });
    // When the skin's shadow equals its menu text, the system's button shadow is used instead, so
    // disabled text still looks different.
    EXPECT_GT(CountColour(out, r, GetSysColor(COLOR_BTNSHADOW)), 0) << "the system's button shadow";
    EXPECT_EQ(CountColour(out, r, RGB(90, 0, 0)), 0);
}

TEST_F(MenuItemPaint, ShortcutKeepsClearOfTheLastElevenPixels) {
    MenuItemView item = View(L"Open");
    item.shortcut = L"Ctrl+Shift+Alt+O";
    const RECT r{0, 0, 150, 20};
    const TBitmap out = Canvas(150, 20, [&](HDC dc) { DrawMenuItemContent(dc, item, false, r, *skin_); });
    // Columns 139 to 149 of the 150-wide item are the last eleven; the long shortcut has to end
    // before them.
    EXPECT_EQ(CountColour(out, {139, 0, 150, 20}, skin_->Colour(ciMenuText)), 0);
    EXPECT_GT(CountColour(out, {100, 0, 139, 20}, skin_->Colour(ciMenuText)), 0) << "the shortcut is drawn";
}

TEST_F(MenuItemPaint, CheckedItemWithImageShowsTheSunkenPatternBox) {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    const TBitmap glyph = test::MakeBitmap(16, 16, [](int x, int y) {
        return x >= 4 && x < 12 && y >= 4 && y < 12 ? RGB(200, 0, 0) : RGB(255, 0, 255);
    });
    ImageList_AddMasked(images, glyph.Handle(), RGB(255, 0, 255));
    MenuItemView item = View(L"Bold");
    item.images = images;
    item.imageIndex = 0;
    item.checked = true;
    const RECT r{0, 0, 120, 20};
    const TBitmap out = Canvas(120, 20, [&](HDC dc) { DrawMenuItemContent(dc, item, false, r, *skin_); });
    ImageList_Destroy(images);
    // The check box starts one pixel past the MenuItem object's LeftWidth and is 16 pixels wide.
    const int boxLeft = 1 + skin_->MenuItem()->LeftWidth;
    EXPECT_EQ(Hex(out.Pixel(boxLeft, 1)), Hex(GetSysColor(COLOR_BTNSHADOW))) << "sunken edge, top-left";
    EXPECT_EQ(Hex(out.Pixel(boxLeft + 15, 16)), Hex(GetSysColor(COLOR_BTNHIGHLIGHT))) << "sunken edge, bottom-right";
    EXPECT_EQ(Hex(out.Pixel(boxLeft + 8, 9)), Hex(RGB(200, 0, 0))) << "the image on top";
    // Two neighbouring pixels differing inside the box show the dotted pattern rather than a flat
    // fill.
    const COLORREF a = out.Pixel(boxLeft + 2, 3), b = out.Pixel(boxLeft + 3, 3);
    EXPECT_NE(a, b) << "the dotted pattern";
    EXPECT_TRUE(a == GetSysColor(COLOR_BTNFACE) || a == GetSysColor(COLOR_BTNHIGHLIGHT)) << Hex(a);
}

TEST_F(MenuItemPaint, CheckedItemWithoutImageShowsTheCheckMark) {
    MenuItemView item = View(L"Wrap");
    item.checked = true;
    const RECT r{0, 0, 120, 20};
    const TBitmap out = Canvas(120, 20, [&](HDC dc) { DrawMenuItemContent(dc, item, false, r, *skin_); });
    const int boxLeft = 1 + skin_->MenuItem()->LeftWidth;
    // More than 4 pixels in the button text colour inside the box count as a drawn mark; the
    // unchecked item below must have none.
    EXPECT_GT(CountColour(out, {boxLeft, 0, boxLeft + 16, 20}, GetSysColor(COLOR_BTNTEXT)), 4);
    MenuItemView plain = View(L"Wrap");
    const TBitmap none = Canvas(120, 20, [&](HDC dc) { DrawMenuItemContent(dc, plain, false, r, *skin_); });
    EXPECT_EQ(CountColour(none, {boxLeft, 0, boxLeft + 16, 20}, GetSysColor(COLOR_BTNTEXT)), 0);
}

TEST_F(MenuItemPaint, DefaultItemIsBold) {
    TBitmap scratch(10, 10, 32);
    BitmapDC dc(scratch);
    ScopedSelectObject font(dc, MenuFont());
    EXPECT_GT(MeasureMenuText(dc, L"Properties", true).width, MeasureMenuText(dc, L"Properties", false).width);
    EXPECT_GT(MeasureMenuText(dc, L"", false).height, 0) << "an empty caption still has a line's height";
    // An empty caption is measured as a single space, plus 4.
    EXPECT_EQ(MeasureMenuItem(dc, View(L"")).height, MeasureMenuText(dc, L" ", false).height + 4);
}

TEST_F(MenuItemPaint, NativeItems) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 5001, L"&Open\tCtrl+O");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 5002, L"Close");
    const struct {
        const char* context;
        UINT item;
        std::wstring caption, shortcut;
        int enabled;  // -1: as the platform reports separators
        bool checked;
    } rows[] = {
        {"checked, with a shortcut after the tab", 0, L"&Open", L"Ctrl+O", 1, true},
        {"separator: empty text becomes -", 1, L"-", L"", -1, false},
        {"grayed", 2, L"Close", L"", 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        // With true, r.item is taken as a position; the last check passes false to look up an item
        // by command.
        const MenuItemView v = NativeMenuItemView(menu, r.item, true);
        EXPECT_EQ(v.caption, r.caption);
        EXPECT_EQ(v.shortcut, r.shortcut);
        if (r.enabled >= 0) {
            EXPECT_EQ(v.enabled, r.enabled == 1);
        }
        EXPECT_EQ(v.checked, r.checked);
    }
    EXPECT_EQ(NativeMenuItemView(menu, 5002, false).caption, L"Close") << "by command";
    DestroyMenu(menu);
}

} // namespace
} // namespace qm

namespace qm {
namespace {

TEST_F(MenuItemPaint, NativeItemMeasure) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_OWNERDRAW, 0xF100, nullptr);
    // Turns the owner-drawn item into a string item with the text Tile, the text the expected
    // width is measured from.
    ModifyMenuW(menu, 0xF100, MF_BYCOMMAND | MF_STRING, 0xF100, L"Tile");
    AppendMenuW(menu, MF_STRING, 7, L"Own");
    const struct {
        const char* context;
        UINT id;
        bool ours;
    } rows[] = {
        {"a command from 4096 on is ours", 0xF100, true},
        {"the window's own command goes to the default", 7, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        MEASUREITEMSTRUCT m{};
        m.CtlType = ODT_MENU;
        m.itemID = r.id;
        m.itemHeight = 15;
        // True means the function measured the item itself, false that it leaves the item to the
        // default handling. 0xF100 is 61696, at or above 4096; 7 is below.
        EXPECT_EQ(MeasureNativeMenuItem(GetDesktopWindow(), menu, m, *skin_), r.ours);
        if (r.ours) {
            // The given height of 15 becomes 19, and the width is the text width plus 26 plus
            // LeftWidth.
            EXPECT_EQ(m.itemHeight, 19u) << "the system's height + 4";
            TBitmap scratch(10, 10, 32);
            BitmapDC dc(scratch);
            ScopedSelectObject font(dc, MenuFont());
            EXPECT_EQ(static_cast<int>(m.itemWidth),
                      MeasureMenuText(dc, L"Tile", false).width + 26 + skin_->MenuItem()->LeftWidth);
        }
    }
    MEASUREITEMSTRUCT separator{};
    separator.CtlType = ODT_MENU;
    separator.itemID = 0;
    separator.itemHeight = 15;
    // An itemID of 0 is measured as a separator, 8 high.
    ASSERT_TRUE(MeasureNativeMenuItem(GetDesktopWindow(), menu, separator, *skin_));
    EXPECT_EQ(separator.itemHeight, 8u) << "a separator";
    DestroyMenu(menu);
}

TEST_F(MenuItemPaint, NativeItemDrawnInTheSkinsLook) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 0xF200, L"Cascade");
    TBitmap out(120, 20, 32);
    out.Fill(RGB(255, 255, 255));
    {
        BitmapDC dc(out);
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_MENU;
        d.itemID = 0xF200;
        d.itemState = ODS_SELECTED;
        // For ODT_MENU, hwndItem carries the menu's handle, not a window.
        d.hwndItem = reinterpret_cast<HWND>(menu);
        d.hDC = dc;
        d.rcItem = {0, 0, 120, 20};
        EXPECT_TRUE(DrawNativeMenuItem(d, *skin_));
        // An id of 9 is below 4096, so the function declines it and draws nothing.
        d.itemID = 9;
        EXPECT_FALSE(DrawNativeMenuItem(d, *skin_)) << "the window's own command";
    }
    const TBitmap strip = test::LunaMetallicEntry("menuitem.bmp");
    // Frame 4 spans 3W/5 to 4W/5, so the sample lies 3 pixels inside its right end, matching pixel
    // 118 near the right end of the 120-wide item.
    EXPECT_EQ(Hex(out.Pixel(118, 10)), Hex(strip.Pixel(3 * strip.Width() / 5 + strip.Width() / 5 - 3, 10)))
        << "frame 4 of the strip";
    DestroyMenu(menu);
}

} // namespace
} // namespace qm

namespace qm {
namespace {

TEST_F(MenuItemPaint, ApplicationItemsInTheSkinsLook) {
    TPopupMenu menu(nullptr);
    auto* cut = new TMenuItem(&menu);
    cut->SetCaption("Cu&t");
    menu.Items().Add(cut);
    TSkinMenuItemPainter painter(data_);
    TBitmap scratch(10, 10, 32);
    {
        BitmapDC dc(scratch);
        int standardWidth = 0, standardHeight = 0;
        cut->StandardMeasure(dc, standardWidth, standardHeight);
        int width = 0, height = 0;
        painter.Measure(*cut, dc, width, height);
        // With no OnMeasureItem and no image list, the painter adds LeftWidth plus 12 and 23 to
        // the standard width. The first rule adds 10 and 25, which is the same total of 35.
        EXPECT_EQ(width, standardWidth + skin_->MenuItem()->LeftWidth + 12 + 23)
            << "no measure event of its own, no image list: the second rule";
        EXPECT_EQ(height, standardHeight);
        // Setting an own measure event switches the painter to the first rule.
        cut->OnMeasureItem = [](TObject*, HDC, int&, int&) {};
        painter.Measure(*cut, dc, width, height);
        EXPECT_EQ(width, standardWidth + skin_->MenuItem()->LeftWidth + 10 + 25) << "an own measure event: the first";
    }
    const TBitmap strip = test::LunaMetallicEntry("menuitem.bmp");
    const TBitmap out = Canvas(120, strip.Height(), [&](HDC dc) {
        // Drawn selected, so the item shows frame 4 of the strip.
        painter.Draw(*cut, dc, {0, 0, 120, strip.Height()}, true);
    });
    EXPECT_EQ(Hex(out.Pixel(117, strip.Height() / 2)), Hex(strip.Pixel(4 * strip.Width() / 5 - 3, strip.Height() / 2)))
        << "frame 4 of the strip";
    const MenuItemView view = ViewOfMenuItem(*cut);
    // The view keeps the ampersand of the access key in its caption.
    EXPECT_EQ(view.caption, L"Cu&t");
    EXPECT_TRUE(view.enabled);
}

TEST_F(MenuItemPaint, ApplicationItemsWithoutReadySkinKeepTheirOwnLook) {
    TSkinData empty{nullptr};
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(&menu);
    item->SetCaption("Paste");
    menu.Items().Add(item);
    // Skin data with nothing loaded leaves the painter measuring exactly as the item's standard
    // measure does.
    TSkinMenuItemPainter painter(empty);
    TBitmap scratch(10, 10, 32);
    BitmapDC dc(scratch);
    int standardWidth = 0, standardHeight = 0, width = 0, height = 0;
    item->StandardMeasure(dc, standardWidth, standardHeight);
    painter.Measure(*item, dc, width, height);
    EXPECT_EQ(width, standardWidth);
    EXPECT_EQ(height, standardHeight);
}

} // namespace
} // namespace qm
