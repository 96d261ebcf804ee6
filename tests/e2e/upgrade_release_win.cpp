/*
 * Builds the 1.1 release and its info file and puts both on the update server. MakeRelease fills
 * the three paths and bodies, ReleaseInfoFile writes the text that announces them, and
 * PublishRelease uploads the info file first and then the three files.
 */
#include "tests/e2e/upgrade_release_win.h"

namespace e2e {

Release MakeRelease(const std::string& programBytes) {
    Release release;
    release.exePath = std::string(kReleaseFolder) + "QuillmarkWebInstall.exe";
    release.extraPath = std::string(kReleaseFolder) + "extra.dat";
    release.notesPath = std::string(kReleaseFolder) + "notes.txt";
    // Bytes after the end of an executable's image are never loaded, so the
    // marked copy still runs as the program.
    release.exe = programBytes + "\r\nQuillmark release 1.1 (end-to-end test build)\r\n";
    // Lines are added until at least 48 KiB are reached, so the last line can take the size a
    // little past it.
    for (int i = 0; release.extra.size() < 48 * 1024; ++i)
        release.extra += "extra data line " + std::to_string(i) + "\r\n";
    release.notes = "Quillmark 1.1\r\n\r\nRelease notes of the end-to-end test release.\r\n";
    return release;
}

std::string ReleaseInfoFile(const Release& release, const std::string& origin) {
    return "Quillmark web install: release information\r\n\r\n"
           "#version=1.1\r\n"
           "#url=" +
           origin + release.exePath +
           "\r\n"
           "#url2=" +
           origin + release.extraPath +
           "=%current%sub\\extra.dat\r\n"
           "#url3=" +
           origin + release.notesPath +
           "\r\n"
           "#message={" +
           kReleaseMessage + "}\r\n";
}

bool PublishRelease(UpdateServerControl& server, const Release& release, std::string* error) {
    // The && chain stops at the first upload that fails, so error describes that upload and later
    // files are not sent.
    return server.PutFile(kInfoPath, ReleaseInfoFile(release), error) &&
           server.PutFile(release.exePath, release.exe, error) &&
           server.PutFile(release.extraPath, release.extra, error) &&
           server.PutFile(release.notesPath, release.notes, error);
}

} // namespace e2e
