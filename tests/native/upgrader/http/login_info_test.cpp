/*
 * Checks the scrambled login record that EncodeLoginInfo writes and DecodeLoginInfo reads, then
 * TauLoginComponent, which stores credentials through that record. The record tests pin the byte
 * layout, the 126-byte limit on the pair, and which malformed records decoding must refuse. Byte 0
 * holds N, the count of bytes after it. Byte 1 holds the user-name length, and the user name and
 * password follow back to back, each of these bytes XORed with a mask made from byte 0 and
 * kLoginInfoKey. The component tests write a component to text and read it back, checking that
 * only the LInfo record carries the credentials.
 */
#include <gtest/gtest.h>

#include "framework/description_io.h"
#include "framework/exceptions.h"
#include "upgrader/http/login_component.h"
#include "upgrader/http/login_info.h"

namespace qm {
namespace {

// Reverses the scrambling of one byte. Every byte after byte 0 is XORed with the same mask, byte 0
// XOR kLoginInfoKey, so XORing again restores it. at() turns a record that is too short into a
// thrown exception rather than a read past the end.
uint8_t Unscrambled(const Bytes& record, size_t offset) {
    return record.at(offset) ^ static_cast<uint8_t>(record.at(0) ^ kLoginInfoKey);
}

// For "abc" and "12345" the record is 10 bytes. N is 9 (one length byte plus 3 + 5 characters), L
// is 3 once unscrambled, and then "abc12345" follows scrambled.
TEST(LoginInfo, RecordLayout) {
    struct Row {
        const char* context;
        std::string user, password;
        size_t n;         // byte 0
        uint8_t l;        // byte 1 after unscrambling
    };
    const Row rows[] = {
        {"3 + 5 characters", "abc", "12345", 9, 3},
        {"password without user name", "", "secret", 7, 0},
        {"user name without password", "quill", "", 6, 5},
        {"one character each", "a", "b", 3, 1},
    };
    for (const Row& r : rows) {
        const Bytes record = EncodeLoginInfo(r.user, r.password);
        // ASSERT ends the test when the length is off, since the loops below assume exactly N + 1
        // bytes.
        ASSERT_EQ(record.size(), r.n + 1) << r.context;
        EXPECT_EQ(record[0], r.n) << r.context;
        EXPECT_EQ(Unscrambled(record, 1), r.l) << r.context;
        std::string text;
        // Bytes 2 to N hold the user name followed directly by the password; only L tells where
        // one ends and the other starts.
        for (size_t i = 2; i < record.size(); ++i) text += static_cast<char>(Unscrambled(record, i));
        EXPECT_EQ(text, r.user + r.password) << r.context;
        // The pair is not readable as plain text in the stored bytes.
        if (!r.password.empty()) {
            const std::string raw(record.begin(), record.end());
            EXPECT_EQ(raw.find(r.password), std::string::npos) << r.context;
        }
        // Starting from non-empty values shows that decoding replaces the outputs rather than
        // appending to them.
        std::string user = "x", password = "y";
        ASSERT_TRUE(DecodeLoginInfo(record, user, password)) << r.context;
        EXPECT_EQ(user, r.user) << r.context;
        EXPECT_EQ(password, r.password) << r.context;
    }
}

// An empty pair gives an empty record, not a one-byte record with N = 0, which DecodeLoginInfo
// refuses.
TEST(LoginInfo, BothEmptyGivesNoRecord) { EXPECT_TRUE(EncodeLoginInfo("", "").empty()); }

// The pair is limited to 126 bytes, so N, which also counts the length byte, stays at most 127 and
// the record at most 128 bytes. The user name is kept first: 100 + 100 leaves 26 bytes for the
// password, and a 200-byte user name is cut to 126 with no room left for the password.
TEST(LoginInfo, LongPairsAreCutToTheReadersLimit) {
    struct Row {
        const char* context;
        std::string user, password;
        std::string wantUser, wantPassword;
    };
    const std::string u100(100, 'u'), p100(100, 'p'), u200(200, 'u');
    // "é" is two bytes in UTF-8; 125 ASCII bytes + é would end at 127.
    const std::string accented = std::string(125, 'a') + "\xC3\xA9";
    const Row rows[] = {
        {"exactly 126 fits", std::string(63, 'u'), std::string(63, 'p'), std::string(63, 'u'), std::string(63, 'p')},
        {"password cut to what is left", u100, p100, u100, std::string(26, 'p')},
        {"user name alone too long", u200, "pw", std::string(126, 'u'), ""},
        {"cut never splits a character", accented, "", std::string(125, 'a'), ""},
    };
    for (const Row& r : rows) {
        const Bytes record = EncodeLoginInfo(r.user, r.password);
        EXPECT_LE(record.size(), 128u) << r.context;
        EXPECT_LE(record.at(0), 127) << r.context;
        std::string user, password;
        ASSERT_TRUE(DecodeLoginInfo(record, user, password)) << r.context;
        EXPECT_EQ(user, r.wantUser) << r.context;
        EXPECT_EQ(password, r.wantPassword) << r.context;
    }
}

// Each row breaks one rule that decoding enforces: N between 1 and 127, L no greater than N - 1,
// and exactly N bytes after byte 0.
TEST(LoginInfo, MalformedRecordsAreRejected) {
    Bytes tooLong(129, 0);
    tooLong[0] = 128;
    Bytes maxN(256, 0);
    maxN[0] = 255;
    Bytes badL = EncodeLoginInfo("ab", "cd");  // N = 5
    // Byte 1 is stored as L XOR (N XOR kLoginInfoKey). With N = 5 this stores an unscrambled L of
    // 5, one more than the four bytes left after the length byte.
    badL[1] = static_cast<uint8_t>(5 ^ (5 ^ kLoginInfoKey));  // L = 5 > N - 1
    Bytes shortRecord = EncodeLoginInfo("abc", "12345");
    shortRecord.pop_back();
    Bytes extraByte = EncodeLoginInfo("abc", "12345");
    extraByte.push_back(0);
    struct Row { const char* context; Bytes record; };
    const Row rows[] = {
        {"empty", {}},
        {"N = 0", {0}},
        {"N = 128 exceeds the work area", tooLong},
        {"N = 255", maxN},
        {"user name longer than N - 1", badL},
        {"fewer than N bytes", shortRecord},
        {"bytes after the record", extraByte},
    };
    for (const Row& r : rows) {
        // On failure DecodeLoginInfo must leave both outputs untouched, which the "keep" values
        // detect.
        std::string user = "keep", password = "keep";
        EXPECT_FALSE(DecodeLoginInfo(r.record, user, password)) << r.context;
        EXPECT_EQ(user, "keep") << r.context;
        EXPECT_EQ(password, "keep") << r.context;
    }
}

// Credentials are written only as the scrambled LInfo record, never under their property names or
// as plain password text, and reading the text back restores both. With both empty, no LInfo line
// is written at all.
TEST(LoginComponent, StoredFormRoundTrip) {
    struct Row {
        const char* context;
        std::string user, password;
        bool stored;
    };
    const Row rows[] = {
        {"both empty: no LInfo", "", "", false},
        {"user and password", "abc", "12345", true},
        {"password only", "", "secret", true},
        {"user only", "quill", "", true},
    };
    for (const Row& r : rows) {
        TauLoginComponent source(nullptr);
        source.SetName("Login");
        source.SetHTTPUsername(r.user);
        source.SetHTTPPassword(r.password);
        const std::string text = WriteComponent(source);
        EXPECT_EQ(text.find("LInfo") != std::string::npos, r.stored) << r.context << "\n" << text;
        EXPECT_EQ(text.find("HTTPUsername"), std::string::npos) << r.context;
        EXPECT_EQ(text.find("HTTPPassword"), std::string::npos) << r.context;
        if (!r.password.empty()) {
            EXPECT_EQ(text.find(r.password), std::string::npos) << r.context;
        }

        TauLoginComponent loaded(nullptr);
        ReadComponent(loaded, text);
        EXPECT_EQ(loaded.HTTPUsername(), r.user) << r.context;
        EXPECT_EQ(loaded.HTTPPassword(), r.password) << r.context;
    }
}

// The stored bytes ff 00 01 give N = 255, which decoding refuses. Reading must then throw an
// EReadError that names LInfo and leave both credentials empty.
TEST(LoginComponent, BadStoredRecordIsAClearReadError) {
    TauLoginComponent loaded(nullptr);
    const char* text = "Login: TauLoginComponent {\n  LInfo = #{ ff 00 01 }\n}\n";
    try {
        ReadComponent(loaded, text);
        FAIL() << "a record with N = 255 must not load";
    } catch (const EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("LInfo"), std::string::npos) << e.what();
    }
    EXPECT_EQ(loaded.HTTPUsername(), "");
    EXPECT_EQ(loaded.HTTPPassword(), "");
}

// HTTPUsername is never written to the stored text, yet it stays settable by name through
// SetPropValue.
TEST(LoginComponent, CredentialsAreReachableByName) {
    TauLoginComponent c(nullptr);
    ASSERT_TRUE(SetPropValue(c, "HTTPUsername", PropValue(std::string("quill"))));
    EXPECT_EQ(c.HTTPUsername(), "quill");
}

} // namespace
} // namespace qm
