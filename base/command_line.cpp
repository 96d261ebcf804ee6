/*
 * Splits a registry command into program and parameters. A command with two quotes goes through
 * SplitQuoted; otherwise SplitUnquoted tries a fixed list of separators and handles DLLs run by
 * rundll32. Both results are trimmed at the end.
 */
#include "base/command_line.h"

#include "base/strings.h"

namespace qm {
namespace {

std::string RemoveQuotes(std::string text, int count) {
    for (; count > 0; --count) {
        const size_t pos = text.find('"');
        if (pos == std::string::npos) break;
        text.erase(pos, 1);
    }
    return text;
}

void SplitQuoted(std::string& command, std::string& parameters, size_t firstQuote) {
    const size_t secondQuote = command.find('"', firstQuote + 1);
    const std::string unquoted = RemoveQuotes(command, 2);
    // For '"a b.exe" -x "%1"' the quotes sit at 0 and 8, and unquoted is 'a b.exe -x "%1"'. With
    // end at 7, command becomes 'a b.exe' and parameters '-x %1'.
    if (firstQuote == 0) {
        // The second quote moved one place left when the first went.
        const size_t end = secondQuote - 1;
        parameters = RemoveQuotes(Trim(unquoted.substr(end)), 2);
        command = unquoted.substr(0, end);
    } else {
        // A quoted argument after an unquoted program: the program ends at
        // the character before the quote (normally the blank).
        parameters = unquoted.substr(firstQuote);
        // For 'prog.exe "%1"' the quote is at 9, and only later quotes are removed, so index 9 of
        // unquoted starts '%1' and the program ends at 8.
        command = unquoted.substr(0, firstQuote - 1);
    }
}

void SplitUnquoted(std::string& command, std::string& parameters) {
    const std::string whole = command;
    const bool hadExtension = !ExtractFileExt(command).empty();
    struct Separator {
        const char* text;
        unsigned options;
    };
    static const Separator separators[] = {
        {" -", kSplitKeepRight}, {" /", kSplitKeepRight}, {" \\", kSplitKeepRight},
        {",", 0},                {" %", kSplitKeepRight},
    };
    parameters.clear();
    // Separators are tried in order, and the first split that leaves parameters wins. A split is
    // passed over when the command had an extension but its left part has none, as when a blank
    // and a dash sit inside a folder name before the file.
    for (const Separator& sep : separators) {
        if (!parameters.empty()) break;
        if (command.find(sep.text) == std::string::npos) continue;
        std::string left, right;
        SplitAt(sep.text, command, sep.options, false, left, right);
        if (hadExtension && ExtractFileExt(left).empty()) continue;
        command = left;
        parameters = right;
    }
    // rundll32 hosts a DLL: the DLL and its entry point are parameters.
    if (UpperCase(ExtractFileExt(command)) == ".DLL" &&
        UpperCase(command).find("RUNDLL") != std::string::npos) {
        std::string name = ExtractFileName(whole);
        const std::string program = CutToken(name, " ", true);
        command = ExtractFilePath(whole) + program;
        parameters = name;
    }
}

} // namespace

// A command that trims to empty returns with parameters as they were. A lone quote falls to the
// unquoted split.
void SplitCommandLine(std::string& command, std::string& parameters) {
    command = Trim(command);
    if (command.empty()) return;
    const size_t firstQuote = command.find('"');
    if (firstQuote != std::string::npos && command.find('"', firstQuote + 1) != std::string::npos) {
        SplitQuoted(command, parameters, firstQuote);
    } else {
        SplitUnquoted(command, parameters);
    }
    command = Trim(command);
    parameters = Trim(parameters);
}

} // namespace qm
