#pragma once
// TSkinData: the component a form carries to be skinned. This file holds its
// published settings and the packed skin it holds; loading, building and
// activation are done by the skin engine through SkinEngineHooks.
#include <functional>
#include <string>

#include "framework/component.h"
#include "framework/stream.h"
#include "framework/string_list.h"

namespace qm {

class TSkinStore;

enum TSkinControlType {
    xcMainMenu, xcPopupMenu, xcMenuItem, xcToolbar, xcControlbar, xcCombo, xcCheckBox, xcRadioButton, xcProgress,
    xcScrollbar, xcEdit, xcButton, xcBitBtn, xcSpeedButton, xcSpin, xcPanel, xcGroupBox, xcStatusBar, xcTab,
    xcTrackBar, xcSystemMenu, xcFastReport,
};
enum TSkinOption {
    xoMDIScrollbar, xoMenuMerge, xoTransparent, xoPreview, xoParentBackGround, xoNoFocusRect, xoToolbarBK,
    xoToolbarButton, xoMDIChildBorder, xoMenuBG, xoCaptionButtonHint, xoFormScrollbar,
};
enum TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog, sfDLL };

constexpr unsigned Bit(int member) { return 1u << member; }
// Every kind from xcMainMenu to xcSystemMenu except xcMenuItem.
constexpr unsigned kDefaultSkinControls = ((Bit(xcSystemMenu + 1) - 1) & ~Bit(xcMenuItem));
constexpr unsigned kDefaultSkinOptions = Bit(xoPreview) | Bit(xoToolbarBK) | Bit(xoCaptionButtonHint);
extern const char kSkinDataVersion[];

// The 115 built-in class-to-skin-kind lines.
const StringVector& DefaultSkin3rd();

class TSkinData;

// Set by the skin engine when it starts; without them a skin is held but
// neither built nor applied.
struct SkinEngineHooks {
    // Reads the held skin stream and builds the skin objects; false: bad skin.
    std::function<bool(TSkinData&)> loadSkin;
    // Registers with or leaves the process-wide skin manager.
    std::function<void(TSkinData&, bool active)> activate;
};
SkinEngineHooks& SkinHooks();

class TSkinData : public TComponent {
    QM_CLASS_INFO
public:
    explicit TSkinData(TComponent* owner);
    ~TSkinData() override;

    bool Active() const { return active_; }
    void SetActive(bool active);
    int DisableTag() const { return disableTag_; }
    void SetDisableTag(int v) { disableTag_ = v; }
    unsigned SkinControls() const { return skinControls_; }
    void SetSkinControls(unsigned v) { skinControls_ = v; }
    unsigned Options() const { return options_; }
    void SetOptions(unsigned v) { options_ = v; }
    TStringList& Skin3rd() { return skin3rd_; }
    const TStringList& Skin3rd() const { return skin3rd_; }
    const std::string& SkinFile() const { return skinFile_; }
    void SetSkinFile(const std::string& file);
    std::string SkinStore() const;
    TSkinFormType SkinFormtype() const { return formType_; }
    void SetSkinFormtype(TSkinFormType v) { formType_ = v; }
    std::string Version() const { return kSkinDataVersion; }
    bool MenuUpdate() const { return menuUpdate_; }
    void SetMenuUpdate(bool v) { menuUpdate_ = v; }
    bool MenuMerge() const { return menuMerge_; }
    void SetMenuMerge(bool v) { menuMerge_ = v; }

    // The packed skin as held (the stored form of the skin stream).
    TMemoryStream& SkinStream() { return skinStream_; }
    // Copies item index of the store into the skin stream and loads it; an
    // index at or past the store's item count loads nothing.
    void LoadFromStore(TSkinStore& store, int index);
    // Builds the skin from the held stream; false when no skin could be built.
    bool LoadSkinData();

    void DefineProperties(std::vector<BinaryProperty>& props) override;
    void Loaded() override;

    Event<TObject*, const std::string&, bool&> OnFormSkin;
    TNotifyEvent OnSkinChanged;
    Event<TObject*, TSkinData*, TComponent*, TComponent*, const std::string&, TComponent*&> OnSkinControl;
    Event<TObject*, const std::string&, bool&> OnDontSkinControl;
    Event<TObject*, void*, const std::string&> OnBeforeSkinForm;
    Event<TObject*, void*, const std::string&> OnAfterSkinForm;

private:
    bool active_ = false;
    int disableTag_ = 99;
    unsigned skinControls_ = kDefaultSkinControls;
    unsigned options_ = kDefaultSkinOptions;
    TStringList skin3rd_;
    std::string skinFile_;
    TSkinFormType formType_ = sfMainform;
    bool menuUpdate_ = true;
    bool menuMerge_ = false;
    TMemoryStream skinStream_;
};

} // namespace qm
