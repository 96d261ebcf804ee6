// What the program and its helper pass each other: the queue file (with and
// without its files' hashes), and the
// helper's command line made by one side and read by the other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/strings.h"
#include "upgrader/helper_protocol.h"

namespace {

// The platform's standard splitting of the arguments after the program's
// own: blanks separate outside quotes; 2n backslashes before a quote give n
// and the quote opens or closes, 2n+1 give n and a literal quote.
std::vector<std::string> SplitArguments(const std::string& text) {
    std::vector<std::string> arguments;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) return arguments;
        std::string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            size_t backslashes = 0;
            while (i < text.size() && text[i] == '\\') ++backslashes, ++i;
            if (i < text.size() && text[i] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2) {
                    argument += '"';
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                argument.append(backslashes, '\\');
                if (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) argument += text[i++];
            }
        }
        arguments.push_back(argument);
    }
}

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (const std::string& line : qm::QueueLines(text)) {
        if (line.empty() || line.back() == '\\' || line.find("\r\n") != std::string::npos) __builtin_trap();
        if (line.size() < 3 || (line[1] != ':' && line.substr(0, 2) != "\\\\")) __builtin_trap();
    }

    // Every file of the queue with hashes is one the form without them
    // queues too, in the same order; a staged name is a plain file name.
    std::vector<std::string> destinations;
    for (const qm::QueuedFile& file : qm::QueueEntries(text)) {
        if (!file.destination.empty())
            destinations.push_back(file.destination);
        else if (file.stagedName.empty() || file.stagedName.find_first_of("\\/:") != std::string::npos)
            __builtin_trap();
        if (file.hashValid && !file.hashed) __builtin_trap();
        if (file.hashValid) {
            // The hash line the program writes reads back as the same hash.
            const auto back = qm::QueueEntries("C:\\a\r\n" + qm::QueueHashLine(file.sha256));
            if (back.size() != 1 || !back[0].hashValid || back[0].sha256 != file.sha256) __builtin_trap();
        }
    }
    if (destinations != qm::QueueLines(text)) __builtin_trap();

    // The input split at NUL bytes, taken as the helper's arguments.
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1)
        arguments.push_back(text.substr(start, nul - start));
    arguments.push_back(text.substr(start));
    const qm::HelperArguments parsed = qm::ParseHelperArguments(arguments);
    if (parsed.usable) {
        if (parsed.programFolder.empty() || parsed.programFolder.back() != '\\') __builtin_trap();
        if (parsed.programCommand.compare(0, parsed.programFolder.size(), parsed.programFolder) != 0)
            __builtin_trap();
    }

    // A program path (up to the first NUL) and restart parameters (the rest
    // without blanks) survive the trip through the command line.
    const size_t cut = text.find('\0');
    const std::string program = qm::Trim(text.substr(0, cut));
    if (cut == std::string::npos || program.empty() || program.find('\\') == std::string::npos ||
        program.back() == '\\')
        return 0;
    std::string params;
    for (char c : text.substr(cut + 1))
        if (!Blank(c) && c != '"' && c != '\\') params += c;
    const std::string line = qm::HelperParameters(program, qm::RestartParameters(params, 1));
    const qm::HelperArguments back = qm::ParseHelperArguments(SplitArguments(line));
    if (!back.usable || back.programCommand != program || back.restartParams != params || !back.externalSetup)
        __builtin_trap();
    // With the run folder and the process id after them, the same, and the
    // run folder (whatever its name) comes back unchanged.
    const std::string run = qm::RunFolder("C:\\Temp\\", qm::ExtractFileName(program), params);
    const std::string withRun = qm::HelperParameters(program, qm::RestartParameters(params, 1), 7, run);
    const qm::HelperArguments full = qm::ParseHelperArguments(SplitArguments(withRun));
    if (!full.usable || full.programCommand != program || full.restartParams != params || full.runFolder != run ||
        full.processId != 7)
        __builtin_trap();
    return 0;
}
