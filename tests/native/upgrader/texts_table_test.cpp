// The source table of the upgrader's texts (resources/texts) and the string
// resources generated from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/strings.h"
#include "upgrader/texts.h"

namespace qm {
namespace {

// QM_TEST_DATA is the tests/data folder of the source tree.
const std::filesystem::path kResources =
    std::filesystem::path(QM_TEST_DATA).parent_path().parent_path() / "resources";

using Texts = std::map<int, std::string>;

// Each backslash is dropped and the character after it is kept as is, except that "\n" becomes a
// line feed; for example the six characters Hi\nyo give "Hi", a line feed, "yo". A backslash at
// the very end of the text has nothing after it and is copied unchanged.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[i + 1] == 'n' ? '\n' : text[i + 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Reads every .txt file under resources/texts. A file names its language on a "language <name>"
// line and gives texts as "<number> <text>" lines; empty lines and lines starting with '#' are
// skipped. Problems are recorded with EXPECT and reading goes on, so a faulty file still ends up
// in the returned table.
std::map<TauZuvuDirodeziLanguage, Texts> ReadTable() {
    std::map<TauZuvuDirodeziLanguage, Texts> table;
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "texts")) {
        // Files with any other extension in the folder are ignored.
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        std::string line;
        // wlAuto means that no language line has been read yet; it is checked once the file ends.
        TauZuvuDirodeziLanguage language = wlAuto;
        Texts texts;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            // The key runs up to the first space. A line with no space gets an empty rest, so a
            // number alone gives an empty text, which EveryLanguageHasEveryText then reports.
            const size_t blank = line.find(' ');
            const std::string key = line.substr(0, blank);
            const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
            if (key == "language") {
                EXPECT_TRUE(LanguageFromName(rest.c_str(), language)) << entry.path();
            } else {
                // std::stoi reads only the leading number, so "12x" counts as text 12, and it
                // throws on a key that does not start with a number.
                const int n = std::stoi(key);
                // On a repeated number the failure is recorded and the later text replaces the
                // earlier one.
                EXPECT_EQ(texts.count(n), 0u) << entry.path() << " text " << n << " twice";
                texts[n] = Unescape(rest);
            }
        }
        EXPECT_NE(language, wlAuto) << entry.path() << " names no language";
        // A second file for the same language is reported and then replaces the first file's
        // texts.
        EXPECT_EQ(table.count(language), 0u) << entry.path() << " repeats a language";
        table[language] = texts;
    }
    return table;
}

// The English table as the upgrader's windows expect it, word for word.
const char* const kEnglish[kTextCount] = {
    "Application update wizard",
    "Downloading files...",
    "Upgrade completed!",
    "Current file",
    "All files",
    "Downloading file from",
    "File size: %.1f Kb",
    "Transfer rate: %.1f Kb/s",
    "Estimated time left: %d:%.2d:%.2d",
    "Downloading %d of %d",
    "The update of %s has been successfully completed.\n\nPress the OK button to restart program.",
    "Enter password",
    "User Name",
    "Password",
    "&Yes",
    "&No",
    "&OK",
    "&Cancel",
    "&Next >",
    "&Later",
    "Warning",
    "Error",
    "Preparing. . .",
    "A newer version of %s was released.\n%s\nDo you want to update your version with the latest one?",
    "Newer version not found. You actually are\nusing most recent version of this program.",
    "File which contains upgrade information was not found on developer's site.",
    "Host %s unreachable.\n\nPlease check your Internet connection and\ntry to upgrade this software again later.",
    "The update is not completed.\nWould you like to abort upgrading?",
    "File %s not found or inaccessible.\n\nTry to skip this file and continue upgrade?",
    "Access to remote file \"%s\" is password protected.\n\nPlease enter your username and password (received "
    "after registration) to continue software upgrade.",
    "Connection with remote server lost.\n\nPlease restore connection and try to\nupgrade this software again later.",
    "Update Server",
    "The update could not be installed because its installer could not be started.\n\nThe program stays as it "
    "was; please try to upgrade this software again later.",
    "There is not enough free disk space for the update.\n\nPlease free some disk space and try to upgrade this "
    "software again later.",
    "Another upgrade of this program is running.\n\nPlease wait until it has finished and try again.",
    "The update could not be verified as a release of this program's publisher.\n\nNo update is offered; the "
    "program stays as it was.",
    "The update names an unsafe place for one of its files (%s).\n\nNo update is offered; the program stays as it "
    "was.",
};

// Reads the table once for the whole suite instead of once per test, and every test reads it
// through Table(). table_ is created in SetUpTestSuite and deleted in TearDownTestSuite, so
// Table() may only be called between the two.
class TextTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table_ = new std::map<TauZuvuDirodeziLanguage, Texts>(ReadTable()); }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    static const std::map<TauZuvuDirodeziLanguage, Texts>& Table() { return *table_; }

