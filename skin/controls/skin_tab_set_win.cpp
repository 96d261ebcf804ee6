/*
 * Draws a TTabSet entirely by the skin. Each caption is first measured in the control's font.
 * TabSetLayout then places spans for the tabs from FirstIndex on, and each span gets the
 * upside-down Tabs face and its centred caption. All of this is composed on a 24-bit picture,
 * which is then copied to the screen in one BitBlt. Unlike the status bar, nothing checks for a
 * skin image first: any message the base filter passes goes to PaintAlone, and Draw returns at
 * once for objects that are not a TTabSet.
 */
#include "skin/controls/skin_tab_set_win.h"

#include <string>
#include <vector>

#include "base/text_win.h"
#include "framework/tab_set_win.h"
#include "skin/controls/tab_strip_geometry.h"
#include "skin/paint/bitmap_primitives_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

bool TSkinTab31::Filter(TMessage& m) {
    if (!TSkinControlBase::Filter(m)) return false;
    return PaintAlone(m);
}

void TSkinTab31::AfterMessage(TMessage& m) {
    if (m.msg == WM_PAINT) return;
    TSkinControlBase::AfterMessage(m);
}

void TSkinTab31::Draw(HDC dc, const RECT& rect) {
    auto* tabSet = dynamic_cast<TTabSet*>(ControlObject());
    if (!tabSet) return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    TBitmap picture(width, height, 24);
    {
        BitmapDC target(picture);
        // If no DC can be made for the picture, nothing is drawn or copied.
        if (!target.Valid()) return;
        FillFace(target, RECT{0, 0, width, height});
        // The font is selected before measuring, so the widths match the text drawn later.
        SelectObject(target, TextFont());
        SetBkMode(target, TRANSPARENT);
        const std::vector<std::string> lines = tabSet->Tabs().Lines();
        std::vector<std::wstring> texts;
        std::vector<int> widths;
        for (const std::string& line : lines) {
            texts.push_back(Widen(line));
            SIZE size{};
            GetTextExtentPoint32W(target, texts.back().c_str(), static_cast<int>(texts.back().size()), &size);
            widths.push_back(size.cx);
        }
        const TabSetMetrics metrics{width, tabSet->StartMargin(), tabSet->EndMargin(), false};
        const std::vector<AxisSpan> spans = TabSetLayout(widths, tabSet->FirstIndex(), metrics);
        const TDataSkinTabs* tabs = Skin().Tab();
        // Without a Tabs section there is one frame and no face image; only the captions are
        // drawn.
        const int frames = tabs ? FramesOf(*tabs) : 1;
        for (size_t i = 0; i < spans.size(); ++i) {
            // Span i belongs to tab FirstIndex + i: with FirstIndex 3, span 0 shows texts[3].
            const int index = tabSet->FirstIndex() + static_cast<int>(i);
            const bool selected = index == tabSet->TabIndex();
            // Leaving out the bottom two rows keeps them in the plain face colour.
            RECT r{spans[i].start, 0, spans[i].end, height - 2};
            if (tabs && !tabs->Flipped.Empty()) {
                // Upside down, the top margin is the image's bottom one.
                const PieceStyle style{{tabs->LeftWidth, tabs->BottomHeight, tabs->RightWidth, tabs->TopHeight},
                                       tabs->Tile == 1, tabs->Trans == 1};
                DrawSliced(target, r, StripFrame{&tabs->Flipped, frames, selected ? 2 : 1, false}, style);
            }
            // The selected tab takes MouseOverColour and the others NormalColour. Without a Tabs
            // section, or with a negative colour, the control's text colour is used.
            const int colour = tabs ? (selected ? tabs->MouseOverColour : tabs->NormalColour) : -1;
            SetTextColor(target, colour >= 0 ? static_cast<COLORREF>(colour) : TextColour());
            const std::wstring& text = texts[static_cast<size_t>(index)];
            DrawTextW(target, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    BitmapDC source(picture);
    if (source.Valid()) BitBlt(dc, rect.left, rect.top, width, height, source, 0, 0, SRCCOPY);
}

} // namespace qm
