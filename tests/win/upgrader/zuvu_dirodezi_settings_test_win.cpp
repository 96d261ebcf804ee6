/*
 * Tests the upgrader component's settings: the defaults of a new component, and how each setting
 * is written into and read back from the textual component description. ReadBack writes a
 * component to text and reads that text into a new component with no owner, so each row's check
 * runs against only what the description carried. Each row changes one setting, looks for its
 * expected text, and checks the read-back copy.
 */
#include <gtest/gtest.h>

#include "framework/description_io.h"
#include "upgrader/zuvu_dirodezi_win.h"

namespace qm {
namespace {

std::unique_ptr<TauZuvuDirodezi> ReadBack(const TauZuvuDirodezi& original) {
    auto copy = std::make_unique<TauZuvuDirodezi>(nullptr);
    ReadComponent(*copy, WriteComponent(original));
    return copy;
}

TEST(UpgraderSettings, DefaultsOfANewComponent) {
    TauZuvuDirodezi z(nullptr);
    EXPECT_EQ(z.AutoCheckDelay(), 10000);
    EXPECT_EQ(z.AutoCloseDelay(), 5000);
    EXPECT_EQ(z.InfoFileURL(), "http://");
    EXPECT_EQ(z.RestartParams(), "/afterupgrade");
    EXPECT_EQ(z.VersionControl(), byDate);
    EXPECT_EQ(z.ShowMessages(), kDefaultShowMessages);
    EXPECT_TRUE(z.ShowHostURLonError());
    // The default version date is ten characters with slashes after the second and fifth; only its
    // shape is checked, not its value.
    EXPECT_EQ(z.VersionDate().size(), 10u);
    EXPECT_EQ(z.VersionDate()[2], '/');
    EXPECT_EQ(z.VersionDate()[5], '/');
    EXPECT_TRUE(z.Wizard().Enabled());
    EXPECT_TRUE(z.Wizard().StayOnTop());
    EXPECT_EQ(z.UpgraderCacheOptions(), kDefaultCacheOptions);
    EXPECT_NE(z.TimerWindow(), nullptr);
}

TEST(UpgraderSettings, RoundTripsThroughTheDescription) {
    struct Row {
        const char* context;
        std::function<void(TauZuvuDirodezi&)> change;
        const char* stored;
        std::function<bool(const TauZuvuDirodezi&)> check;
    };
    // An empty restart string is stored as a single space and reads back as one, while the default
    // value is left out of the text entirely; 0x7F sets the seven low bits, one per listed
    // message.
    const Row rows[] = {
        {"empty restart parameters read back as a blank", [](TauZuvuDirodezi& z) { z.SetRestartParams(""); },
         "RestartParams = \" \"", [](const TauZuvuDirodezi& z) { return z.RestartParams() == " "; }},
        {"restart parameters at their default are not stored", [](TauZuvuDirodezi& z) { z.SetRestartParams("/afterupgrade"); },
         nullptr, [](const TauZuvuDirodezi& z) { return z.RestartParams() == "/afterupgrade"; }},
        {"all seven messages", [](TauZuvuDirodezi& z) { z.SetShowMessages(0x7F); },
         "ShowMessages = [mAskUpgrade, mConnLost, mHostUnreachable, mLostFile, mNoInfoFile, mNoUpdateAvailable, mPasswordRequest]",
         [](const TauZuvuDirodezi& z) { return z.ShowMessages() == 0x7F; }},
        {"version control by number", [](TauZuvuDirodezi& z) { z.SetVersionControl(byNumber); },
         "VersionControl = byNumber", [](const TauZuvuDirodezi& z) { return z.VersionControl() == byNumber; }},
        {"wizard sub-settings", [](TauZuvuDirodezi& z) { z.Wizard().SetHideFileLocation(true); },
         "Wizard {\n    HideFileLocation = True\n  }", [](const TauZuvuDirodezi& z) { return z.Wizard().HideFileLocation(); }},
        {"version date always stored", [](TauZuvuDirodezi& z) { z.SetVersionDate("06/01/2022"); },
         "VersionDate = \"06/01/2022\"", [](const TauZuvuDirodezi& z) { return z.VersionDate() == "06/01/2022"; }},
        {"login in LInfo, not as text", [](TauZuvuDirodezi& z) { z.SetHTTPUsername("abc"); z.SetHTTPPassword("12345"); },
         "LInfo = #{", [](const TauZuvuDirodezi& z) { return z.HTTPUsername() == "abc" && z.HTTPPassword() == "12345"; }},
    };
    for (const Row& r : rows) {
        TauZuvuDirodezi z(nullptr);
        z.SetName("ZuvuDirodezi");
        r.change(z);
        const std::string text = WriteComponent(z);
        // A row with no stored text instead checks that RestartParams is absent, which only the
        // default restart row relies on.
        if (r.stored) EXPECT_NE(text.find(r.stored), std::string::npos) << r.context << "\n" << text;
        else EXPECT_EQ(text.find("RestartParams"), std::string::npos) << r.context << "\n" << text;
        // No row may write the username as a quoted string; the login travels only inside LInfo.
        EXPECT_EQ(text.find("\"abc\""), std::string::npos) << r.context;
        EXPECT_TRUE(r.check(*ReadBack(z))) << r.context;
    }
}

} // namespace
} // namespace qm
