/*
 * Gives a page control the skin's Tabs face through two of its own picture properties and puts
 * them back on unskinning. AssignPictures saves the control's pictures once, then draws frames 1
 * and 2 of the Tabs face at a tab's size into them. RestorePictures loads the saved bytes back.
 * Attaching, sizing and inserting a tab also look for the control's up-down child and attach a
 * TSkinUpDown to it.
 */
#include "skin/controls/skin_adv_page_win.h"

#include <commctrl.h>

#include <memory>
#include <utility>

#include "base/strings.h"
#include "framework/bitmap_win.h"
#include "framework/picture.h"
#include "skin/controls/skin_up_down_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

constexpr const char* kTabPicture = "TabBackGround";
constexpr const char* kActiveTabPicture = "TabBackGroundActive";
constexpr int kTabFrame = 1;
constexpr int kActiveTabFrame = 2;

TPicture* PictureOf(TControl* control, const char* name) {
    // The named published property as a TPicture; null without a control object or when the
    // property is no TPicture.
    return control ? dynamic_cast<TPicture*>(GetObjectProp(*control, name)) : nullptr;
}

} // namespace

void TSkinAdvPage::Attached() {
    AssignPictures();
    SkinScroller();
}

void TSkinAdvPage::AssignPictures() {
    TPicture* background = PictureOf(ControlObject(), kTabPicture);
    TPicture* active = PictureOf(ControlObject(), kActiveTabPicture);
    const TDataSkinBorder* tabs = Skin().Tab();
    // Without both pictures or a Tabs image nothing changes and nothing is saved.
    if (!background || !active || !tabs || tabs->Bitmap.Empty()) return;
    // Saving only the first time keeps the control's own pictures, not an earlier skin's, across
    // skin changes.
    if (!saved_) {
        savedBackground_ = background->Data();
        savedActive_ = active->Data();
        saved_ = true;
    }
    // A tab's size; the face's own frame size while there is no tab.
    RECT tab{};
    // Tab 0's rectangle gives the size. With no tab, one frame of the strip is used: a 120x20
    // strip with FramesOf giving 3 yields 40x20.
    if (!SendMessageW(Control(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab)) || IsRectEmpty(&tab)) {
        tab = {0, 0, tabs->Bitmap.Width() / FramesOf(*tabs), tabs->Bitmap.Height()};
    }
    const RECT r{0, 0, tab.right - tab.left, tab.bottom - tab.top};
    for (auto [picture, frame] : {std::pair{background, kTabFrame}, std::pair{active, kActiveTabFrame}}) {
        TBitmap face(r.right, r.bottom);
        // A face that cannot be made stops here, leaving any picture already loaded in place.
        if (face.Empty()) return;
        {
            BitmapDC dc(face);
            if (!dc.Valid()) return;
            // The face colour shows where the Tabs image is transparent.
            FillFace(dc, r);
            DrawFaceByState(dc, r, *tabs, frame);
        }
        picture->LoadFromBytes(face.SaveToBytes());
    }
    InvalidateRect(Control(), nullptr, TRUE);
}

void TSkinAdvPage::RestorePictures() {
    if (!saved_) return;
    // saved_ clears first, so the destructor's call after Unskin does nothing.
    saved_ = false;
    // A control whose window is gone gets no pictures back.
    if (LifeState() == kSkinLifeWindowGone) return;
    TPicture* background = PictureOf(ControlObject(), kTabPicture);
    TPicture* active = PictureOf(ControlObject(), kActiveTabPicture);
    for (auto [picture, bytes] : {std::pair{background, &savedBackground_}, std::pair{active, &savedActive_}}) {
        if (!picture) continue;
        // An empty save means the picture had no image, so it is cleared instead.
        if (bytes->empty()) picture->Clear();
        else picture->LoadFromBytes(*bytes);
    }
    if (IsWindow(Control())) InvalidateRect(Control(), nullptr, TRUE);
}

void TSkinAdvPage::Unskin() {
    RestorePictures();
    TSkinControlBase::Unskin();
}

void TSkinAdvPage::SkinChanged() {
    AssignPictures();
    TSkinControlBase::SkinChanged();
}

void TSkinAdvPage::AfterMessage(TMessage& m) {
    TSkinControlBase::AfterMessage(m);
    switch (m.msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case TCM_INSERTITEMW:
    case TCM_INSERTITEMA:
        // The scroller comes when the tabs stop fitting; a tab's size may change.
        SkinScroller();
        break;
    default: break;
    }
}

void TSkinAdvPage::SkinScroller() {
    // Only the first up-down child found is skinned.
    for (HWND child = GetWindow(Control(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SameText(WindowClassName(child), "msctls_updown32")) {
            // Sizing comes often; a scroller skinned already keeps its skin.
            if (!Form().FindControlSkin(child))
                AttachControlSkin(Form(), Data(), std::make_unique<TSkinUpDown>(child, 0));
            return;
        }
}

} // namespace qm
