#pragma once
// The folders of an imagined machine, for tests of the folder macros and of
// what is built on them.
#include "base/folders.h"

namespace qm::test {

inline PlatformFolders SamplePlatform() {
    PlatformFolders p;
    p.applicationFolder = "C:\\Apps\\Quill\\";
    p.executableFolder = "C:\\Apps\\Quill\\";
    p.windowsFolder = "C:\\WINDOWS";
    p.systemFolder = "C:\\WINDOWS\\system32";
    p.tempPath = "C:\\Temp\\";
    p.tempPathExists = true;
    p.desktop = "C:\\Users\\u\\Desktop";
    p.personal = "C:\\Users\\u\\Documents";
    p.myPictures = "";
    p.appData = "C:\\Users\\u\\AppData\\Roaming";
    return p;
}

} // namespace qm::test
