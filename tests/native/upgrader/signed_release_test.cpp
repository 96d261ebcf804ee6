/*
 * Tests the parsing behind signed releases: hex text to bytes, signature files, public-key lists,
 * and the hash and size facts given for each download entry. It then tests CheckSignedRelease,
 * which combines a product-name match, facts for every listed file and a rule against going back
 * to an older release. The numbers output of CollectDownloadList gives the key suffix of each
 * entry, the same suffix that SignedFactsOf takes.
 */
#include <gtest/gtest.h>

#include "upgrader/signed_release.h"

namespace qm {
namespace {

// 64 hex digits, 32 bytes, in mixed case to show that parsing ignores case. The first byte is 00
// and the last is FF.
const std::string kHash = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
// 128 hex digits, the length every public key must have.
const std::string kKey = std::string(64, 'a') + std::string(64, '5');

// The text must hold exactly two hex digits per output byte. Blanks and line ends may surround
// them but may not appear inside, and empty text fits only a size of zero. HexText writes lower
// case.
TEST(SignedRelease, ParseHexBytes) {
    struct Row {
        std::string text;
        size_t size;
        bool ok;
    };
    const Row rows[] = {
        {"00ff", 2, true},
        {"00FF\r\n", 2, true},
        {" \t00ff \n", 2, true},
        {"00f", 2, false},
        {"00ff0", 2, false},
        {"00 ff", 2, false},
        {"0g11", 2, false},
        {"", 0, true},
        {"", 2, false},
    };
    for (const Row& row : rows) {
        uint8_t out[2] = {};
        EXPECT_EQ(ParseHexBytes(row.text, out, row.size), row.ok) << row.text;
    }
    uint8_t out[2] = {};
    ASSERT_TRUE(ParseHexBytes("a05F", out, 2));
    EXPECT_EQ(out[0], 0xa0);
    EXPECT_EQ(out[1], 0x5f);
    EXPECT_EQ(HexText(out, 2), "a05f");
}

// A signature is exactly 128 hex digits, 64 bytes, with a trailing line end allowed. The last two
// digits become byte 63.
TEST(SignedRelease, ParseSignatureFile) {
    EXPECT_TRUE(ParseSignatureFile(std::string(128, '7') + "\n"));
    EXPECT_FALSE(ParseSignatureFile(std::string(127, '7')));
    EXPECT_FALSE(ParseSignatureFile(std::string(130, '7')));
    EXPECT_FALSE(ParseSignatureFile("0\x80" + std::string(126, '7')));
    const auto signature = ParseSignatureFile(std::string(126, '0') + "2a");
    ASSERT_TRUE(signature);
    EXPECT_EQ((*signature)[63], 0x2a);
}

// Keys are split at blanks, commas and line ends, and each must be 128 hex digits. One bad entry
// fails the whole list rather than being dropped, and empty or blank text gives an empty list.
TEST(SignedRelease, ParsePublicKeys) {
    struct Row {
        std::string text;
        bool ok;
        size_t count;
    };
    const Row rows[] = {
        {"", true, 0},
        {"  \r\n", true, 0},
        {kKey, true, 1},
        {kKey + " " + kKey, true, 2},
        {kKey + ",\r\n" + kKey + "\n", true, 2},
        {kKey + " abc", false, 0},
        {kKey.substr(1), false, 0},
    };
    for (const Row& row : rows) {
        const auto keys = ParsePublicKeys(row.text);
        ASSERT_EQ(keys.has_value(), row.ok) << row.text;
        if (keys) EXPECT_EQ(keys->size(), row.count) << row.text;
    }
}

// SignedFactsOf reads #sha256 and #size with the given suffix, matching the keys in any case. The
// hash must be exactly 64 hex digits, and the size plain decimal digits with no sign, exponent or
// blank and no larger than the largest size allowed. A missing or bad pair gives no facts.
TEST(SignedRelease, SignedFactsOf) {
    const std::string text = "#url=http://h/a.exe\r\n#sha256=" + kHash + "\r\n#size=1234\r\n#url0=http://h/b\r\n#sha2560=" +
                             kHash + "\r\n#size0=99999999999999\r\n#url1=x\r\n#SHA2561=" + kHash + "\r\n#size1=0\r\n";
    const auto first = SignedFactsOf(text, "");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 1234);
    EXPECT_EQ(first->sha256[0], 0x00);
    EXPECT_EQ(first->sha256[31], 0xff);
    EXPECT_FALSE(SignedFactsOf(text, "0")) << "beyond the largest size";
    const auto second = SignedFactsOf(text, "1");
    ASSERT_TRUE(second) << "keys ignore case";
    EXPECT_EQ(second->size, 0);
    EXPECT_FALSE(SignedFactsOf(text, "2"));

