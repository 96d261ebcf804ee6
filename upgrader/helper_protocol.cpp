/*
 * Builds the names, command line and queue-file format shared by the program and its helper. Names
 * are plain concatenations onto the temporary folder. HelperCommandLine quotes each argument with
 * QuoteArgument, and ParseHelperArguments reads them back after taking the optional process-id and
 * run-folder arguments off the end. QueueLines and QueueEntries split content with
 * ForEachQueueLine and filter with NamesQueuedFile, so both agree on which lines name files.
 */
#include "upgrader/helper_protocol.h"

#include "base/hex_text.h"
#include "base/strings.h"

namespace qm {
namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

bool IsFullPath(const std::string& path) {
    // A drive path needs at least one character after "C:\", so the root alone fails, while a
    // share needs only one character after the two backslashes.
    const bool drive = path.size() > 3 && path[1] == ':' && path[2] == '\\';
    const bool share = path.size() > 2 && path[0] == '\\' && path[1] == '\\';
    return drive || share;
}

std::string TempExtension(const std::string& fileName) {
    return EndsWith(fileName, "exe") ? kExeTempExtension : kTempExtension;
}

std::string StripTempExtension(const std::string& fileName) {
    for (const std::string extension : {kExeTempExtension, kTempExtension})
        if (EndsWith(fileName, extension)) return fileName.substr(0, fileName.size() - extension.size());
    return fileName;
}

std::string HelperFileName(const std::string& tempFolder, const std::string& programFileName) {
    return tempFolder + kHelperFilePrefix + programFileName;
}

std::string QueueFileName(const std::string& tempFolder) { return tempFolder + kQueueFileName; }

namespace {

// Sixteen hexadecimal digits of FNV-1a over the text's lower-case spelling.
std::string CaselessKey(const std::string& text) {
    // These are the 64-bit FNV-1a offset basis and prime, and the unsigned multiply wraps modulo
    // 2^64.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : LowerCase(text)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string key;
    // Shifts from 60 down to 0 in steps of 4 give 16 nibbles, most significant first, so leading
    // zeros are kept and the key is always 16 digits long.
    for (int shift = 60; shift >= 0; shift -= 4) key += kDigits[(hash >> shift) & 0xF];
    return key;
}

} // namespace

std::string UpgradeLockName(const std::string& tempFolder, const std::string& programFileName) {
    // A backslash cannot be part of a file name: folder and name stay apart.
    return "Quillmark upgrade " + CaselessKey(IncludeTrailingBackslash(tempFolder) + programFileName);
}

std::string RunsFolder(const std::string& tempFolder, const std::string& programFileName) {
    return tempFolder + kHelperFilePrefix + programFileName + " runs\\";
}

std::string RunFolder(const std::string& tempFolder, const std::string& programFileName, const std::string& tag) {
    return RunsFolder(tempFolder, programFileName) + tag + "\\";
}

std::string QueuedFolder(const std::string& runFolder) { return runFolder + "queued\\"; }

std::string StagedFileName(const std::string& runFolder, const std::string& tempFolder,
                           const std::string& destination) {
    const std::string extension = TempExtension(destination);
    if (runFolder.empty()) return destination + extension;
    // The comparison ignores case, and only a destination whose folder part equals tempFolder
    // counts, so one in a subfolder of it is queued.
    if (SameText(ExtractFilePath(destination), tempFolder)) return runFolder + ExtractFileName(destination) + extension;
    // The file keeps its name, in a folder of its own per destination.
    return QueuedFolder(runFolder) + CaselessKey(destination) + "\\" + ExtractFileName(destination) + extension;
}

std::string FontFolder(const std::string& tempFolder) { return tempFolder + kFontFolderName + "\\"; }

std::string RestartParameters(const std::string& restartParams, int upgradeMethodCode) {
    // Example: a code of 5 gives digit 2 and -1 gives 0, so exactly one character is appended.
    const int digit = upgradeMethodCode < 0 ? 0 : upgradeMethodCode > 2 ? 2 : upgradeMethodCode;
    return restartParams + static_cast<char>('0' + digit);
}

std::string QuoteArgument(const std::string& argument) {
    // The standard parsing reads 2n backslashes before a quote as n
    // backslashes and 2n+1 as n and a literal quote; elsewhere backslashes
    // are literal.
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled and one more escapes the quote itself, so
            // a\"b becomes a\\\"b inside the quotes.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

std::string HelperParameters(const std::string& programPath, const std::string& restartParameters,
                             uint32_t processId, const std::string& runFolder) {
    // The "+" sits directly before restartParameters, whose last character is the method digit,
    // and ParseHelperArguments relies on both. The restart text is not quoted, so blanks in it
    // split it into several arguments, which the parser rejoins.
    std::string parameters = " " + QuoteArgument(programPath) + " +" + restartParameters;
    // The run-folder argument, prefix included, is quoted as one argument and comes before the
    // process id, so the parser can remove both from the end in reverse order.
    if (!runFolder.empty()) parameters += " " + QuoteArgument(kRunFolderPrefix + runFolder);
    if (processId != 0) parameters += " " + std::string(kProcessIdPrefix) + std::to_string(processId);
    return parameters;
}

std::string HelperCommandLine(const std::string& helperPath, const std::string& programPath,
                              const std::string& restartParameters, uint32_t processId,
                              const std::string& runFolder) {
    return QuoteArgument(helperPath) + HelperParameters(programPath, restartParameters, processId, runFolder);
}

namespace {

// The process id of a process-id argument; 0 when the argument is none.
uint32_t ProcessIdArgument(const std::string& argument) {
    const std::string prefix = kProcessIdPrefix;
    // Ten digits cover any 32-bit value. An empty number, a non-digit, or a value above UINT32_MAX
    // such as "/waitpid:4294967296" gives 0, which the caller treats as no argument.
    if (argument.size() <= prefix.size() || argument.size() > prefix.size() + 10 ||
        argument.compare(0, prefix.size(), prefix) != 0)
        return 0;
    uint64_t value = 0;
    for (size_t i = prefix.size(); i < argument.size(); ++i) {
        const char c = argument[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
}

// The folder of a run-folder argument; empty when the argument is none.
std::string RunFolderArgument(const std::string& argument) {
    const std::string prefix = kRunFolderPrefix;
    if (argument.compare(0, prefix.size(), prefix) != 0) return {};
    const std::string folder = argument.substr(prefix.size());
    // When this check fails the caller leaves the argument in place, so it becomes part of the
    // program command or the restart text.
    return IsFullPath(folder) && folder.back() == '\\' ? folder : std::string();
}

} // namespace

HelperArguments ParseHelperArguments(const std::vector<std::string>& given) {
    HelperArguments result;
    std::vector<std::string> arguments = given;
    // Only after the program path: a program path is never taken for it.
    if (arguments.size() >= 2) {
        result.processId = ProcessIdArgument(arguments.back());
        if (result.processId != 0) arguments.pop_back();
    }
    if (arguments.size() >= 2) {
        result.runFolder = RunFolderArgument(arguments.back());
        if (!result.runFolder.empty()) arguments.pop_back();
    }
    if (arguments.empty()) return result;

    size_t restartAt = arguments.size();
    // The search starts at 1, so a program path beginning with "+" is never taken for the restart
    // part.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].empty() && arguments[i][0] == '+') {
            restartAt = i;
            break;
        }
    }
    std::string command;
    // Rejoining with single blanks and trimming restores a program path the platform split at
    // blanks, though doubled blanks become one.
    for (size_t i = 0; i < restartAt; ++i) command += arguments[i] + " ";
    result.programCommand = Trim(command);

    if (restartAt < arguments.size()) {
        std::string rest;
        for (size_t i = restartAt; i < arguments.size(); ++i) rest += arguments[i] + " ";
        rest.erase(0, 1);  // the "+"
        // rest ends in the final blank, the method digit before it.
        result.externalSetup = rest.size() >= 2 && rest[rest.size() - 2] == '1';
        // Example: the argument "+/s1" becomes rest "/s1 ", giving restart parameters "/s" with
        // external setup on, while "+2" gives empty parameters.
        result.restartParams = rest.size() >= 2 ? rest.substr(0, rest.size() - 2) : std::string();
    }

    const size_t slash = result.programCommand.rfind('\\');
    if (slash != std::string::npos) result.programFolder = result.programCommand.substr(0, slash + 1);
    // The backslash needs at least one character after it, so "C:\App\" alone or "q.exe" without a
    // folder is not usable.
    result.usable = !result.programFolder.empty() && slash + 1 < result.programCommand.size();
    return result;
}

std::string BackupFolder(const std::string& programFolder, const std::string& programName) {
    // The last four characters are dropped whatever they are, so "q.exe" gives "q", and a name of
    // four characters or fewer is used whole.
    const std::string stem = programName.size() > 4 ? programName.substr(0, programName.size() - 4) : programName;
    return programFolder + stem + kBackupFolderSuffix;
}

namespace {

// IsFullPath fails first on an empty line, so back() is never read on an empty string.
bool NamesQueuedFile(const std::string& line) { return IsFullPath(line) && line.back() != '\\'; }

// Calls take(line) for every line of content split at CR LF.
template <typename Take>
void ForEachQueueLine(const std::string& content, Take take) {
    size_t start = 0;
    for (;;) {
        const size_t end = content.find("\r\n", start);
        // With no CR LF left, npos takes the rest, so content ending in CR LF still yields a final
        // empty line, which the callers' filter drops.
        take(content.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

} // namespace

std::vector<std::string> QueueLines(const std::string& content) {
    std::vector<std::string> lines;
    ForEachQueueLine(content, [&](std::string line) {
        if (NamesQueuedFile(line)) lines.push_back(std::move(line));
    });
    return lines;
}

std::string QueueHashLine(const Sha256Digest& sha256) {
    return kQueueHashPrefix + HexText(sha256.data(), sha256.size());
}

std::vector<QueuedFile> QueueEntries(const std::string& content) {
    std::vector<QueuedFile> entries;
    bool afterDestination = false; // the line before named a file
    const std::string prefix = kQueueHashPrefix;
    const std::string staged = kQueueStagedPrefix;
    ForEachQueueLine(content, [&](std::string line) {
        if (NamesQueuedFile(line)) {
            entries.push_back(QueuedFile{std::move(line)});
            afterDestination = true;
            return;
        }
        if (line.compare(0, staged.size(), staged) == 0) {
            const std::string name = line.substr(staged.size());
            // A staged name must be a bare file name without separator, colon, "." or "..", so it
            // cannot name anything outside the run folder. A rejected name also keeps a following
            // hash line from attaching.
            afterDestination =
                !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
            if (afterDestination) entries.push_back(QueuedFile{std::string(), name});
            return;
        }
        // entries.back() exists here because afterDestination is only set true right after a push.
        if (afterDestination && line.compare(0, prefix.size(), prefix) == 0) {
            QueuedFile& file = entries.back();
            file.hashed = true;
            file.hashValid = ParseHexBytes(line.substr(prefix.size()), file.sha256.data(), file.sha256.size());
        }
        // Any other line, including a second hash line, breaks the link, so at most one hash
        // attaches to an entry.
        afterDestination = false;
    });
    return entries;
}

std::string FontRegistryName(const std::string& fileName, const std::string& faceName) {
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    if (extension == ".TTF") return faceName + " (TrueType)";
    if (extension == ".OTF") return faceName + " (OpenType)";
    return {};
}

} // namespace qm
