#include "skin/skin_data.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "skin/skin_store.h"

namespace qm {

const char kSkinDataVersion[] = "5.60.03.29";

namespace {
const StringVector kControlNames = {
    "xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox", "xcRadioButton",
    "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcSpin", "xcPanel", "xcGroupBox",
    "xcStatusBar", "xcTab", "xcTrackBar", "xcSystemMenu", "xcFastReport"};
const StringVector kOptionNames = {"xoMDIScrollbar", "xoMenuMerge",    "xoTransparent",       "xoPreview",
                                   "xoParentBackGround", "xoNoFocusRect", "xoToolbarBK",     "xoToolbarButton",
                                   "xoMDIChildBorder", "xoMenuBG",       "xoCaptionButtonHint", "xoFormScrollbar"};
const StringVector kFormTypeNames = {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"};
} // namespace

SkinEngineHooks& SkinHooks() {
    static SkinEngineHooks hooks;
    return hooks;
}

const ClassInfo& TSkinData::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TSkinData", &TComponent::StaticClassInfo(), [](TComponent* o) { return new TSkinData(o); });
        using P = Published<TSkinData>;
        c.Add(P::Boolean("Active", &TSkinData::Active, &TSkinData::SetActive, false));
        c.Add(P::Integer("DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag, 99));
        c.Add(P::Set("SkinControls", kControlNames, &TSkinData::SkinControls, &TSkinData::SetSkinControls,
                     kDefaultSkinControls));
        c.Add(P::Set("Options", kOptionNames, &TSkinData::Options, &TSkinData::SetOptions, kDefaultSkinOptions));
        PropInfo skin3rd = P::Strings(
            "Skin3rd", [](const TSkinData& d) { return d.skin3rd_.Lines(); },
            [](TSkinData& d, const StringVector& v) { d.skin3rd_.SetLines(v); });
        skin3rd.defaultValue = PropValue(DefaultSkin3rd());
        c.Add(std::move(skin3rd));
        c.Add(P::String("SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile));
        // Informative values: always written, and reading them changes nothing.
        c.Add(P::String("SkinStore", &TSkinData::SkinStore, [](TSkinData&, const std::string&) {}, std::nullopt));
        c.Add(P::Enum("SkinFormtype", kFormTypeNames, &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype,
                      sfMainform));
        c.Add(P::String("Version", &TSkinData::Version, [](TSkinData&, const std::string&) {}, std::nullopt));
        c.Add(P::Boolean("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate, true));
        c.Add(P::Boolean("MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge, false));
        c.Add(P::Event("OnFormSkin", &TSkinData::OnFormSkin));
        c.Add(P::Event("OnSkinChanged", &TSkinData::OnSkinChanged));
        c.Add(P::Event("OnSkinControl", &TSkinData::OnSkinControl));
        c.Add(P::Event("OnDontSkinControl", &TSkinData::OnDontSkinControl));
        c.Add(P::Event("OnBeforeSkinForm", &TSkinData::OnBeforeSkinForm));
        c.Add(P::Event("OnAfterSkinForm", &TSkinData::OnAfterSkinForm));
        return c;
    }();
    return info;
}

TSkinData::TSkinData(TComponent* owner) : TComponent(owner) {
    skin3rd_.SetLines(DefaultSkin3rd());
    if (SkinHooks().created) SkinHooks().created(*this);
}

TSkinData::~TSkinData() {
    BeginDestroy();
    if (active_ && SkinHooks().activate) SkinHooks().activate(*this, false);
}

void TSkinData::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // While the form is being read, activation waits for Loaded.
    if (IsLoading() || IsDesigning()) return;
    switch (formType_) {
    case sfMainform:
    case sfOnlyThisForm:
        // Without a built skin there is nothing to show: switching on waits
        // for a load (which applies the skin) or for the next switch.
        if (active && notReady_) return;
        if (SkinHooks().activate) SkinHooks().activate(*this, active);
        return;
    case sfDialog:
    case sfDLL:
        return;
    }
}

void TSkinData::Loaded() {
    TComponent::Loaded();
    if (IsDesigning()) return;
    if (SkinHooks().loaded) SkinHooks().loaded(*this);
    // Other form types start with the manager in the engine's loaded step.
    if (formType_ != sfMainform) return;
    if (active_) {
        // The form's data switches skinning on before any skin is loaded; the
        // form switches it on again once its skin is in.
        if (notReady_) {
            active_ = false;
        } else if (SkinHooks().activate) {
            SkinHooks().activate(*this, true);
        }
    }
    // Menu items are drawn by the menu bar's skinning when that is on; the
    // system menu only has a place when it is.
    if (skinControls_ & Bit(xcMainMenu)) {
        skinControls_ &= ~Bit(xcMenuItem);
    } else {
        skinControls_ &= ~Bit(xcSystemMenu);
    }
}

void TSkinData::SetSkinFile(const std::string& file) {
    notReady_ = true;
    skinFile_ = file;
    if (IsDesigning()) {
        if (!file.empty()) skinStream_.Clear();
        return;
    }
    // The name is UTF-8; a char8_t path keeps it so on every platform.
    const std::filesystem::path path(std::u8string(file.begin(), file.end()));
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(path, error)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    skinStream_.Clear();
    if (!bytes.empty()) skinStream_.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    skinStream_.SetPosition(0);
    LoadSkinData();
    ApplySkin();
}

std::string TSkinData::SkinStore() const { return "(none)"; }

void TSkinData::LoadFromStore(TSkinStore& store, int index) {
    if (index < 0 || index >= store.Store().Count()) return;
    notReady_ = true;
    TSkinCollectionItem& item = store.Store().Items(index);
    skinStream_.Clear();
    skinStream_.Write(item.Data().Memory(), item.Data().Size());
    skinStream_.SetPosition(0);
    LoadSkinData();
    ApplySkin();
}

bool TSkinData::LoadSkinData() {
    notReady_ = true;
    if (IsDesigning()) return false;
    return SkinHooks().loadSkin ? SkinHooks().loadSkin(*this) : false;
}

void TSkinData::ApplySkin() {
    if (IsDesigning() || IsLoading()) return;
    if (SkinHooks().applySkin) SkinHooks().applySkin(*this);
}

void TSkinData::FormSkinFilter(void* window, const std::string& className, bool& doSkin) {
    currentWindow_ = window;
    if (OnFormSkin) {
        OnFormSkin(this, className, doSkin);
        return;
    }
    if (className == "SysMonthCal32") {
        doSkin = false;
    } else if ((skinControls_ & Bit(xcFastReport)) && className.rfind("Tfr", 0) == 0) {
        doSkin = false;
    }
}

void TSkinData::DefineProperties(std::vector<BinaryProperty>& props) {
    // A 32-bit little-endian size, then the packed bytes; always written.
    props.push_back({"SkinStream", [] { return true; },
                     [this] {
                         const auto size = static_cast<uint32_t>(skinStream_.Size());
                         Bytes out(4 + size);
                         for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(size >> (8 * i));
                         if (size) std::memcpy(out.data() + 4, skinStream_.Memory(), size);
                         return out;
                     },
                     [this](const Bytes& bytes) {
                         skinStream_.Clear();
                         if (bytes.size() < 4) return;
                         const uint32_t size = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                               (static_cast<uint32_t>(bytes[3]) << 24);
                         // A size beyond the value's own bytes keeps what is there.
                         const size_t n = std::min<size_t>(size, bytes.size() - 4);
                         skinStream_.Write(bytes.data() + 4, static_cast<int64_t>(n));
                         skinStream_.SetPosition(0);
                         // A skin held in the form is built at once; it is
                         // switched on when the form has been read (Loaded).
                         if (n > 0 && !IsDesigning()) LoadSkinData();
                     }});
}

} // namespace qm
