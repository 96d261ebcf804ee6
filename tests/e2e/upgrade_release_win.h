// A release 1.1 of three files on the local update server, as the upgrade
// tests offer it: the program itself (the built program with a mark of the
// release appended, so the installed file can be told from the old one), a
// data file with a destination in a subfolder of the program, and a notes
// file without destination.
#pragma once

#include <string>

#include "tests/e2e/update_server_control_win.h"

namespace e2e {

constexpr char kReleaseFolder[] = "/downloads/corpupdates/1.1/";
constexpr char kReleaseMessage[] = "Quillmark 1.1 brings three files.";

struct Release {
    std::string exePath, extraPath, notesPath; // paths on the server
    std::string exe, extra, notes;             // their bodies
};

// The release made from the bytes of the current program.
Release MakeRelease(const std::string& programBytes);

// The info file that announces it, its files at origin (the update host by
// default, or for example "https://127.0.0.1:PORT").
std::string ReleaseInfoFile(const Release& release, const std::string& origin = UpdateUrl(""));

// Puts the info file and the three files on the server.
bool PublishRelease(UpdateServerControl& server, const Release& release, std::string* error);

} // namespace e2e
