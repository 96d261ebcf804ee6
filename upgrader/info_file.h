#pragma once
// The info file on the update server: free 8-bit text searched for
// "#key=value" entries (#version, #date, #url, #url0, #url2…, #message={…},
// #method). Everything here is pure so that the decision can be tested and
// fuzzed without a server.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "upgrader/util/tau_string_list.h"
#include "upgrader/util/versions.h"

namespace qm {

enum TauZuvuDirodeziVersionControl { byDate, byNumber };

// The value of key (matched without regard to case, directly followed by
// "=", and "{" when braces) up to the first control character, or in brace
// form up to the first "}"; the end of the text ends it too. fallback when
// the value is empty.
std::string GetInfoValue(const std::string& text, const std::string& key, bool braces,
                         const std::string& fallback = std::string());

// The most files a release may have, and the largest info file read: an
// info file beyond either is not one the maker wrote.
constexpr int kMaxReleaseFiles = 1000;
constexpr int64_t kMaxInfoFileBytes = 1 << 20;

// Clears list and fills it with the release's files: "#url", "#url0", then
// "#url<n>" counting on from the files found so far, up to the first missing
// or empty key. A release of more than kMaxReleaseFiles files is refused:
// false, and the list is left empty. numbers, when given, receives the number
// of each entry's key ("", "0", "1", …), in the order of an unsorted list.
bool CollectDownloadList(const std::string& text, TauStringList& list,
                         std::vector<std::string>* numbers = nullptr);

// "#method": 1 external setup, 2 redirect to a web page, 0 self upgrade.
int UpgradeMethodCode(const std::string& text);

// Whether the info file names a release newer than our own version number
// (byNumber) or date (byDate). today stands in for a missing or malformed
// date. The caller also requires a non-empty download list.
bool IsNewerVersion(const std::string& text, TauZuvuDirodeziVersionControl control,
                    const std::string& versionNumber, const std::string& versionDate, TDateTime today);

// "mm/dd/yyyy" as written (the year is not widened: "22" is the year 22);
// today when any part is missing, not a number or not a possible date.
TDateTime ParseVersionDate(const std::string& text, TDateTime today);
// Two-digit month, "/", two-digit day, "/", four-digit year.
std::string FormatVersionDate(TDateTime date);

} // namespace qm
