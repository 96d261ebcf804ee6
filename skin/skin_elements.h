#pragma once
// Every element of a skin named once. The tables below drive the fields of
// the built skin, its build, the frame counts the build settles on and the
// take-over of a new skin, so that an element cannot be forgotten in one of
// them (and keep an old value after a reload).
//
// Pure: the frame rules are applied here; the Windows side expands the
// tables into its objects (skin_objects_win.h) and its build.
#include <string_view>

#include "skin/quick_ini.h"
#include "skin/skin_fields.h"

namespace qm {

// How an element's frame count is settled after the load.
struct FrameRule {
    enum Kind {
        kAsRead,           // the value read (or set by the build) stays
        kFixed,            // always `frames`
        kStyleOneElseTwo,  // 1 when Style is not 0, else 2
        kZeroMeansFive,    // the value read, 5 when it was 0
        kSectionKey,       // the section's FrameCount key, default `frames`
    };
    Kind kind = kAsRead;
    int frames = 0;
};
constexpr FrameRule AsRead() { return {FrameRule::kAsRead, 0}; }
constexpr FrameRule Fixed(int frames) { return {FrameRule::kFixed, frames}; }
constexpr FrameRule StyleOneElseTwo() { return {FrameRule::kStyleOneElseTwo, 0}; }
constexpr FrameRule ZeroMeansFive() { return {FrameRule::kZeroMeansFive, 0}; }
constexpr FrameRule SectionFrameCount(int fallback) { return {FrameRule::kSectionKey, fallback}; }

// The frame count after the load by the rule; `section` is the element's.
int FrameAfterLoad(const FrameRule& rule, std::string_view section, const SkinObjectFields& read,
                   const TQuickIni& ini);

// How an element is read from its section.
enum class ElementReader {
    Generic,          // the generic keys, image from Image
    GenericCapped,    // generic with the four margins capped (kTabPaneMarginCap)
    Bordered,         // generic without Frame; Bitmap2 from the second key
    Progress,         // [Progress]
    MenuBar,          // [Personality] menuBar and its Tile keys
    BoxLabel,         // generic plus the box label's background keys
    GenericOrBuiltin, // generic, else the program's own picture of that name
    Derived,          // made from other elements after the frame counts
    OwnStep,          // the refilled objects: each by its own step of the build
};

// The objects made with the skin data component and refilled by every load,
// each read by its own step of the build:
//   X(member, object class, frame rule)
#define QM_SKIN_REFILLED_ELEMENTS(X)                  \
    X(Button, TDataSkinButton, Fixed(5))              \
    X(BorderLeft, TDataSkinBorder, AsRead())          \
    X(BorderRight, TDataSkinBorder, AsRead())         \
    X(BorderTop, TDataSkinBorder, AsRead())           \
    X(BorderBottom, TDataSkinBorder, AsRead())        \
    X(Title, TDataSkinTitle, Fixed(2))

// The objects every load makes anew, in the order of the build; an element
// stays empty when its section names no image:
//   X(member, object class, section, reader, second image key, frame rule)
#define QM_SKIN_ELEMENTS(X)                                                                               \
    X(Progress, TDataSkinBorder, "Progress", ElementReader::Progress, "", StyleOneElseTwo())             \
    X(ProgressChunk, TDataSkinObject, "Progress.Chunk", ElementReader::Generic, "", AsRead())             \
    X(MenuBar, TDataSkinObject, "Personality", ElementReader::MenuBar, "", Fixed(2))                      \
    X(GroupBoxEdge, TDataSkinObject, "GroupBoxEdge", ElementReader::Generic, "", Fixed(2))                \
    X(GroupBox, TDataSkinBoxLabel, "GroupBox", ElementReader::BoxLabel, "", Fixed(1))                     \
    X(Tab, TDataSkinTabs, "Tabs", ElementReader::Bordered, "Border", Fixed(5))                            \
    X(StatusBar, TDataSkinObject, "StatusBarEdges", ElementReader::Generic, "", Fixed(3))                 \
    X(TabPane, TDataSkinObject, "Tab.Pane", ElementReader::GenericCapped, "", Fixed(1))                   \
    X(ToolBars, TDataSkinObject, "ToolBars", ElementReader::Generic, "", Fixed(5))                        \
    X(ComboButton, TDataSkinBorder, "ComboButton", ElementReader::Bordered, "", Fixed(4))                 \
    X(SunkEdge, TDataSkinObject, "SunkEdge", ElementReader::Generic, "", Fixed(4))                        \
    X(ExtraImages, TDataSkinObject, "ExtraImages", ElementReader::Generic, "", Fixed(5))                  \
    X(Header, TDataSkinObject, "Headerbar", ElementReader::Generic, "", ZeroMeansFive())                  \
    X(MenuItem, TDataSkinObject, "MenuItem", ElementReader::Generic, "", Fixed(5))                        \
    X(MenuBackground, TDataSkinObject, "MenuBackground", ElementReader::Generic, "", Fixed(1))            \
    X(ScrollbarArrow, TDataSkinObject, "Scrollbar", ElementReader::Generic, "", Fixed(23))                \
    X(HorzScroll, TDataSkinObject, "HorzScroll", ElementReader::Generic, "", Fixed(4))                    \
    X(VertScroll, TDataSkinObject, "VertScroll", ElementReader::Generic, "", Fixed(4))                    \
    X(HorzScrollThumb, TDataSkinObject, "HorzScrollThumb", ElementReader::Generic, "", SectionFrameCount(3)) \
    X(VertScrollThumb, TDataSkinObject, "VertScrollThumb", ElementReader::Generic, "", SectionFrameCount(3)) \
    X(ThumbHorz, TDataSkinObject, "Trackbar.ThumbHorz", ElementReader::Generic, "", Fixed(5))             \
    X(ThumbVert, TDataSkinObject, "Trackbar.ThumbVert", ElementReader::Generic, "", Fixed(5))             \
    X(ThumbLeft, TDataSkinObject, "Trackbar.ThumbLeft", ElementReader::Generic, "", Fixed(5))             \
    X(ThumbRight, TDataSkinObject, "Trackbar.ThumbRight", ElementReader::Generic, "", Fixed(5))           \
    X(ThumbUp, TDataSkinObject, "Trackbar.ThumbUp", ElementReader::Generic, "", Fixed(5))                 \
    X(ThumbDown, TDataSkinObject, "Trackbar.ThumbDown", ElementReader::Generic, "", Fixed(5))             \
    X(UpDownHorz, TDataSkinBorder, "UpDown.Horz", ElementReader::Bordered, "GlyphImage", Fixed(8))        \
    X(UpDownVert, TDataSkinBorder, "UpDown.Vert", ElementReader::Bordered, "GlyphImage", Fixed(8))        \
    X(Track, TDataSkinObject, "Track", ElementReader::GenericOrBuiltin, "", AsRead())                     \
    X(TrackVert, TDataSkinObject, "TRACKVERT", ElementReader::GenericOrBuiltin, "", AsRead())             \
    X(Toolbar, TDataSkinObject, "", ElementReader::Derived, "", AsRead())                                 \
    X(ComboxArrow, TDataSkinObject, "", ElementReader::Derived, "", AsRead())

// Each element of the table by its row, in the order of the table.
#define QM_SKIN_ELEMENT_ID(member, cls, section, reader, second, frames) member,
enum class SkinElementId { QM_SKIN_ELEMENTS(QM_SKIN_ELEMENT_ID) };
#undef QM_SKIN_ELEMENT_ID

// The table as data, for the tests and tools.
struct SkinElementInfo {
    std::string_view member;
    std::string_view section;
    ElementReader reader;
    std::string_view secondKey;
    FrameRule frames;
};
#define QM_SKIN_ELEMENT_INFO(member, cls, section, reader, second, frames) {#member, section, reader, second, frames},
inline constexpr SkinElementInfo kSkinElements[] = {QM_SKIN_ELEMENTS(QM_SKIN_ELEMENT_INFO)};
#undef QM_SKIN_ELEMENT_INFO
#define QM_SKIN_REFILLED_INFO(member, cls, frames) {#member, "", ElementReader::OwnStep, "", frames},
inline constexpr SkinElementInfo kSkinRefilledElements[] = {QM_SKIN_REFILLED_ELEMENTS(QM_SKIN_REFILLED_INFO)};
#undef QM_SKIN_REFILLED_INFO

} // namespace qm
