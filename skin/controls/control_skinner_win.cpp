/*
 * Walks a form skin's children and attaches a control skin to each one that qualifies. ControlWalk
 * visits framework controls through each container's Controls list. For a window with no form, it
 * visits the child windows found by GetWindow instead. Each framework control is checked in turn
 * against the DisableTag, the skinned test, the skin data's veto and its handler event. It is then
 * given a SkinChoice from the Skin3rd class map or from its own class. Apply walks a container's
 * children before attaching the container's own skin, and MakeControlSkin turns the choice into a
 * skin object. SkinChildControls counts every control as new, SkinNewControls skins only those in
 * its created list, and InstallControlSkins registers both.
 */
#include "skin/controls/control_skinner_win.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "base/strings.h"
#include "framework/form_win.h"
#include "framework/persistent.h"
#include "framework/private_messages.h"
#include "skin/controls/skin3rd_lookup.h"
#include "skin/controls/skin_adv_page_win.h"
#include "skin/controls/skin_button_win.h"
#include "skin/controls/skin_check_list_win.h"
#include "skin/controls/skin_check_win.h"
#include "skin/controls/skin_combo_box_win.h"
#include "skin/controls/skin_date_time_win.h"
#include "skin/controls/skin_edit_win.h"
#include "skin/controls/skin_face_fill_win.h"
#include "skin/controls/skin_glyph_button_win.h"
#include "skin/controls/skin_group_box_win.h"
#include "skin/controls/skin_header_win.h"
#include "skin/controls/skin_media_player_win.h"
#include "skin/controls/skin_obj_image_win.h"
#include "skin/controls/skin_progress_win.h"
#include "skin/controls/skin_sc_control_win.h"
#include "skin/controls/skin_scrollbar_win.h"
#include "skin/controls/skin_status_bar_win.h"
#include "skin/controls/skin_tab_set_win.h"
#include "skin/controls/skin_tab_win.h"
#include "skin/controls/skin_tool_bar_win.h"
#include "skin/controls/skin_track_bar_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/manager/skin_manage_win.h"
#include "skin/skin_objects_win.h"

namespace qm {

namespace {

// A control counts as skinned when this form skin's list holds a skin for it, or when it answers
// CM_SKINQUERY with 1.
bool AlreadySkinned(const TWinSkinForm& form, HWND window) {
    return form.FindControlSkin(window) || SendMessageW(window, CM_SKINQUERY, 0, 0) == 1;
}

// The walk over one form skin's children with what every step needs. A walk
// for controls created after the start gives skins to those only: it goes
// through the others (to find each new one's place: the group it is an item
// of, the container that kept its children unskinned); of the skin data's
// events only the veto is asked again, and only for controls without a skin.
class ControlWalk {
public:
    // data_ binds to the form's SkinData, which both entry points check for null first; controls_
    // is read from SkinControls once per walk.
    explicit ControlWalk(TWinSkinForm& form, const std::vector<HWND>* created = nullptr)
        : form_(form), data_(*form.SkinData()), controls_{data_.SkinControls()}, created_(created) {}

    // Visits each framework child in Controls order; for containers, Apply brings the walk back
    // here, so the recursion goes through the whole tree.
    void FrameworkChildren(TWinControl& container) {
        for (int i = 0; i < container.ControlCount(); ++i) FrameworkControl(*container.Controls(i));
    }

    void ForeignChildren(HWND parent) {
        // Siblings are visited from GW_CHILD along GW_HWNDNEXT, and children whose style lacks
        // WS_CHILD are passed over.
        for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!(GetWindowLongW(child, GWL_STYLE) & WS_CHILD)) continue;
            ForeignWindow(child);
        }
    }

private:
    // A control this walk may give a skin to.
    bool Fresh(HWND window) const {
        // Without a created list every control is fresh; with one, each check is a linear search
        // of that list.
        return !created_ || std::find(created_->begin(), created_->end(), window) != created_->end();
    }

    // A control the walk neither skins nor enters: skinned already (or
    // refusing skins) by something other than this form skin's list. One
    // already in the list is entered by a walk for new controls.
    bool Closed(HWND window, bool fresh) const {
        // An old control already in this form skin's list stays open, so its children can be
        // searched for new ones; only one skinned from elsewhere is closed.
        if (fresh) return AlreadySkinned(form_, window);
        return !form_.FindControlSkin(window) && SendMessageW(window, CM_SKINQUERY, 0, 0) == 1;
    }