    struct Row {
        std::string hash, size;
        bool ok;
    };
    const Row rows[] = {
        {kHash, "1", true},
        {kHash, "", false},
        {kHash, "-1", false},
        {kHash, "1e3", false},
        {kHash, " 1", false},
        {kHash.substr(2), "1", false},
        {kHash + "00", "1", false},
        {"", "1", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SignedFactsOf("#sha256=" + row.hash + "\r\n#size=" + row.size + "\r\n", "").has_value(), row.ok)
            << row.hash << " " << row.size;
}

// Numbering follows the download-list rules: with #url and #url0 present, #url2 is never read and
// the list goes on at #url3. A second call replaces the numbers instead of appending to them.
TEST(SignedRelease, CollectDownloadListNumbers) {
    TauStringList list;
    std::vector<std::string> numbers;
    ASSERT_TRUE(CollectDownloadList("#url2=c\r\n#url=a\r\n#url0=b\r\n#url3=d\r\n", list, &numbers));
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "0", "3"}));
    ASSERT_TRUE(CollectDownloadList("#url1=a\r\n#url2=b\r\n", list, &numbers));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2"}));
}

// The #product value must equal the product as a whole, ignoring case, and every listed number
// needs its own facts. The offered release must not be older than newestAccepted; an equal one
// passes so that a broken-off download can be tried again. An empty newestAccepted accepts any
// version by number, but a malformed date is still refused.
TEST(SignedRelease, CheckSignedRelease) {
    using F = SignedReleaseFault;
    const std::string facts = "#sha256=" + kHash + "\r\n#size=10\r\n";
    struct Row {
        const char* context;
        std::string text, product;
        std::vector<std::string> numbers;
        TauZuvuDirodeziVersionControl control;
        std::string newestAccepted;
        F expected;
    };
    const Row rows[] = {
        {"all well", "#product=Quillmark\r\n#version=1.2\r\n" + facts, "Quillmark", {""}, byNumber, "", F::None},
        {"product ignores case", "#product=QUILLMARK\r\n#version=1.2\r\n" + facts, "quillmark", {""}, byNumber, "",
         F::None},
        {"no product", "#version=1.2\r\n" + facts, "Quillmark", {""}, byNumber, "", F::WrongProduct},
        {"other product", "#product=Other\r\n#version=1.2\r\n" + facts, "Quillmark", {""}, byNumber, "",
         F::WrongProduct},
        {"product prefix", "#product=Quill\r\n#version=1.2\r\n" + facts, "Quillmark", {""}, byNumber, "",
         F::WrongProduct},
        {"file without facts", "#product=Quillmark\r\n#version=1.2\r\n" + facts, "Quillmark", {"", "0"}, byNumber,
         "", F::MissingFacts},
        {"newer than accepted", "#product=Quillmark\r\n#version=1.2\r\n" + facts, "Quillmark", {""}, byNumber, "1.1",
         F::None},
        {"same as accepted: a broken-off download tried again", "#product=Quillmark\r\n#version=1.2\r\n" + facts,
         "Quillmark", {""}, byNumber, "1.2", F::None},
        {"older than accepted", "#product=Quillmark\r\n#version=1.0\r\n" + facts, "Quillmark", {""}, byNumber, "1.2",
         F::NotNewer},
        {"date newer", "#product=Quillmark\r\n#date=06/02/2022\r\n" + facts, "Quillmark", {""}, byDate, "06/01/2022",
         F::None},
        {"date replayed", "#product=Quillmark\r\n#date=05/31/2022\r\n" + facts, "Quillmark", {""}, byDate,
         "06/01/2022", F::NotNewer},
        {"date malformed", "#product=Quillmark\r\n#date=soon\r\n" + facts, "Quillmark", {""}, byDate, "", F::NotNewer},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CheckSignedRelease(row.text, row.product, row.numbers, row.control, row.newestAccepted), row.expected)
            << row.context;
}

} // namespace
} // namespace qm
