/*
 * Decides which skin class, if any, a control gets and how the skinner treats it, returning a
 * SkinChoice that is empty when the control keeps its look. Separate functions cover controls
 * named by a skin map kind, by the program's own class name, native windows by window class and
 * style, and children embedded in or grouped under another control. Each compares names after
 * case-folding and gates most choices on a bit of the SkinControlsMask. Flags on the choice ask
 * the caller to walk children, set a colour or transparency, or treat a combo as extended.
 */
#include "skin/controls/control_choice.h"

#include "base/strings.h"
#include "skin/skin_data.h"

namespace qm {

namespace {

// Returns an empty choice when the mask bit is off, so a switched-off family falls back to no
// skin.
SkinChoice If(bool allowed, SkinChoice choice) { return allowed ? choice : SkinChoice{}; }
SkinChoice Plain(SkinClass c) { return SkinChoice{c}; }

constexpr uint32_t kTabStop = 0x10000;      // WS_TABSTOP
constexpr uint32_t kOwnerDrawTabs = 0x2000; // TCS_OWNERDRAWFIXED
constexpr uint32_t kBitmapButton = 0x80;    // BS_BITMAP
// The mask covers both SBS_SIZEBOX (0x08) and SBS_SIZEGRIP (0x10); either bit makes a scroll bar a
// sizer.
constexpr uint32_t kSizeBox = 0x18;         // SBS_SIZEBOX, SBS_SIZEGRIP
constexpr uint32_t kButtonTabs = 0x100;     // TCS_BUTTONS

SkinChoice ForeignButton(uint32_t style, SkinControlsMask c) {
    // The low four bits are the button type, from BS_PUSHBUTTON 0 through BS_OWNERDRAW 0xB.
    const uint32_t type = style & 0xF;
    if (type == 0xB) return {};                                   // BS_OWNERDRAW
    // (type & 7) == 7 holds for BS_GROUPBOX (7) and for 0xF; BS_BITMAP buttons keep their own
    // bitmap.
    if ((type & 7) == 7 || (style & kBitmapButton)) return {};     // BS_GROUPBOX, BS_BITMAP
    switch (type) {
    case 0x2: case 0x3: case 0x5: case 0x6:  // check boxes, two- and three-state
        return If(c.Has(xcCheckBox), Plain(SkinClass::CheckBox));
    case 0x4: case 0x9:                      // radio buttons
        return If(c.Has(xcRadioButton), Plain(SkinClass::RadioButton));
    // Push buttons, default push buttons and any remaining type get the plain button face.
    default:
        return If(c.Has(xcButton), Plain(SkinClass::Button));
    }
}

} // namespace

SkinChoice ChooseByMapKind(std::string_view kind, SkinControlsMask c, bool skinHasTabs, std::string_view mapLine,
                           std::string_view kindProperty) {
    // Kinds match in any letter case; an unknown kind gives an empty choice.
    const std::string k = LowerCase(kind);
    if (k == "combobox") return If(c.Has(xcCombo), Plain(SkinClass::Combo));
    if (k == "comboboxex") {
        SkinChoice s{SkinClass::Combo};
        s.extendedCombo = true;
        return If(c.Has(xcCombo), s);
    }
    if (k == "edit") return If(c.Has(xcEdit), Plain(SkinClass::Edit));
    if (k == "radiobutton") return If(c.Has(xcRadioButton), Plain(SkinClass::RadioButton));
    if (k == "panel") {
        SkinChoice s{SkinClass::Box};
        s.setTransparent = true;
        s.setColour = true;
        return If(c.Has(xcPanel), s);
    }
    if (k == "trackbar") {
        SkinChoice s{SkinClass::TrackBar};
        s.setTransparent = true;
        // Here the trackbar kind depends on xcButton; ChooseByOwnClass uses xcTrackBar for
        // TTrackBar.
        return If(c.Has(xcButton), s);
    }
    if (k == "button") return If(c.Has(xcButton), Plain(SkinClass::Button));
    if (k == "datetimepicker") return If(c.Has(xcCombo), Plain(SkinClass::DateTime));
    if (k == "mediaplayer") return If(c.Has(xcButton), Plain(SkinClass::MediaPlayer));
    if (k == "bitbtn") {
        // A bitbtn becomes a menu button only when its map line begins with "tcxbutton=" (rfind at
        // 0 is a prefix test) and its kind property is "cxbkdropdownbutton", both compared in
        // lower case.
        const bool dropDown = LowerCase(mapLine).rfind("tcxbutton=", 0) == 0 &&
                              LowerCase(kindProperty) == "cxbkdropdownbutton";
        return If(c.Has(xcButton), Plain(dropDown ? SkinClass::MenuButton : SkinClass::BitButton));
    }
    if (k == "pngbitbtn" || k == "pngspeedbutton") {
        SkinChoice s{k == "pngbitbtn" ? SkinClass::BitButton : SkinClass::SpeedButton};
        s.pngGlyph = true;
        return If(c.Has(xcButton), s);
    }
    if (k == "menubtn") return If(c.Has(xcButton), Plain(SkinClass::MenuButton));
    if (k == "speedbutton") return If(c.Has(xcSpeedButton), Plain(SkinClass::SpeedButton));
    // Tabs need the skin to have tabs as well as the mask bit.
    if (k == "tab") return If(c.Has(xcTab) && skinHasTabs, Plain(SkinClass::Tab));
    if (k == "progress") return If(c.Has(xcProgress), Plain(SkinClass::Progress));
    if (k == "scrollbar") {
        SkinChoice s{SkinClass::Scrollbar};
        s.walkChildren = true;
        return If(c.Has(xcScrollbar), s);
    }
    if (k == "singlescrollbar") return If(c.Has(xcScrollbar), Plain(SkinClass::SingleScrollbar));
    if (k == "embedscrollbar") return If(c.Has(xcScrollbar), Plain(SkinClass::EmbedScrollbar));
    // A container gets no class of its own and no mask check; only its children are walked.
    if (k == "container") {
        SkinChoice s;
        s.walkChildren = true;
        return s;
    }
    if (k == "groupbox") return If(c.Has(xcGroupBox), Plain(SkinClass::GroupBox));
    if (k == "advpagecontrol") {
        SkinChoice s{SkinClass::AdvPage};
        s.variant = 4;
        s.setColour = true;
        return If(c.Has(xcTab), s);
    }
    if (k == "radiogroup") return If(c.Has(xcGroupBox), Plain(SkinClass::RadioGroup));
    if (k == "checkgroup") return If(c.Has(xcPanel), Plain(SkinClass::CheckGroup));
    if (k == "checkbox") return If(c.Has(xcCheckBox), Plain(SkinClass::CheckBox));
    return {};
}

SkinChoice ChooseByOwnClass(std::string_view className, SkinControlsMask c) {
    const std::string n = LowerCase(className);
    // Own class names match in any letter case; each is gated on the mask bit of its family.
    if (n == "tbutton") return If(c.Has(xcButton), Plain(SkinClass::Button));
    if (n == "tbitbtn") return If(c.Has(xcButton), Plain(SkinClass::BitButton));
    if (n == "tmenubutton") return If(c.Has(xcButton), Plain(SkinClass::MenuButton));
    if (n == "tspeedbutton") return If(c.Has(xcSpeedButton), Plain(SkinClass::SpeedButton));
    if (n == "tcheckbox") return If(c.Has(xcCheckBox), Plain(SkinClass::CheckBox));
    if (n == "tradiobutton") return If(c.Has(xcRadioButton), Plain(SkinClass::RadioButton));
    if (n == "tgroupbox") return If(c.Has(xcGroupBox), Plain(SkinClass::GroupBox));
    if (n == "tradiogroup") return If(c.Has(xcGroupBox), Plain(SkinClass::RadioGroup));
    if (n == "tpanel") {
        SkinChoice s{SkinClass::Box};
        s.setColour = true;
        s.walkChildren = true;
        return If(c.Has(xcPanel), s);
    }
    if (n == "tprogressbar") return If(c.Has(xcProgress), Plain(SkinClass::Progress));
    if (n == "tedit" || n == "tmemo") return If(c.Has(xcEdit), Plain(SkinClass::Edit));
    if (n == "tcombobox") return If(c.Has(xcCombo), Plain(SkinClass::Combo));
    if (n == "tlistbox" || n == "tscrollbar") return If(c.Has(xcScrollbar), Plain(SkinClass::Scrollbar));
    if (n == "tchecklistbox") return If(c.Has(xcScrollbar), Plain(SkinClass::CheckList));
    if (n == "tmediaplayer") return If(c.Has(xcButton), Plain(SkinClass::MediaPlayer));
    // Our own page control with tab pictures is of the "advpagecontrol" kind.
    if (n == "tpicturepagecontrol") return ChooseByMapKind("advpagecontrol", c, false);
    if (n == "tlistview") return If(c.Has(xcScrollbar), Plain(SkinClass::ListView));
    if (n == "tstatusbar") return If(c.Has(xcStatusBar), Plain(SkinClass::StatusBar));
    if (n == "ttrackbar") {
        SkinChoice s{SkinClass::TrackBar};
        s.setTransparent = true;
        return If(c.Has(xcTrackBar), s);
    }
    if (n == "tpagecontrol" || n == "ttabcontrol") {
        SkinChoice s{SkinClass::Tab};
        s.walkChildren = true;
        return If(c.Has(xcTab), s);
    }
    if (n == "ttabsheet") {
        SkinChoice s{SkinClass::TabSheet};
        s.walkChildren = true;
        s.setColour = true;
        return If(c.Has(xcTab), s);
    }
    // Headers are skinned whatever the mask holds; the same goes for native headers, toolbars and
    // TProgressBar windows below.
    if (n == "theadercontrol") return Plain(SkinClass::Header);
    if (n == "ttabset") return If(c.Has(xcTab), Plain(SkinClass::Tab31));
    if (n == "ttoolbar") return If(c.Has(xcToolbar), Plain(SkinClass::ToolBar));
    if (n == "tdatetimepicker") return If(c.Has(xcCombo), Plain(SkinClass::DateTime));
    if (n == "tscrollbox") {
        SkinChoice s{SkinClass::Scrollbar};
        s.walkChildren = true;
        return If(c.Has(xcScrollbar), s);
    }
    return {};
}

SkinChoice ChooseForeignWindow(std::string_view className, uint32_t style, bool hasChild, SkinControlsMask c) {
    const std::string n = LowerCase(className);
    if (n == "button") return ForeignButton(style, c);
    // A CBS_SIMPLE combo (type 1) is left as it is; the other types are skinned when the mask
    // allows.
    if (n == "combobox") return If(c.Has(xcCombo) && (style & 3) != 1 /* CBS_SIMPLE */, Plain(SkinClass::Combo));
    if (n == "comboboxex32") {
        SkinChoice s{SkinClass::Combo};
        s.extendedCombo = true;
        // The choice is marked to go to the first child, and a ComboBoxEx32 with no child is not
        // chosen.
        s.onFirstChild = true;
        return If(c.Has(xcCombo) && hasChild, s);
    }
    // Only size boxes and grips: a scroll bar proper is not painted over with the face.
    if (n == "scrollbar") return ((style & kTabStop) || !(style & kSizeBox)) ? SkinChoice{} : Plain(SkinClass::Sizer);
    // #32770 is the dialog class; a dialog with WS_TABSTOP set is left alone, and any other gets
    // the BoxH face with its children walked.
    if (n == "#32770") {
        if (style & kTabStop) return {};
        SkinChoice s{SkinClass::BoxH};
        s.walkChildren = true;
        return s;
    }
    // These panel classes get no class, only a colour and child walking; the silent-paint panel
    // below gets only the colour.
    if (n == "tpanel" || n == "ttntpanel.unicodeclass" || n == "ttntsilentpaintpanel.unicodeclass") {
        SkinChoice s;
        s.walkChildren = true;
        s.setColour = true;
        return s;
    }
    if (n == "tsilentpaintpanel") {
        SkinChoice s;
        s.setColour = true;
        return s;
    }
    if (n == "tcheckbox") return If(c.Has(xcCheckBox), Plain(SkinClass::CheckBox));
    if (n == "tcombobox") return If(c.Has(xcCombo), Plain(SkinClass::Combo));
    if (n == "tbutton") return If(c.Has(xcButton), Plain(SkinClass::Button));
    if (n == "tprogressbar") return Plain(SkinClass::Progress);
    // Owner-drawn tab controls keep their look; TCS_BUTTONS tab controls get the button-tab face.
    if (n == "systabcontrol32")
        return If(c.Has(xcTab) && !(style & kOwnerDrawTabs),
                  Plain((style & kButtonTabs) ? SkinClass::TabBtn : SkinClass::Tab));
    if (n == "sysheader32") return Plain(SkinClass::Header);
    if (n == "sysdatetimepick32") return If(c.Has(xcCombo), Plain(SkinClass::DateTime));
    if (n == "toolbarwindow32") return Plain(SkinClass::BoxH);
    if (n == "edit") return If(c.Has(xcEdit), Plain(SkinClass::Edit));
    // A native list box gets ScrollbarH, gated on the scroll-bar bit.
    if (n == "listbox") return If(c.Has(xcScrollbar), Plain(SkinClass::ScrollbarH));
    return {};  // "systreeview32" and every other class keep their look
}

SkinChoice ChooseEmbeddedChild(std::string_view className, bool hasScrollBars) {
    const bool memo = LowerCase(className).find("memo") != std::string::npos;
    // Any scroll bars, or "memo" anywhere in the lowered class name, pick the scroll-bar skin;
    // every other embedded child gets ScControl, with no mask check.
    return Plain(hasScrollBars || memo ? SkinClass::Scrollbar : SkinClass::ScControl);
}

SkinChoice ChooseGroupItem(std::string_view className, bool radioGroup) {
    // A class name containing "TRZ" in any case gets ObjImage, variant 2 when radioGroup is set
    // and 1 otherwise; every other item is a plain radio button or check box.
    if (UpperCase(className).find("TRZ") != std::string::npos) {
        SkinChoice s{SkinClass::ObjImage};
        s.variant = radioGroup ? 2 : 1;
        return s;
    }
    return Plain(radioGroup ? SkinClass::RadioButton : SkinClass::CheckBox);
}

bool SpreadsDisableTag(std::string_view className) {
    const std::string n = LowerCase(className);
    // Matches "radiogroup" or "checkgroup" anywhere in the lowered name, so a prefixed name such
    // as "TRadioGroup" counts too.
    return n.find("radiogroup") != std::string::npos || n.find("checkgroup") != std::string::npos;
}

} // namespace qm