    void FrameworkControl(TControl& control) {
        const std::string& className = control.ClassName();
        // DisableTag controls get no skin and are not entered; containers of the spreading classes
        // first copy the tag onto their direct children.
        if (control.Tag() == data_.DisableTag()) {
            if (SpreadsDisableTag(className)) SpreadDisableTag(control);
            return;
        }
        // A control without a window handle has nothing to attach to, and its children are not
        // walked either.
        if (!control.HandleAllocated()) return;
        const bool fresh = Fresh(control.Handle());
        if (Closed(control.Handle(), fresh)) return;
        bool dontSkin = false;
        // The veto gets the class name in upper case, and is asked for fresh controls and for old
        // ones that have no skin in the list.
        if (fresh || !form_.FindControlSkin(control.Handle()))
            data_.OnDontSkinControl(&data_, UpperCase(className), dontSkin);
        if (dontSkin) return;
        // OnSkinControl is asked only on the walk that finds the control fresh, so a handler sees
        // each control once.
        if (fresh) {
            // A handler's own skin object: the control is the handler's to paint.
            TComponent* supplied = nullptr;
            data_.OnSkinControl(&data_, &data_, form_.FormControl(), &control, className, supplied);
            if (supplied) return;
        }

        SkinChoice choice;
        // A class listed in the Skin3rd map is chosen by its kind; "nil" there leaves the control
        // and its children alone.
        if (const auto kind = Skin3rdKind(data_.Skin3rd().Lines(), className)) {
            if (*kind == "nil") return;
            const std::string line = MapLine(className);
            // Tab skins count as available only when the Tab object exists and has a bitmap.
            const auto* tabs = SkinObjects(data_).Tab();
            // The whole map line and the control's published Kind text feed the choice; a control
            // without Kind passes an empty string.
            choice = ChooseByMapKind(*kind, controls_, tabs && !tabs->Bitmap.Empty(), line,
                                     PublishedText(&control, "Kind").value_or(""));
        } else {
            choice = ChooseByOwnClass(className, controls_);
        }
        Apply(control, choice, fresh);
    }

    void Apply(TControl& control, const SkinChoice& choice, bool fresh) {
        // Only windowed controls have children to walk.
        auto* container = dynamic_cast<TWinControl*>(&control);
        // What the control was before the skin made it transparent; given
        // back when the skin lets it go.
        std::optional<bool> ownTransparent;
        // Transparency is forced only on the walk that attaches the skin, and the earlier value is
        // kept only when the property reads back as a bool.
        if (fresh && choice.setTransparent) {
            PropValue before;
            if (GetPropValue(control, "Transparent", before) && std::holds_alternative<bool>(before))
                ownTransparent = std::get<bool>(before);
            SetPropValue(control, "Transparent", PropValue(true));
        }
        // Every container is walked, whatever skin it gets itself: the
        // controls inside a group box are the form's controls too.
        if (container) {
            // Group items and embedded scroller children take their skins from the container's
            // choice; other containers run the full per-control checks.
            if (choice.skin == SkinClass::RadioGroup || choice.skin == SkinClass::CheckGroup)
                GroupChildren(*container, choice);
            else if (choice.skin == SkinClass::EmbedScrollbar)
                EmbeddedChildren(*container);
            else
                FrameworkChildren(*container);
        }
        // Old controls are only walked through, because their own skin was attached on an earlier
        // walk.
        if (!fresh) return;
        SkinClass skin = choice.skin;
        bool setColour = choice.setColour;
        // Group containers are skinned as group boxes with the face colour; a check group gets no
        // skin when GroupBox is not among SkinControls.
        if (skin == SkinClass::RadioGroup || skin == SkinClass::CheckGroup) {
            if (skin == SkinClass::CheckGroup && !controls_.Has(xcGroupBox)) return;
            skin = SkinClass::GroupBox;
            setColour = true;
        }
        SkinChoice made = choice;
        made.skin = skin;
        TSkinControlBase* attached = Attach(MakeControlSkin(made, control.Handle()), &control, setColour);
        // With no skin attached, the Transparent value is written back at once, so the control
        // does not stay transparent with nothing to paint it.
        if (!ownTransparent) return;
        if (attached)
            attached->GiveBackTransparent(*ownTransparent);
        else
            SetPropValue(control, "Transparent", PropValue(*ownTransparent));
    }

