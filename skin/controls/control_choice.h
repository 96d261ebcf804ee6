#pragma once
// Which control skin a child window gets: by the class-name map's kind, by
// the framework class of its control object, or, for windows without one,
// by window class and style. Pure rules; the form skin's walk applies them.
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// Every control skin class a choice can name.
enum class SkinClass {
    None,
    Button, BitButton, SpeedButton, MenuButton,
    CheckBox, RadioButton, GroupBox, Box, BoxH, RadioGroup, CheckGroup,
    Combo, Edit, Progress, Tab, TrackBar, DateTime, MediaPlayer, AdvPage,
    Scrollbar, SingleScrollbar, EmbedScrollbar, Sizer,
    ScrollbarH,  // the scroll-bar covers of a window without a control object
    ListView, StatusBar,
    TabBtn, TabSheet, Header, ToolBar, Tab31,
    CheckList, ScControl, ObjImage,
};

struct SkinChoice {
    SkinClass skin = SkinClass::None;
    // The control's children are walked (before the control's own skin).
    bool walkChildren = false;
    // The control's colour is set to the skin's face colour (set-colour).
    bool setColour = false;
    // The "Transparent" property is set to "True" before attaching.
    bool setTransparent = false;
    // Glyph from "PngImage" instead of "Glyph".
    bool pngGlyph = false;
    // Combo skins of extended combo boxes; attached to the first child.
    bool extendedCombo = false;
    bool onFirstChild = false;
    int variant = 0;
    bool operator==(const SkinChoice&) const = default;
};

// SkinControls members as bits (the order of TSkinControlType).
struct SkinControlsMask {
    unsigned bits = 0;
    bool Has(int member) const { return (bits >> member) & 1u; }
};

// A kind of the class-name map (lower case). mapLine is the whole map line
// (for the "tcxbutton=" drop-down rule), kindProperty the control's "Kind".
// None for "nil" and unknown kinds.
SkinChoice ChooseByMapKind(std::string_view kind, SkinControlsMask controls, bool skinHasTabs,
                           std::string_view mapLine = {}, std::string_view kindProperty = {});

// The framework's own control classes (class name as published, any case).
SkinChoice ChooseByOwnClass(std::string_view className, SkinControlsMask controls);

// A window without a control object: its class name (any case) and style;
// hasChild is whether it has a child window.
SkinChoice ChooseForeignWindow(std::string_view className, uint32_t style, bool hasChild,
                               SkinControlsMask controls);

// A child of an "embedscrollbar" container: the scroll-bar covers when it has
// its own scroll bars or is a memo, else the embedded scroll-bar skin.
SkinChoice ChooseEmbeddedChild(std::string_view className, bool hasScrollBars);

// An item of a radio group (else a check group): a radio button or check
// box, or for add-on items (class name containing "TRZ", any case) the glyph
// strip skin, variant 2 for radio and 1 for check items.
SkinChoice ChooseGroupItem(std::string_view className, bool radioGroup);

// Controls of these classes hand the DisableTag on to their children.
bool SpreadsDisableTag(std::string_view className);

} // namespace qm
