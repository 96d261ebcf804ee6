/*
 * Tests two components. A TSkinStore holds named collection items, each carrying a byte stream,
 * and both the store and a TSkinData are written to text with WriteComponent and read back with
 * ReadComponent. Items get a default name from their id. Renaming rejects an exact duplicate
 * within the store, and Assign copies one item into another. TSkinData starts with fixed default
 * settings and omits its built-in Skin3rd list from the written text. LoadFromStore copies one
 * item's stream into the data by index.
 */
#include <gtest/gtest.h>

#include "framework/description_io.h"
#include "framework/exceptions.h"
#include "skin/skin_data.h"
#include "skin/skin_store.h"

namespace qm {
namespace {

Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 131 + 7) ^ (i >> 8));
    return b;
}

TEST(SkinStore, NewItemIsNamedAfterItsIdAndStoresAnEmptyStream) {
    TSkinStore store(nullptr);
    store.SetName("S");
    TSkinCollectionItem& item = store.Store().Add();
    EXPECT_EQ(item.Name(), "SkinItem0");
    EXPECT_EQ(item.DataSize(), 0);
    EXPECT_EQ(item.SkinData(), "Load Skin");
    const std::string text = WriteComponent(store);
    EXPECT_NE(text.find("Name = \"SkinItem0\""), std::string::npos) << text;
    EXPECT_NE(text.find("DataStream = #{"), std::string::npos) << text;
}

TEST(SkinStore, LargeStreamRoundTripsByteForByte) {
    TSkinStore store(nullptr);
    store.SetName("SkinStore1");
    TSkinCollectionItem& item = store.Store().Add();
    item.SetName("LunaMetallic");
    const Bytes data = Pattern(29306);
    item.Data().Write(data.data(), static_cast<int64_t>(data.size()));

    const std::string text = WriteComponent(store);
    TSkinStore copy(nullptr);
    ReadComponent(copy, text);
    ASSERT_EQ(copy.Store().Count(), 1);
    EXPECT_EQ(copy.Store().Items(0).Name(), "LunaMetallic");
    EXPECT_EQ(copy.Store().Items(0).DataSize(), 29306);
    EXPECT_EQ(copy.Store().Items(0).Data().Data(), data);
    EXPECT_EQ(WriteComponent(copy), text);
}

TEST(SkinStore, NamesAreUniqueWithCaseCounting) {
    TSkinStore store(nullptr);
    TSkinCollectionItem& a = store.Store().Add();
    TSkinCollectionItem& b = store.Store().Add();
    a.SetName("LunaMetallic");
    try {
        b.SetName("LunaMetallic");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "The name LunaMetallic is already used.");
    }
    EXPECT_EQ(b.Name(), "SkinItem1");
    b.SetName("lunametallic");
    EXPECT_EQ(b.Name(), "lunametallic");
    a.SetName("LunaMetallic");  // its own name: nothing happens
}

TEST(SkinStore, CopyTakesTheWholeStreamAndKeepsTheSourcePosition) {
    TSkinStore store(nullptr);
    TSkinCollectionItem& source = store.Store().Add();
    const Bytes data = Pattern(100);
    source.Data().Write(data.data(), 100);
    source.Data().SetPosition(40);

    TSkinStore other(nullptr);
    TSkinCollectionItem& target = other.Store().Add();
    target.Assign(&source);
    EXPECT_EQ(target.Data().Data(), data);
    EXPECT_EQ(source.Data().Position(), 40);
    EXPECT_EQ(target.Name(), source.Name());
    EXPECT_THROW(target.Assign(&store), EConvertError);
}

TEST(SkinData, DefaultsAndTheStoredSettingsOfTheMainForm) {
    TSkinData data(nullptr);
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.DisableTag(), 99);
    EXPECT_EQ(data.Skin3rd().Count(), 115);
    EXPECT_EQ(data.Skin3rd()[0], "TCategoryButtons=scrollbar");
    EXPECT_EQ(data.SkinControls() & Bit(xcMenuItem), 0u);
    EXPECT_NE(data.SkinControls() & Bit(xcSystemMenu), 0u);
    EXPECT_EQ(data.SkinControls() & Bit(xcFastReport), 0u);
    EXPECT_EQ(data.Options(), Bit(xoPreview) | Bit(xoToolbarBK) | Bit(xoCaptionButtonHint));
    EXPECT_EQ(data.SkinStore(), "(none)");
    EXPECT_EQ(data.Version(), "5.60.03.29");

    data.SetName("SkinData1");
    const std::string text = WriteComponent(data);
    // An empty skin stream is stored as exactly four zero bytes.
    EXPECT_NE(text.find("SkinStream = #{\n    00000000\n  }"), std::string::npos) << text;
    EXPECT_EQ(text.find("Skin3rd"), std::string::npos) << "the built-in list is the default";
}

TEST(SkinData, BuiltInListKeepsTheGroupBoxLineFirst) {
    const StringVector& lines = DefaultSkin3rd();
    int groupBox = -1, panel = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i] == "TLMDGroupBox=Groupbox") groupBox = i;
        if (lines[i] == "TLMDGROUPBOX=Panel") panel = i;
    }
    ASSERT_GE(groupBox, 0);
    ASSERT_GE(panel, 0);
    EXPECT_LT(groupBox, panel);
}

TEST(SkinData, LoadFromStoreCopiesTheItemAndIgnoresAnIndexPastTheEnd) {
    TSkinStore store(nullptr);
    TSkinData data(nullptr);
    data.LoadFromStore(store, 0);  // no items: nothing happens
    EXPECT_EQ(data.SkinStream().Size(), 0);
    TSkinCollectionItem& item = store.Store().Add();
    const Bytes bytes = Pattern(64);
    item.Data().Write(bytes.data(), 64);
    data.LoadFromStore(store, 1);
    EXPECT_EQ(data.SkinStream().Size(), 0);
    data.LoadFromStore(store, 0);
    EXPECT_EQ(data.SkinStream().Data(), bytes);
}

} // namespace
} // namespace qm