    // The items of a radio or check group: each a radio button or check box.
    void GroupChildren(TWinControl& group, const SkinChoice& choice) {
        // Without RadioButton in SkinControls, a group's items keep their own look, but the group
        // itself is still skinned afterwards.
        if (!controls_.Has(xcRadioButton)) return;
        const bool radio = choice.skin == SkinClass::RadioGroup;
        for (int i = 0; i < group.ControlCount(); ++i) {
            TControl& child = *group.Controls(i);
            // Items skip the DisableTag test, the veto and the handler event: only the handle,
            // freshness and the skinned test decide, and their own children are not walked.
            if (!child.HandleAllocated() || !Fresh(child.Handle()) || AlreadySkinned(form_, child.Handle())) continue;
            Attach(MakeControlSkin(ChooseGroupItem(child.ClassName(), radio), child.Handle()), &child, false);
        }
    }

    // The controls of an embedded scroller: each its scroll-bar skin.
    void EmbeddedChildren(TWinControl& scroller) {
        for (int i = 0; i < scroller.ControlCount(); ++i) {
            TControl& child = *scroller.Controls(i);
            if (!child.HandleAllocated() || !Fresh(child.Handle()) || AlreadySkinned(form_, child.Handle())) continue;
            // WS_HSCROLL or WS_VSCROLL in the style tells whether the child has its own scroll
            // bars.
            const auto style = static_cast<uint32_t>(GetWindowLongW(child.Handle(), GWL_STYLE));
            const SkinChoice made = ChooseEmbeddedChild(child.ClassName(), (style & (WS_HSCROLL | WS_VSCROLL)) != 0);
            Attach(MakeControlSkin(made, child.Handle()), &child, false);
        }
    }

    void ForeignWindow(HWND window) {
        const bool fresh = Fresh(window);
        // Foreign windows have no DisableTag, veto or handler event; only freshness and the
        // skinned test apply to them.
        if (Closed(window, fresh)) return;
        const std::string className = WindowClassName(window);
        const auto style = static_cast<uint32_t>(GetWindowLongW(window, GWL_STYLE));
        HWND firstChild = GetWindow(window, GW_CHILD);
        const SkinChoice choice = ChooseForeignWindow(className, style, firstChild != nullptr, controls_);
        // Children are walked before the window's own skin is attached, in the same order as for
        // framework containers.
        if (choice.walkChildren) ForeignChildren(window);
        // Some choices attach to the first child instead, such as the combo skin of an extended
        // combo box.
        HWND target = choice.onFirstChild ? firstChild : window;
        // Nothing is attached when the target child is missing or is not among the new controls.
        if (!target || !Fresh(target)) return;
        // The window itself already passed Closed; a first child gets its own skinned test here.
        if (target == window || !AlreadySkinned(form_, target)) Attach(MakeControlSkin(choice, target), nullptr, false);
    }

    // The skin attached and in the form skin's list; null when none was.
    TSkinControlBase* Attach(std::unique_ptr<TSkinControlBase> skin, TControl* control, bool setColour) {
        return AttachControlSkin(form_, data_, std::move(skin), control, setColour);
    }

    void SpreadDisableTag(TControl& control) {
        auto* container = dynamic_cast<TWinControl*>(&control);
        if (!container) return;
        // Only the direct children get the tag.
        for (int i = 0; i < container->ControlCount(); ++i) container->Controls(i)->SetTag(data_.DisableTag());
    }

    std::string MapLine(const std::string& className) const {
        // A case-insensitive prefix match on the class name and "=" returns the first matching
        // line as written, or an empty string when none matches.
        const std::string prefix = LowerCase(className) + "=";
        for (const std::string& line : data_.Skin3rd().Lines())
            if (LowerCase(line).rfind(prefix, 0) == 0) return line;
        return {};
    }

    TWinSkinForm& form_;
    TSkinData& data_;
    SkinControlsMask controls_;
    // Null: every control is new (the start's walk).
    const std::vector<HWND>* created_;
};

