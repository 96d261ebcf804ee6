/*
 * Finds the command registered for an extension by walking HKEY_CLASSES_ROOT from the extension to
 * its type name and then to that type's shell verbs. OpenURL starts either the ".html" program or
 * the shell's own handling.
 */
#include <windows.h>
#include <shellapi.h>

#include "base/command_line.h"
#include "base/late_shell_win.h"
#include "base/registry_win.h"
#include "base/shell.h"
#include "base/text_win.h"

namespace qm {
namespace {

std::string DefaultValue(const std::string& subKey) {
    return ReadRegString(HKEY_CLASSES_ROOT, subKey, std::string());
}

bool KeyOpens(const std::string& subKey) {
    RegKey key;
    return OpenRegKey(key, HKEY_CLASSES_ROOT, subKey, false, KEY_READ);
}

std::string AssociatedCommandLine(const std::string& extension) {
    const std::string typeName = DefaultValue(extension);
    if (typeName.empty()) return {};
    // OpenRegKey strips the leading backslash again, so it only separates the parts.
    const std::string type = "\\" + typeName;
    if (KeyOpens(type + "\\shell\\open\\command")) return DefaultValue(type + "\\shell\\open\\command");

    RegKey shell;
    if (!OpenRegKey(shell, HKEY_CLASSES_ROOT, type + "\\shell\\", false, KEY_READ)) return {};
    const std::vector<std::string> verbs = RegSubKeyNames(shell.Get());
    const int chosen = ChooseOpenVerb(verbs);
    // A chosen verb's command is returned even when it is empty. The other verbs are tried in
    // order only when no verb contains "open".
    if (chosen >= 0) return DefaultValue(type + "\\shell\\" + verbs[chosen] + "\\command");
    std::string command;
    for (const std::string& verb : verbs) {
        const std::string key = type + "\\shell\\" + verb + "\\command";
        if (KeyOpens(key)) command = DefaultValue(key);
        // Stops at the first command key that opens and has a non-empty default value.
        if (!command.empty()) break;
    }
    return command;
}

} // namespace

std::string GetAssociatedCommand(const std::string& extension) {
    // An empty or bare "." extension names no type, so the registry is not read.
    if (extension.empty() || extension == ".") return {};
    try {
        std::string command = AssociatedCommandLine(extension);
        std::string parameters;
        SplitCommandLine(command, parameters);
        return command;
    } catch (...) {
        return {};
    }
}

bool OpenURL(const std::string& url, bool useWebPageProgram) {
    const std::string withScheme = WithScheme(url);
    if (useWebPageProgram) {
        const std::string program = GetAssociatedCommand(".html");
        if (!program.empty()) {
            // A blank or quote inside the URL must not start a second argument.
            const std::wstring argument = Widen(QuotedURLArgument(withScheme));
            const auto result = reinterpret_cast<INT_PTR>(late::ShellExecuteW(
                GetDesktopWindow(), L"open", Widen(program).c_str(), argument.c_str(), nullptr, SW_SHOWNORMAL));
            // As with the platform's ShellExecute, a result above 32 means the program was
            // started.
            return result > 32;
        }
    }
    const auto result = reinterpret_cast<INT_PTR>(
        late::ShellExecuteW(nullptr, L"open", Widen(withScheme).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace qm
