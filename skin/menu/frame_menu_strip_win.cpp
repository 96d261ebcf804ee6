/*
 * Adapts a TWinSkinMenu to the frame skin. The strip passes painting, hit tests, opening and menu
 * changes on to the bar, and mirrors each bar item as an ItemObject that the form's non-client
 * hover and press tracking handles. After each step that can change the items (Start, Paint,
 * TakeMenu, SkinChanged, BarMenuClosed), SyncObjects copies the items' rects, visibility and state
 * onto the objects. In the other direction, an object's Paint pushes its state back into the bar.
 * As the bar's owner, the strip answers with the form's window, skin data, geometry and activity.
 */
#include "skin/menu/frame_menu_strip_win.h"

#include "framework/form_win.h"
#include "skin/frame/caption_layout.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

// Members are initialised in declaration order, so form_ is already set when bar_ is built with
// this strip as its owner.
SkinMenuStrip::SkinMenuStrip(TWinSkinForm& form) : form_(form), bar_(*this) {}

// An item object that goes is forgotten by the form as its hot object
// (~TNCObject).
SkinMenuStrip::~SkinMenuStrip() = default;

bool SkinMenuStrip::Start() {
    if (!bar_.BuildItems()) return false;
    SyncObjects();
    return true;
}

void SkinMenuStrip::SyncObjects() {
    // Objects are replaced only when the item count differs. With equal counts the same objects
    // stay and only their rect, visibility and state are refreshed.
    if (static_cast<int>(objects_.size()) != bar_.Count()) {
        objects_.clear();
        for (int i = 0; i < bar_.Count(); i++) objects_.push_back(std::make_unique<ItemObject>(form_, *this, i));
    }
    for (int i = 0; i < bar_.Count(); i++) {
        const TMenuBtn& item = bar_.Items(i);
        objects_[i]->Rect = item.Rect;
        // An item with an empty caption gets an invisible object, even when the item itself is
        // visible.
        objects_[i]->Visible = item.Visible && !item.Caption.empty();
        objects_[i]->StateValue = item.StateValue;
    }
}

int SkinMenuStrip::IndexOf(const TNCObject& object) const {
    for (const auto& o : objects_)
        if (o.get() == &object) return o->Index();
    return -1;
}

// Painting an object draws nothing itself: it hands the state that the form's tracking set back to
// the bar, which draws the item.
void SkinMenuStrip::ItemObject::Paint() { strip_.bar_.SetItemState(index_, StateValue); }

void SkinMenuStrip::Paint(HDC dc, const RECT& bar) {
    bar_.Paint(dc, bar);
    SyncObjects();
}

TNCObject* SkinMenuStrip::ItemAt(POINT p) {
    const int index = bar_.ItemAt(p);
    // The bar's index is checked against objects_, because the bar's items can differ from the
    // objects until the next sync.
    return index >= 0 && index < static_cast<int>(objects_.size()) ? objects_[index].get() : nullptr;
}

void SkinMenuStrip::OpenItem(TNCObject& item) {
    const int index = IndexOf(item);
    if (index >= 0) bar_.TrackItem(index);
}

bool SkinMenuStrip::OpenItemByKey(wchar_t key) {
    // A zero key opens the item the bar's NextItem gives; any other key opens the item with that
    // access key. When there is none, nothing opens and the answer is false.
    const int index = key ? bar_.ItemWithAccessKey(key) : bar_.NextItem();
    if (index < 0) return false;
    // The object is pressed before TrackItem, which runs the menu loop and returns only when bar
    // tracking has ended.
    if (index < static_cast<int>(objects_.size())) objects_[index]->Press();
    bar_.TrackItem(index);
    return true;
}

void SkinMenuStrip::TakeMenu(HMENU menu) {
    bar_.RebuildItems(menu);
    SyncObjects();
}

void SkinMenuStrip::SkinChanged() {
    bar_.Layout();
    SyncObjects();
}

HWND SkinMenuStrip::MenuWindow() const { return form_.Window(); }
TSkinData& SkinMenuStrip::MenuSkinData() const { return *form_.SkinData(); }

RECT SkinMenuStrip::MenuBarRect() const {
    RECT window{};
    GetWindowRect(form_.Window(), &window);
    const FrameMetrics& m = form_.Metrics();
    // Example: frames 4 and 4, caption 22, menu height 19 and a window 400 wide give {4, 22, 392,
    // 41}.
    return {m.left, m.caption, window.right - window.left - m.right, m.caption + form_.MenuHeight()};
}

bool SkinMenuStrip::MenuWindowActive() const { return form_.Active(); }
bool SkinMenuStrip::MenuRightToLeft() const { return form_.Traits().rightToLeft; }
bool SkinMenuStrip::HasApplicationForm() const { return form_.FormControl() != nullptr; }

TMainMenu* SkinMenuStrip::ApplicationMainMenu() const {
    TForm* form = form_.FormControl();
    return form ? form->Menu() : nullptr;
}

std::vector<MenuStripButton> SkinMenuStrip::MenuStripButtons() const {
    std::vector<MenuStripButton> buttons;
    // Buttons are returned only while an MDI child is maximized, and only those that are visible
    // and aligned to the menu strip.
    if (!form_.MdiChildMaximized()) return buttons;
    for (const auto& button : form_.CaptionButtons())
        if (button->Data().Visibility == kAlignMenuStrip && button->Visible)
            buttons.push_back({&button->Data(), button->Rect});
    return buttons;
}

void SkinMenuStrip::BarMenuClosed() {
    // The form's hot object is cleared if it is one of these items, before the objects take their
    // states from the bar again.
    for (const auto& object : objects_)
        if (form_.HotObject() == object.get()) form_.SetHotObject(nullptr);
    SyncObjects();
}

} // namespace qm
