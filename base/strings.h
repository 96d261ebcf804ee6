#pragma once
// Text helpers of the upgrader. Texts are 8-bit (UTF-8 in this program);
// case rules apply to ASCII letters only, which is all that the keys, names
// and protocol words they serve contain.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
// Equal when compared without regard to ASCII case.
bool SameText(std::string_view a, std::string_view b);
// Trimming removes characters up to and including the blank (code below 33).
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);

// A whole decimal number with an optional sign, leading blanks allowed,
// nothing after it, within the 32-bit range.
bool TryStrToInt(const std::string& text, int& value);
int StrToIntDef(const std::string& text, int fallback);

// Options of SplitAt.
enum : unsigned {
    kSplitKeepLeft = 1,   // the separator ends the left part
    kSplitKeepRight = 2,  // the separator starts the right part
};
void SplitAt(const std::string& separator, const std::string& text, unsigned options,
             bool wholeToRight, std::string& left, std::string& right);

// 1-based position of the last occurrence of sub; 0 when either is empty or none.
int LastPos(const std::string& sub, const std::string& text);

std::string StripLeadingChar(const std::string& text, char ch);
std::string StripLeadingBackslashes(const std::string& text);

// The text before the first separator (all of it when there is none); with
// consume, text keeps only what follows the separator (empty when none).
std::string CutToken(std::string& text, const std::string& separator, bool consume);

int IndexOfName(const std::string& text, const std::vector<std::string>& names);
// 1 + index among SUN..SAT / JAN..DEC of the upper-cased text; 0 when none.
int DayOfWeekIndex(const std::string& text);
int MonthIndex(const std::string& text);

// Every "/" becomes "\", then the part after the last backslash or colon.
std::string URLToFileName(const std::string& text);

// Every occurrence of pattern, found without regard to ASCII case, replaced
// in one pass from left to right.
std::string ReplaceAllIgnoreCase(const std::string& text, const std::string& pattern,
                                 const std::string& replacement);

// Windows path parts: the delimiters are "\" and ":".
std::string ExtractFilePath(const std::string& fileName);  // up to the last delimiter
std::string ExtractFileName(const std::string& fileName);  // after the last delimiter
std::string ExtractFileExt(const std::string& fileName);   // from the last "." of the name
std::string IncludeTrailingBackslash(const std::string& path);
// Whether the name ends in the extension, ignoring ASCII case.
bool HasExtensionIgnoreCase(const std::string& fileName, const std::string& extension);

} // namespace qm
