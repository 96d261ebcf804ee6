#include "skin/skin_objects_win.h"

#include "skin/image_math.h"

namespace qm {

uint32_t SystemColourRGB(int index) { return GetSysColor(index); }

TSkinObjects::TSkinObjects()
    : Button(std::make_unique<TDataSkinButton>()),
      BorderLeft(std::make_unique<TDataSkinBorder>()),
      BorderRight(std::make_unique<TDataSkinBorder>()),
      BorderTop(std::make_unique<TDataSkinBorder>()),
      BorderBottom(std::make_unique<TDataSkinBorder>()),
      Title(std::make_unique<TDataSkinTitle>()) {
    BorderLeft->Name = "Left";
    BorderRight->Name = "Right";
    BorderTop->Name = "Top";
    BorderBottom->Name = "Bottom";
    Title->Name = "Title";
}

COLORREF TSkinObjects::Colour(int index) const {
    if (index < 0 || index >= kSkinColourCount) return 0;
    return ResolveColour(Colours.value[static_cast<size_t>(index)], SystemColourRGB);
}

void TSkinObjects::TakeSkinFrom(TSkinObjects&& built) {
    *Button = std::move(*built.Button);
    *BorderLeft = std::move(*built.BorderLeft);
    *BorderRight = std::move(*built.BorderRight);
    *BorderTop = std::move(*built.BorderTop);
    *BorderBottom = std::move(*built.BorderBottom);
    *Title = std::move(*built.Title);
    SysButtons = std::move(built.SysButtons);
    Progress = std::move(built.Progress);
    ProgressChunk = std::move(built.ProgressChunk);
    MenuBar = std::move(built.MenuBar);
    GroupBoxEdge = std::move(built.GroupBoxEdge);
    GroupBox = std::move(built.GroupBox);
    Tab = std::move(built.Tab);
    StatusBar = std::move(built.StatusBar);
    TabPane = std::move(built.TabPane);
    ToolBars = std::move(built.ToolBars);
    ComboButton = std::move(built.ComboButton);
    SunkEdge = std::move(built.SunkEdge);
    ExtraImages = std::move(built.ExtraImages);
    Header = std::move(built.Header);
    MenuItem = std::move(built.MenuItem);
    MenuBackground = std::move(built.MenuBackground);
    ScrollbarArrow = std::move(built.ScrollbarArrow);
    HorzScroll = std::move(built.HorzScroll);
    VertScroll = std::move(built.VertScroll);
    HorzScrollThumb = std::move(built.HorzScrollThumb);
    VertScrollThumb = std::move(built.VertScrollThumb);
    ThumbHorz = std::move(built.ThumbHorz);
    ThumbVert = std::move(built.ThumbVert);
    ThumbLeft = std::move(built.ThumbLeft);
    ThumbRight = std::move(built.ThumbRight);
    ThumbUp = std::move(built.ThumbUp);
    ThumbDown = std::move(built.ThumbDown);
    UpDownHorz = std::move(built.UpDownHorz);
    UpDownVert = std::move(built.UpDownVert);
    Track = std::move(built.Track);
    TrackVert = std::move(built.TrackVert);
    Toolbar = std::move(built.Toolbar);
    ComboxArrow = std::move(built.ComboxArrow);
    Colours = built.Colours;
    CustomColors = built.CustomColors;
    ColourList = std::move(built.ColourList);
    FaceBrush = std::move(built.FaceBrush);
    SkinName = std::move(built.SkinName);
}

TSkinObjects& SkinObjects(TSkinData& data) {
    if (auto* objects = dynamic_cast<TSkinObjects*>(data.Parts())) return *objects;
    auto objects = std::make_unique<TSkinObjects>();
    TSkinObjects& ref = *objects;
    data.SetParts(std::move(objects));
    return ref;
}

const TSkinObjects* FindSkinObjects(const TSkinData& data) { return dynamic_cast<const TSkinObjects*>(data.Parts()); }

} // namespace qm