private:
    static std::map<TauZuvuDirodeziLanguage, Texts>* table_;
};
std::map<TauZuvuDirodeziLanguage, Texts>* TextTable::table_ = nullptr;

// Steps through the integer values from wlEnglish to wlSlovak, so it relies on the languages in
// between being consecutive. Every language needs each text from 0 to kTextCount - 1, and each
// text must be non-empty and carry no blanks that Trim would remove.
TEST_F(TextTable, EveryLanguageHasEveryText) {
    for (int l = wlEnglish; l <= wlSlovak; ++l) {
        const auto language = static_cast<TauZuvuDirodeziLanguage>(l);
        const auto it = Table().find(language);
        ASSERT_NE(it, Table().end()) << LanguageName(language) << " has no texts";
        for (int n = 0; n < kTextCount; ++n) {
            const auto text = it->second.find(n);
            ASSERT_NE(text, it->second.end()) << LanguageName(language) << " lacks text " << n;
            EXPECT_FALSE(text->second.empty()) << LanguageName(language) << " text " << n;
            EXPECT_EQ(text->second, Trim(text->second)) << LanguageName(language) << " text " << n;
        }
        // Every number in range was just found, so a larger size can only mean a number outside 0
        // to kTextCount - 1.
        EXPECT_EQ(it->second.size(), static_cast<size_t>(kTextCount)) << LanguageName(language);
    }
    // Also catches a file whose language lies outside the range stepped through above.
    EXPECT_EQ(Table().size(), static_cast<size_t>(kLanguageCount));
}

TEST_F(TextTable, EnglishIsWordForWord) {
    const Texts& english = Table().at(wlEnglish);
    // at() throws when English lacks a number; otherwise each text is compared with kEnglish at
    // the same index.
    for (int n = 0; n < kTextCount; ++n) EXPECT_EQ(english.at(n), kEnglish[n]) << "text " << n;
}

// Only the sequence of specifiers is compared, so a translation may reword the sentence freely. It
// must still keep, for example, "%d", "%.2d", "%.2d" in that order, because FormatPattern fills
// placeholders by position.
TEST_F(TextTable, PlaceholdersMatchEnglishInKindAndOrder) {
    for (const auto& [language, texts] : Table()) {
        for (int n = 0; n < kTextCount; ++n)
            EXPECT_EQ(Placeholders(texts.at(n)), Placeholders(kEnglish[n])) << LanguageName(language) << " text " << n;
    }
}

// The second %s of the ask-upgrade text must stand between two line feeds, as in English
// "...released.\n%s\nDo you...".
TEST_F(TextTable, ReleaseMessageStandsOnItsOwnLines) {
    for (const auto& [language, texts] : Table())
        EXPECT_NE(texts.at(txAskUpgrade).find("\n%s\n"), std::string::npos) << LanguageName(language);
}

// The characters of a UTF-8 text, decoded.
std::u32string Decoded(const std::string& text) {
    // The length comes from the lead byte: 0xF0 and above means four bytes, 0xE0 three, 0xC0 two,
    // anything else one. The low bits of the lead byte are kept and six bits are added for each
    // byte after it. For example "é" is 0xC3 0xA9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // A sequence cut off at the end of the text adds only the bytes that are there.
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += code;
        // On a cut-off sequence i can step past the end; the loop test then ends the loop.
        i += length;
    }
    return out;
}

// The access key of a button text: the character after its one "&".
std::u32string AccessKey(const std::string& text) {
    const size_t amp = text.find('&');
    // Gives an empty key when there is no '&', when '&' is the last byte, or when a second '&'
    // follows. Because amp + 1 is below the size here, the decoded rest holds at least one
    // character for front().
    if (amp == std::string::npos || amp + 1 >= text.size() || text.find('&', amp + 1) != std::string::npos) return {};
    char32_t c = Decoded(text.substr(amp + 1)).front();
    // Case folding for the scripts of the table.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
    else if (c >= 0x410 && c <= 0x42F) c += 32;
    else if (c >= 0x400 && c <= 0x40F) c += 80;
    else if (c >= 0x100 && c <= 0x17F && c % 2 == 0) c += 1;
    else if (c == 0x130) c = 'i';
    // The key is always one folded character; for example "&Cancel" gives "c".
    return std::u32string(1, c);
}

