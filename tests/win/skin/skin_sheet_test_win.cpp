// A contact sheet of the skin as the engine built it from the stored skin:
// every slot's image (magenta left visible), the derived combo box, its arrow
// and the tool-bar gradient included. It lands next to the test program as
// skin-built-sheet.bmp, for people to look at; the test checks that it was
// written and shows every image.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/text_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm {
namespace {

// Every image is drawn at twice its size.
constexpr int kScale = 2;
// Each sheet row has a left column of this width for the text label; the image starts after it.
constexpr int kLabelWidth = 150;
constexpr int kGap = 6;

// The path is the sheet's file name placed in the running program's folder. If the module path had
// no separator, find_last_of gives npos, npos + 1 wraps to 0, and the bare file name is returned.
std::wstring SheetPath() {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"skin-built-sheet.bmp";
}

bool WriteBmp(const TBitmap& bitmap, const std::wstring& path) {
    // Converting a clone to 24 bits leaves the caller's bitmap untouched. A failed conversion
    // reports false before any file is created.
    TBitmap copy = bitmap.Clone();
    if (!copy.SetBitCount(24)) return false;
    // Stride includes the padding at the end of each row, so size is the exact byte count of all
    // pixel rows.
    const DWORD stride = static_cast<DWORD>(copy.Stride());
    const DWORD size = stride * static_cast<DWORD>(copy.Height());
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // This is the standard BMP file signature. The pixel data starts right after the two headers.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    info.biSize = sizeof info;
    info.biWidth = copy.Width();
    info.biHeight = -copy.Height();  // the rows as they lie: top first
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = size;
    // Writing has exclusive access and replaces any existing sheet. FileHandle closes the handle
    // on every return path.
    FileHandle out(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    DWORD written = 0;
    // The && chain stops at the first failed write. Only the pixel write's byte count is compared
    // against size.
    return WriteFile(out.Get(), &file, sizeof file, &written, nullptr) &&
           WriteFile(out.Get(), &info, sizeof info, &written, nullptr) &&
           WriteFile(out.Get(), copy.ScanLine(0), size, &written, nullptr) && written == size;
}

TEST(SkinBuiltSheet, EveryImageOfTheLoadedSkin) {
    test::SkinEngineScope engine;
    TSkinData data(nullptr);
    ASSERT_TRUE(test::LoadPacked(data, test::LunaMetallicSkin()));
    const TSkinObjects& s = SkinObjects(data);

    std::vector<std::pair<std::string, const TBitmap*>> images;
    // add skips null slots and empty images, such as the icon button's. It appends the frame count
    // to each label.
    auto add = [&](const std::string& name, const TDataSkinObject* o) {
        if (o && !o->Bitmap.Empty()) images.push_back({name + " (" + std::to_string(o->Frame) + ")", &o->Bitmap});
    };
    add("Button", s.Button.get());
    // The check and radio strips, like the mirrored combo image below, are pushed without the
    // emptiness test.
    images.push_back({"Button check", &s.Button->CheckBitmap});
    images.push_back({"Button radio", &s.Button->RadioBitmap});
    add("BorderLeft", s.BorderLeft.get());
    add("BorderRight", s.BorderRight.get());
    add("BorderTop", s.BorderTop.get());
    add("BorderBottom", s.BorderBottom.get());
    add("Title", s.Title.get());
    for (const auto& b : s.SysButtons) add(b->Name, b.get());
    for (auto [name, o] : std::vector<std::pair<const char*, const TDataSkinObject*>>{
             {"Progress", s.Progress()}, {"ProgressChunk", s.ProgressChunk()}, {"MenuBar", s.MenuBar()},
             {"GroupBoxEdge", s.GroupBoxEdge()}, {"GroupBox", s.GroupBox()}, {"Tab", s.Tab()},
             {"StatusBar", s.StatusBar()}, {"TabPane", s.TabPane()}, {"ToolBars", s.ToolBars()},
             {"ComboButton", s.ComboButton()}, {"SunkEdge", s.SunkEdge()},
             {"ComboxArrow", s.ComboxArrow()}, {"ExtraImages", s.ExtraImages()},
             {"Header", s.Header()}, {"MenuItem", s.MenuItem()},
             {"MenuBackground", s.MenuBackground()}, {"ScrollbarArrow", s.ScrollbarArrow()},
             {"HorzScroll", s.HorzScroll()}, {"VertScroll", s.VertScroll()},
             {"HorzScrollThumb", s.HorzScrollThumb()}, {"VertScrollThumb", s.VertScrollThumb()},
             {"ThumbHorz", s.ThumbHorz()}, {"ThumbVert", s.ThumbVert()}, {"UpDownHorz", s.UpDownHorz()},
             {"UpDownVert", s.UpDownVert()}, {"Track", s.Track()}, {"TrackVert", s.TrackVert()},
             {"Toolbar", s.Toolbar()}}) {
        add(name, o);
    }
    images.push_back({"ComboButton mirrored", &s.ComboButton()->Bitmap2});

    // Sheet width is the widest label-plus-image row. Height adds each row at no less than 16
    // pixels, leaving room for the label text, plus a gap.
    int width = 0, height = kGap;
    for (const auto& [name, bitmap] : images) {
        width = std::max(width, kLabelWidth + bitmap->Width() * kScale + kGap);
        height += std::max(16, bitmap->Height() * kScale) + kGap;
    }
    TBitmap sheet(width, height);
    ASSERT_FALSE(sheet.Empty());
    sheet.Fill(RGB(200, 200, 200));
    {
        // The scope ends the drawing context before the sheet is cloned and written.
        BitmapDC dc(sheet);
        SetBkMode(dc, TRANSPARENT);
        // COLORONCOLOR drops pixels rather than blending, so the doubled images keep their exact
        // colours, magenta included.
        SetStretchBltMode(dc, COLORONCOLOR);
        int y = kGap;
        for (const auto& [name, bitmap] : images) {
            const std::wstring label = Widen(name);
            TextOutW(dc, kGap, y, label.c_str(), static_cast<int>(label.size()));
            BitmapDC source(*bitmap);
            StretchBlt(dc, kLabelWidth, y, bitmap->Width() * kScale, bitmap->Height() * kScale, source, 0, 0,
                       bitmap->Width(), bitmap->Height(), SRCCOPY);
            y += std::max(16, bitmap->Height() * kScale) + kGap;
        }
    }
    EXPECT_EQ(images.size(), 44u) << "every image but the icon button's, which has none";
    EXPECT_TRUE(WriteBmp(sheet, SheetPath()));
    TBitmap back;
    HANDLE file = CreateFileW(SheetPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The whole file is read back. The load confirms the written headers and pixel data form a
    // readable bitmap of the sheet's width.
    std::vector<uint8_t> bytes(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.Width(), width);
    // Scaling by 2 places Button's pixel (0, 0) at the sheet point (kLabelWidth, kGap), the
    // top-left of the first row's image.
    EXPECT_EQ(back.Pixel(kLabelWidth, kGap), s.Button->Bitmap.Pixel(0, 0)) << "the first image, top-left";
}

} // namespace
} // namespace qm