// A form skin with a framework form walks that form's Controls; otherwise it walks the native
// child windows of its own window.
void WalkChildren(ControlWalk& walk, TWinSkinForm& form) {
    if (TForm* owner = form.FormControl())
        walk.FrameworkChildren(*owner);
    else
        walk.ForeignChildren(form.Window());
}

} // namespace

// SingleScrollbar builds the Scrollbar skin with its extra flag set, and None, RadioGroup,
// CheckGroup and EmbedScrollbar fall to the default.
std::unique_ptr<TSkinControlBase> MakeControlSkin(const SkinChoice& choice, HWND control) {
    switch (choice.skin) {
    case SkinClass::Button: return std::make_unique<TSkinButton>(control);
    case SkinClass::BitButton: return std::make_unique<TSkinBitButton>(control, choice.pngGlyph);
    case SkinClass::SpeedButton: return std::make_unique<TSkinSpeedButton>(control, choice.pngGlyph);
    case SkinClass::MenuButton: return std::make_unique<TSkinMenuButton>(control);
    case SkinClass::CheckBox: return std::make_unique<TSkinCheckBox>(control);
    case SkinClass::RadioButton: return std::make_unique<TSkinRadioButton>(control);
    case SkinClass::GroupBox: return std::make_unique<TSkinGroupBox>(control);
    case SkinClass::Box: return std::make_unique<TSkinBox>(control);
    case SkinClass::Scrollbar: return std::make_unique<TSkinScrollbar>(control);
    case SkinClass::SingleScrollbar: return std::make_unique<TSkinScrollbar>(control, true);
    case SkinClass::ScrollbarH: return std::make_unique<TSkinScrollbarH>(control);
    case SkinClass::ListView: return std::make_unique<TSkinListView>(control);
    case SkinClass::Combo: return std::make_unique<TSkinComBox>(control, choice.extendedCombo);
    case SkinClass::Edit: return std::make_unique<TSkinEdit>(control);
    case SkinClass::Progress: return std::make_unique<TSkinProgress>(control);
    case SkinClass::StatusBar: return std::make_unique<TSkinStatusBar>(control);
    case SkinClass::TrackBar: return std::make_unique<TSkinTrackBar>(control);
    case SkinClass::Tab: return std::make_unique<TSkinTab>(control);
    case SkinClass::TabBtn: return std::make_unique<TSkinTabBtn>(control);
    case SkinClass::TabSheet: return std::make_unique<TSkinTabSheet>(control);
    case SkinClass::Header: return std::make_unique<TSkinHeader>(control);
    case SkinClass::Tab31: return std::make_unique<TSkinTab31>(control);
    case SkinClass::ToolBar: return std::make_unique<TSkinToolBar>(control);
    case SkinClass::DateTime: return std::make_unique<TSkinDateTime>(control);
    case SkinClass::Sizer: return std::make_unique<TSkinSizer>(control);
    case SkinClass::BoxH: return std::make_unique<TSkinBoxH>(control);
    case SkinClass::CheckList: return std::make_unique<TSkinCheckList>(control);
    case SkinClass::MediaPlayer: return std::make_unique<TSkinMP>(control);
    case SkinClass::AdvPage: return std::make_unique<TSkinAdvPage>(control);
    case SkinClass::ScControl: return std::make_unique<TSkinScControl>(control);
    case SkinClass::ObjImage: return std::make_unique<TSkinObjImage>(control, choice.variant);
    default: return nullptr;
    }
}

void SkinChildControls(TWinSkinForm& form) {
    // Without skin data there is nothing to choose from, and the walk's constructor dereferences
    // it.
    if (!form.SkinData()) return;
    ControlWalk walk(form);
    WalkChildren(walk, form);
}

void SkinNewControls(TWinSkinForm& form, const std::vector<HWND>& created) {
    // An empty created list would make every control stale, so the walk is skipped.
    if (!form.SkinData() || created.empty()) return;
    ControlWalk walk(form, &created);
    WalkChildren(walk, form);
}

void InstallControlSkins() {
    // Both walks are handed to the form skins together, and then the scroll-bar skins are
    // installed.
    RegisterControlSkinner(SkinChildControls, SkinNewControls);
    InstallScrollBarSkins();
}

} // namespace qm