TEST_F(TextTable, ButtonsHaveDistinctAccessKeys) {
    for (const auto& [language, texts] : Table()) {
        // The loop relies on the button texts txYes to txLater being consecutive numbers, each of
        // which must carry a key.
        for (int n = txYes; n <= txLater; ++n)
            EXPECT_FALSE(AccessKey(texts.at(n)).empty()) << LanguageName(language) << " text " << n;
        // Every text outside the button range must contain no '&' at all.
        for (int n = 0; n < kTextCount; ++n)
            if (n < txYes || n > txLater)
                EXPECT_EQ(texts.at(n).find('&'), std::string::npos) << LanguageName(language) << " text " << n;
        // Buttons that share a window: ask (Yes, Later), wizard (Next or OK,
        // Cancel), password (OK, Cancel).
        const std::pair<int, int> pairs[] = {{txYes, txLater}, {txOK, txCancel}, {txNext, txCancel}};
        // Keys are compared after folding, so in English "&Next >" and "&Cancel" give 'n' and 'c'
        // and pass. Two keys differing only in case would fail.
        for (const auto& [a, b] : pairs)
            EXPECT_NE(AccessKey(texts.at(a)), AccessKey(texts.at(b)))
                << LanguageName(language) << " texts " << a << " and " << b;
    }
}

TEST_F(TextTable, TranslationsAreTranslated) {
    // Short words such as "OK" or "Error" may stay; the sentences may not.
    for (const auto& [language, texts] : Table()) {
        // Only the listed sentences must differ from kEnglish; short texts such as "OK" may stay
        // the same in a translation.
        if (language == wlEnglish) continue;
        for (int n : {txDownloadingFiles, txCompletedNote, txAskUpgrade, txNoUpdate, txHostUnreachable, txLostFile,
                      txPasswordProtected, txConnectionLost, txUpdateServer})
            EXPECT_NE(texts.at(n), kEnglish[n]) << LanguageName(language) << " text " << n;
    }
}

// The lines of a text, split at its line feeds.
std::vector<std::string> Lines(const std::string& text) {
    // The list starts with one empty line, so an empty text gives one empty line. "a\nb\n" gives
    // "a", "b" and a final empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

constexpr char32_t kNoBreakSpace = 0xA0;
// A no-break space counts as a blank, so a space next to a no-break space also counts as doubled.
bool IsBlank(char32_t c) { return c == ' ' || c == kNoBreakSpace; }

// Where two blanks stand in a row; npos when nowhere.
size_t DoubledBlank(const std::string& text) {
    // Works on decoded characters, so the index returned counts characters rather than bytes.
    const std::u32string chars = Decoded(text);
    for (size_t i = 1; i < chars.size(); ++i)
        if (IsBlank(chars[i - 1]) && IsBlank(chars[i])) return i - 1;
    return std::string::npos;
}

TEST_F(TextTable, NoTextHoldsADoubledBlank) {
    // Checks each text on its own, then the host-unreachable message filled with the update-server
    // phrase. Filling "Host %s unreachable" with an empty argument would give "Host  unreachable",
    // a doubled blank, as the FormatPattern test shows.
    for (const auto& [language, texts] : Table()) {
        for (const auto& [n, text] : texts)
            EXPECT_EQ(DoubledBlank(text), std::string::npos) << LanguageName(language) << " text " << n;
        // Nor the host-unreachable message with the host not shown, nor
        // any line of it with a blank at its end.
        const std::string unreachable = FormatPattern(texts.at(txHostUnreachable), {texts.at(txUpdateServer)});
        EXPECT_EQ(DoubledBlank(unreachable), std::string::npos) << LanguageName(language) << ": " << unreachable;
        // Each line between line feeds must equal its own Trim, so no blank may come just before
        // or after a line feed.
        for (const std::string& line : Lines(unreachable))
            EXPECT_EQ(line, Trim(line)) << LanguageName(language) << ": " << unreachable;
    }
}

TEST_F(TextTable, TheHostStandInIsAPhraseOfItsOwn) {
    for (const auto& [language, texts] : Table()) {
        // The phrase goes into another text as a FormatPattern argument, and arguments are printed
        // unexpanded. It must therefore be one plain line, with no placeholder and no percent
        // sign.
        const std::string& standIn = texts.at(txUpdateServer);
        EXPECT_TRUE(Placeholders(standIn).empty()) << LanguageName(language);
        EXPECT_EQ(standIn.find('\n'), std::string::npos) << LanguageName(language);
        EXPECT_EQ(standIn.find('%'), std::string::npos) << LanguageName(language);
    }
}

// Czech, Slovak and Polish typography keeps a one-letter word (a, i, k, o, s,
// u, v, w, z) with the word after it, so no forced line may end in one.
TEST_F(TextTable, NoForcedLineEndsInAOneLetterWord) {
    // Only lines that end in a line feed are checked; the last line of a text is skipped.
    for (TauZuvuDirodeziLanguage language : {wlCzech, wlSlovak, wlPolish}) {
        for (const auto& [n, text] : Table().at(language)) {
            const std::vector<std::string> lines = Lines(text);
            for (size_t i = 0; i + 1 < lines.size(); ++i) {
                const std::u32string line = Decoded(lines[i]);
                // The last word starts after the last space or no-break space and is counted in
                // decoded characters, so an accented one-letter word also has size 1. A line
                // ending "... to z" fails because "z" has size 1.
                const size_t blank = line.find_last_of(U" \u00A0");
                const std::u32string lastWord = blank == std::u32string::npos ? line : line.substr(blank + 1);
                EXPECT_NE(lastWord.size(), 1u) << LanguageName(language) << " text " << n << ", line " << i + 1
                                               << ": \"" << lines[i] << "\"";
            }
        }
    }
}

// French sets a non-breaking space before ! : ? and inside « », so that the
// sign never starts a line of its own.
TEST_F(TextTable, FrenchKeepsItsSignsWithTheirWords) {
    // Each '!', '?' and '»' must have a no-break space just before it, and each '«' a no-break
    // space just after it. A ':' may be preceded by anything except a plain space.
    for (const auto& [n, text] : Table().at(wlFrench)) {
        const std::u32string chars = Decoded(text);
        for (size_t i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i];
            const char32_t before = i > 0 ? chars[i - 1] : 0;
            const char32_t after = i + 1 < chars.size() ? chars[i + 1] : 0;
            // At the first character "before" is 0, so a French text that starts with '!' or '?'
            // fails.
            if (c == '!' || c == '?' || c == U'\u00BB')
                EXPECT_EQ(before, kNoBreakSpace) << "text " << n << ", character " << i;
            if (c == ':') EXPECT_NE(before, U' ') << "text " << n << ", character " << i;
            if (c == U'\u00AB') EXPECT_EQ(after, kNoBreakSpace) << "text " << n << ", character " << i;
        }
    }
}

