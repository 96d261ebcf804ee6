#pragma once
// TSkinData: the component a form carries to be skinned. This file holds its
// published settings and the packed skin it holds; loading, building and
// activation are done by the skin engine through SkinEngineHooks.
#include <functional>
#include <memory>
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

// What the skin engine builds from a skin (images with their metrics, the
// colour table) and the painters read. The engine defines it; the component
// owns it, and a load replaces its contents.
class TSkinParts {
public:
    virtual ~TSkinParts() = default;
};

// Set by the skin engine when it starts; without them a skin is held but
// neither built nor applied.
struct SkinEngineHooks {
    // Sets up what the component holds from its construction on (the engine's
    // objects, the glyph list).
    std::function<void(TSkinData&)> created;
    // Reads the held skin stream and builds the skin objects; false: bad skin.
    std::function<bool(TSkinData&)> loadSkin;
    // Run time set-up once the form is read: what the component needs from
    // the platform and the skin manager, before activation.
    std::function<void(TSkinData&)> loaded;
    // Switches skinning on or off through the process-wide skin manager.
    std::function<void(TSkinData&, bool active)> activate;
    // Tells the skin manager that the component's skin has changed.
    std::function<void(TSkinData&)> applySkin;
    // Tells the user (a message box in the program; tests replace it).
    std::function<void(const std::string& text)> showMessage;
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
    // Copies item index of the store into the skin stream, loads and applies
    // it; an index at or past the store's item count loads nothing.
    void LoadFromStore(TSkinStore& store, int index);
    // Builds the skin from the held stream; false when no skin could be built.
    bool LoadSkinData();
    // Tells the skin manager that this skin changed (not while reading).
    void ApplySkin();

    // Set from construction and from the start of every load until a skin
    // has been fully built: no window is skinned with a component not ready.
    bool NotReady() const { return notReady_; }
    void SetNotReady(bool v) { notReady_ = v; }
    // What the engine built; null before the engine first touched it.
    TSkinParts* Parts() const { return parts_.get(); }
    void SetParts(std::unique_ptr<TSkinParts> parts) { parts_ = std::move(parts); }

    // Asked by the skin manager for every window it might skin.
    void FormSkinFilter(void* window, const std::string& className, bool& doSkin);
    void* CurrentWindow() const { return currentWindow_; }
    // Fired by the skin manager at the end of each queued action.
    void NotifySkinChanged() { OnSkinChanged(this); }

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
    bool notReady_ = true;
    std::unique_ptr<TSkinParts> parts_;
    void* currentWindow_ = nullptr;
};

} // namespace qm
