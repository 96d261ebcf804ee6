#include "upgrader/safe_destination.h"

#include <cstring>

#include "base/strings.h"

namespace qm {
namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The kind of the folder macro the text starts with, or -1.
int LeadingMacro(const std::string& text) {
    for (int kind = 0; kind < kFolderVariableCount; ++kind) {
        const std::string variable = FolderVariable(kind);
        if (text.size() >= variable.size() && SameText(text.substr(0, variable.size()), variable)) return kind;
    }
    return -1;
}

bool ContainsMacro(const std::string& text) {
    const std::string lower = LowerCase(text);
    for (int kind = 0; kind < kFolderVariableCount; ++kind)
        if (lower.find(FolderVariable(kind)) != std::string::npos) return true;
    return false;
}

// Whether a name opens a device wherever it stands: its part before the
// first dot, without trailing blanks, is a reserved device name.
bool IsDeviceName(const std::string& part) {
    std::string base = UpperCase(part.substr(0, part.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base == name) return true;
    if (base.size() < 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) return false;
    // A digit, or a superscript one, two or three in ANSI or UTF-8.
    const std::string number = base.substr(3);
    if (number.size() == 1 && ((number[0] >= '0' && number[0] <= '9') || std::strchr("\xB9\xB2\xB3", number[0])))
        return true;
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// Control characters and those no file name may hold.
bool HasBadCharacter(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("<>\"|?*", c)) return true;
    return false;
}

DestinationFault CheckParts(const std::string& path) {
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSlash(path[end])) ++end;
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return DestinationFault::Escapes;
        } else if (!part.empty()) {
            if (part.back() == '.' || part.back() == ' ') return DestinationFault::TrailingDot;
            if (IsDeviceName(part)) return DestinationFault::DeviceName;
            ++depth;
        }
        start = end + 1;
    }
    return DestinationFault::None;
}

} // namespace

DestinationFault CheckDestination(const std::string& destination) {
    if (destination.empty()) return DestinationFault::None;
    if (HasBadCharacter(destination)) return DestinationFault::BadCharacter;
    const int kind = LeadingMacro(destination);
    std::string rest = kind < 0 ? destination : destination.substr(FolderVariable(kind).size());
    // A second macro expands to a full path in the middle of this one.
    if (ContainsMacro(rest)) return DestinationFault::Escapes;
    if (!rest.empty() && IsSlash(rest[0])) {
        if (rest.size() >= 4 && IsSlash(rest[1]) && (rest[2] == '.' || rest[2] == '?') && IsSlash(rest[3]))
            return DestinationFault::DeviceName;
        return DestinationFault::Rooted;
    }
    if (kind < 0 && rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
        // "C:name" is relative to the drive's current folder, known to no one.
        if (rest.size() == 2 || !IsSlash(rest[2])) return DestinationFault::Rooted;
        rest = rest.substr(3);
        if (!rest.empty() && IsSlash(rest[0])) return DestinationFault::Rooted;
    }
    if (rest.find(':') != std::string::npos) return DestinationFault::AlternateStream;
    return CheckParts(rest);
}

std::string ContainingFolder(const std::string& destination) {
    const int kind = LeadingMacro(destination);
    if (kind >= 0) return FolderVariable(kind);
    if (destination.size() >= 3 && destination[1] == ':') return destination.substr(0, 3);
    return FolderVariable(destination.size() > 2 ? fkCurrent : fkTemp);
}

DestinationFault CheckQueuedPath(const std::string& path) {
    // The program writes its paths with backslashes only.
    if (HasBadCharacter(path) || path.find('/') != std::string::npos) return DestinationFault::BadCharacter;
    std::string rest;
    const bool drive = path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && IsSlash(path[2]);
    if (drive) {
        rest = path.substr(3);
    } else if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) {
        if (path.size() >= 4 && (path[2] == '.' || path[2] == '?') && IsSlash(path[3]))
            return DestinationFault::DeviceName;
        // The server and share names are the root; the parts follow them.
        size_t server = 2;
        while (server < path.size() && !IsSlash(path[server])) ++server;
        size_t share = server + 1;
        while (share < path.size() && !IsSlash(path[share])) ++share;
        if (server == 2 || share >= path.size() || share == server + 1) return DestinationFault::Rooted;
        rest = path.substr(share + 1);
    } else {
        return DestinationFault::Rooted;
    }
    if (!rest.empty() && IsSlash(rest[0])) return DestinationFault::Rooted;
    // A ":" beyond the drive's, in a server or share name too.
    if (path.find(':', drive ? 2 : 0) != std::string::npos) return DestinationFault::AlternateStream;
    // Inside the full path ".." is an escape wherever it stands (a server
    // or share name too): the program writes no such path into the queue.
    if ((path + "\\").find("\\..\\") != std::string::npos) return DestinationFault::Escapes;
    return CheckParts(rest);
}

} // namespace qm