// Reads the generated resource script: id → text.
std::map<int, std::string> ReadResourceScript() {
    // Only lines between BEGIN and END that start with a digit are taken as entries of the form
    // <id> "<text>". The BEGIN and END lines themselves are skipped by the digit test below.
    std::ifstream in(kResources / "upgrader_texts.rc");
    std::map<int, std::string> strings;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed == "BEGIN") inTable = true;
        if (trimmed == "END") inTable = false;
        if (!inTable || trimmed.empty() || trimmed[0] < '0' || trimmed[0] > '9') continue;
        const size_t quote = trimmed.find('"');
        EXPECT_NE(quote, std::string::npos) << line;
        if (quote == std::string::npos) continue;
        // std::stoi reads the digits before the quote and ignores any blanks after them.
        const int id = std::stoi(trimmed.substr(0, quote));
        std::string raw = trimmed.substr(quote + 1);
        // The entry must end with a closing quote, which is then dropped.
        EXPECT_FALSE(raw.empty() || raw.back() != '"') << line;
        if (!raw.empty()) raw.pop_back();
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i) {
            // A doubled quote stands for one quote, and a backslash works as in Unescape. For
            // example the raw characters say ""hi"" give say "hi".
            if (raw[i] == '"' && i + 1 < raw.size() && raw[i + 1] == '"') {
                text += '"';
                ++i;
            } else if (raw[i] == '\\' && i + 1 < raw.size()) {
                text += raw[i + 1] == 'n' ? '\n' : raw[i + 1];
                ++i;
            } else {
                text += raw[i];
            }
        }
        // On a repeated id the failure is recorded and the later text is kept.
        EXPECT_EQ(strings.count(id), 0u) << "id " << id << " twice";
        strings[id] = text;
    }
    return strings;
}

// Expects three fixed entries plus one entry for every text, at id LanguageBase(language) + n. For
// example English text 3 goes to 41003, since the English base is 41000. The sizes are compared
// first, so ids that the table does not expect are caught too.
TEST_F(TextTable, ResourceScriptMatchesTheTable) {
    const std::map<int, std::string> strings = ReadResourceScript();
    std::map<int, std::string> expected = {
        {kAppTitleTextId, "<AppTitle>"}, {kDefaultTitleTextId, ""}, {kComponentNameTextId, "ZuvuDirodezi"}};
    for (const auto& [language, texts] : Table())
        for (const auto& [n, text] : texts) expected[LanguageBase(language) + n] = text;
    EXPECT_EQ(strings.size(), expected.size()) << "run tools/gen_upgrader_texts.py";
    for (const auto& [id, text] : expected) {
        const auto it = strings.find(id);
        ASSERT_NE(it, strings.end()) << "id " << id << " missing: run tools/gen_upgrader_texts.py";
        EXPECT_EQ(it->second, text) << "id " << id << ": run tools/gen_upgrader_texts.py";
    }
}

} // namespace
} // namespace qm
