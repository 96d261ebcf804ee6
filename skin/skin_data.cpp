#include "skin/skin_data.h"

#include <cstring>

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

TSkinData::TSkinData(TComponent* owner) : TComponent(owner) { skin3rd_.SetLines(DefaultSkin3rd()); }

TSkinData::~TSkinData() {
    BeginDestroy();
    if (active_ && SkinHooks().activate) SkinHooks().activate(*this, false);
}

void TSkinData::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // While the form is being read, activation waits for Loaded.
    if (IsLoading()) return;
    if (SkinHooks().activate) SkinHooks().activate(*this, active);
}

void TSkinData::Loaded() {
    TComponent::Loaded();
    if (active_ && SkinHooks().activate) SkinHooks().activate(*this, true);
}

void TSkinData::SetSkinFile(const std::string& file) {
    skinFile_ = file;
    // Loading from a file is the skin engine's: it reads the file into the
    // stream and builds the skin through the load hook.
}

std::string TSkinData::SkinStore() const { return "(none)"; }

void TSkinData::LoadFromStore(TSkinStore& store, int index) {
    if (index < 0 || index >= store.Store().Count()) return;
    TSkinCollectionItem& item = store.Store().Items(index);
    skinStream_.Clear();
    skinStream_.Write(item.Data().Memory(), item.Data().Size());
    skinStream_.SetPosition(0);
    LoadSkinData();
}

bool TSkinData::LoadSkinData() { return SkinHooks().loadSkin ? SkinHooks().loadSkin(*this) : false; }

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
                     }});
}

} // namespace qm
