// The skin's definition text. Frame counts and margins match the drawing in
// this folder; a section that reuses another section's image says so.
#include "art.h"

namespace skingen {

// The list is built once, on the first call, and returned by reference. Its order is fixed here
// rather than taken from an ArtSet, whose std::map would sort by name. It holds 35 entries, 34
// images and then the INI's own file name. Each name must be spelt exactly as the drawing code and
// the INI text spell it, restrorebutton.bmp included.
const std::vector<std::string>& EntryOrder() {
    static const std::vector<std::string> order = {
        "buttons.bmp",         "checkbox.bmp",        "radiobutton.bmp",    "progress.bmp",
        "progresschunk.bmp",   "tab.bmp",             "tabsheet.bmp",       "comboboxbtn.bmp",
        "statusbar.bmp",       "header.bmp",          "scrollbararrow.bmp", "scrollbarhthumb.bmp",
        "scrollbarvthumb.bmp", "scrollbarhbar.bmp",   "scrollbarvbar.bmp",  "menubackground.bmp",
        "menuitem.bmp",        "extraimages.bmp",     "trackthumbh.bmp",    "trackbot.bmp",
        "mdibutton.bmp",       "spin.bmp",            "spinarrow.bmp",      "spinh.bmp",
        "spinharrow.bmp",      "closebutton.bmp",     "maxbutton.bmp",      "minbutton.bmp",
        "restrorebutton.bmp",  "frameleft.bmp",       "frameright.bmp",     "frametop.bmp",
        "framebottom.bmp",     "mincaption.bmp",      "luna-metallic.ini",
    };
    return order;
}

namespace {
// The numbers here are tied to the drawing. LeftTopHeight=29 is kCaption, LeftBotHeight=4 is
// kBorder, TopTopHeight=8 is kCorner and YCoord=5 is kCapButtonY. The caption buttons are 22
// pixels apart from the right edge: the 19-pixel button plus a 3-pixel gap. CheckButtonFrame=12
// and RadioButtonFrame=8 match CheckBoxes and RadioButtons. The scroll strip's Frame=23 counts
// four arrows of four states, two grips of three and one corner: 16 + 6 + 1. Changing a frame
// count or margin in the drawing means changing the matching value here.
const char kIni[] = R"(; LunaMetallic: cool silver-grey metal with a blue-tinted caption.
; Images are strips of equal frames; magenta (255 0 255) is transparent.

[TitlebarSkin]
SkinName=LunaMetallic

[Personality]
; Frame pieces: two frames each, active then inactive; left and right side
; by side, top and bottom stacked. The rounded top corners are keyed out.
Left=frameleft.bmp
LeftTopHeight=29
LeftBotHeight=4
LeftFrame=2
LeftStretch=1
LeftTrans=1
Right=frameright.bmp
RightTopHeight=29
RightBotHeight=4
RightFrame=2
RightStretch=1
RightTrans=1
Top=frametop.bmp
TopTopHeight=8
TopBotHeight=8
TopFrame=2
TopStretch=1
TopTrans=1
Bottom=framebottom.bmp
BottomTopHeight=0
BottomBotHeight=0
BottomFrame=2
BottomStretch=1
BottomTrans=0
; A darker rounded band behind the caption text.
TextBack=mincaption.bmp
TextShift=26
TextShiftVert=0
TextRightClip=76
TextAlignment=0
Textbackground=1
TXTBackleft=9
TXTBackRight=9
ActiveTextR=255
ActiveTextG=255
ActiveTextB=255
InActiveTextR=70
InActiveTextG=76
InActiveTextB=90
; The menu bar uses the upper and lower halves of the face-coloured pane
; (active: its top edge, inactive: its bottom edge); the one-pixel sides are
; the caps, the even middle repeats.
menuBar=tabsheet.bmp
TileMenu=0
TileLeftMenu=1
TileRightMenu=1

[Fonts]
FontHeight=14

[Colours]
WindowText=24 28 38
ButtonFace=224 226 231
Scrollbar=214 218 226
HilightText=255 255 255
Hilight=66 106 172
Menubar=224 226 231
Menu=248 249 251
MenuText=24 28 38
ButtonText=24 28 38
ButtonHilight=252 252 253
Buttonlight=236 238 242
ButtonShadow=146 152 164
ButtonDkShadow=92 98 112
MenuBarText=24 28 38
TitleTextActive=255 255 255
TitleTextNoActive=70 76 90

; Caption buttons: four frames each (normal, hot, pressed, inactive or
; disabled), placed from the right edge.
[Button0]
Action=0
Align=1
XCoord=27
YCoord=5
Visibility=0
frame=4
ButtonImage=closebutton.bmp

[Button1]
Action=1
Align=1
XCoord=49
YCoord=5
Visibility=2
Visibility1=6
frame=4
ButtonImage=maxbutton.bmp

[Button2]
Action=1
Align=1
XCoord=49
YCoord=5
Visibility=1
Visibility1=6
frame=4
ButtonImage=restrorebutton.bmp

[Button3]
Action=2
Align=1
XCoord=71
YCoord=5
Visibility=0
Visibility1=6
frame=4
ButtonImage=minbutton.bmp

; The window's own icon opens the system menu.
[Button4]
Action=3
Align=0
XCoord=6
YCoord=6
Visibility=0

[MDICONTROLS]
Image=mdibutton.bmp

[Buttons]
; Frames: normal, pressed, disabled, hot, focused.
Bitmap=buttons.bmp
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1
Tile=0
; Check boxes: unchecked, checked, mixed; each normal, hot, pressed, disabled.
CheckButton=checkbox.bmp
CheckButtonFrame=12
; Radio buttons: unchecked, checked; each normal, hot, pressed, disabled.
RadioButton=radiobutton.bmp
RadioButtonFrame=8

[Progress]
Bitmap=progress.bmp
Style=1
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[Progress.Chunk]
Image=progresschunk.bmp
Frame=1
Tile=1
LeftWidth=0
RightWidth=0
Trans=0

[Tabs]
; Frames: normal, selected, hot, disabled, selected without focus.
Image=tab.bmp
Style=0
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=3
Trans=1
Tile=0
NormalColour=0x00403830
MouseOverColour=0x00261C18

[Tab.Pane]
Image=tabsheet.bmp
Frame=1
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=0
Tile=0

[StatusBarEdges]
; Panels: sunken, flat, raised.
Image=statusbar.bmp
Frame=3
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0
Tile=0
NormalColour=0x00261C18

[ComboButton]
; Frames: normal, pressed, disabled, hot.
Image=comboboxbtn.bmp
Style=0
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[SunkEdge]
; The combo box's outer ring is the button's own edge, state for state.
Image=comboboxbtn.bmp
Frame=4
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[ExtraImages]
; Combo arrow (normal, pressed, disabled, hot) and the size grip.
Image=extraimages.bmp
Frame=5
Trans=1

[Headerbar]
; Frames: normal, hot, pressed, spare.
Image=header.bmp
Frame=4
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=0
Tile=0

[MenuItem]
; Frames: plain (transparent), separator, disabled selection, selection, checked.
Image=menuitem.bmp
Frame=5
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[MenuBackground]
Image=menubackground.bmp
Frame=1
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=0
Tile=0

[Scrollbar]
; Arrows left, right, up, down (normal, pressed, disabled, hot), grips
; horizontal and vertical (normal, pressed, hot), corner.
Image=scrollbararrow.bmp
Frame=23
Trans=1

[HorzScroll]
; Frames: normal, hot, disabled, pressed.
Image=scrollbarhbar.bmp
Frame=4
LeftWidth=0
RightWidth=0
TopHeight=1
BottomHeight=1
Trans=0
Tile=0

[VertScroll]
Image=scrollbarvbar.bmp
Frame=4
LeftWidth=1
RightWidth=1
TopHeight=0
BottomHeight=0
Trans=0
Tile=0

[HorzScrollThumb]
; Frames: normal, pressed, hot.
Image=scrollbarhthumb.bmp
FrameCount=3
Frame=3
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1
Tile=0

[VertScrollThumb]
Image=scrollbarvthumb.bmp
FrameCount=3
Frame=3
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1
Tile=0

; Track-bar thumbs: normal, normal, pressed, hot, disabled. Bars lying flat
; use the upright thumb, standing bars the lying one.
[Trackbar.ThumbHorz]
Image=trackthumbh.bmp
Frame=5
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1

[Trackbar.ThumbVert]
Image=trackbot.bmp
Frame=5
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1

[Trackbar.ThumbLeft]
Image=trackbot.bmp
Frame=5
Trans=1

[Trackbar.ThumbRight]
Image=trackbot.bmp
Frame=5
Trans=1

[Trackbar.ThumbUp]
Image=trackthumbh.bmp
Frame=5
Trans=1

[Trackbar.ThumbDown]
Image=trackthumbh.bmp
Frame=5
Trans=1

[UpDown.Horz]
; Left half then right half, four states each; glyphs in the same order.
Image=spinh.bmp
GlyphImage=spinharrow.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=1
Tile=0

[UpDown.Vert]
Image=spin.bmp
GlyphImage=spinarrow.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=1
Tile=0

[GroupBox]
; Group boxes are drawn as a pane.
Image=tabsheet.bmp
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=0
Tile=0
BackgroundAlignment=0
BackgroundLeftShift=0
BackgroundRightShift=0

[GroupBoxEdge]
Image=tabsheet.bmp
Frame=2
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0
Tile=0

[ToolBars]
; Tool-bar buttons share the push-button faces.
Image=buttons.bmp
Frame=5
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1
Tile=0
)";
} // namespace

// Every LF gains a CR before it. The text holds no CR of its own, so none is doubled, and because
// it ends in a newline the output ends in CR LF: "a\nb\n" becomes "a\r\nb\r\n".
std::string LunaIni() {
    // Stored with CR LF line ends, as the text files of the skin format are.
    std::string out;
    // Stops at the terminating null of kIni, so the copy covers the whole raw string and nothing
    // past it.
    for (const char* p = kIni; *p; ++p) {
        // The CR is appended before the LF itself, which gives the CR LF order.
        if (*p == '\n') out += '\r';
        out += *p;
    }
    return out;
}

} // namespace skingen
