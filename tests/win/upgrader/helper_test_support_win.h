#pragma once
// Support of the helper program's tests: the built helper and the stand-in
// program found beside the test executable, a scratch folder per test with a
// "temp" folder (where the program leaves the helper and its files) and a
// "prog" folder (where the program lives), and a prepared upgrade in it.
#include <windows.h>

#include <string>
#include <vector>

#include "base/handles_win.h"

namespace qm::helper_test {

// A file of the build tree, relative to the folder of the test executable;
// empty when it is not there.
std::string BuiltFile(const std::string& relative);
std::string HelperExe();       // the helper as shipped
std::string ProbeHelperExe();  // the test build that can end itself at a checkpoint
std::string FakeProgramExe();  // the stand-in program

std::string ReadBytes(const std::string& fileName);
bool WriteBytes(const std::string& fileName, const std::string& bytes);
bool Exists(const std::string& fileName);
DWORD Attributes(const std::string& fileName);
std::vector<std::string> Lines(const std::string& text);

// Starts a command line; the process handle, or none.
ProcessHandle Start(const std::string& commandLine);
// Waits for a process; its exit code, or STILL_ACTIVE after timeoutMs.
DWORD WaitExit(const ProcessHandle& process, DWORD timeoutMs);
// Waits until the file holds at least count lines; its lines.
std::vector<std::string> WaitForLines(const std::string& fileName, size_t count, DWORD timeoutMs);

// A fresh scratch folder, deleted with everything in it at the end.
class Sandbox {
public:
    // The scratch folder lies in the temporary folder; with programParent,
    // the program's folder lies there instead (another volume, say).
    explicit Sandbox(const std::string& programParent = std::string());
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Root() const { return root_; }
    const std::string& Temp() const { return temp_; }  // with a trailing backslash
    const std::string& Prog() const { return prog_; }  // with a trailing backslash

private:
    std::string root_, temp_, prog_, progRoot_;
};

// An upgrade as the program leaves it: the helper written to the temporary
// folder as "Update fake.exe", the old program "fake.exe" in prog, the new
// one downloaded as "fake.exe.ueTMP", and one queued data file
// prog\data\a.txt whose new version waits as a.txt.uTMP.
struct Upgrade {
    std::string helper;       // temp\Update fake.exe
    std::string program;      // prog\fake.exe
    std::string oldProgram;   // its bytes before
    std::string newProgram;   // the release's bytes
    std::string dataFile;     // prog\data\a.txt
    std::string backup;       // prog\fake Update Backup\fake.exe
    std::string log;          // what the program's starts wrote
};
extern const char* const kOldData;
extern const char* const kNewData;
// helperExe: the helper build to use. False when a built file is missing.
bool PrepareUpgrade(const Sandbox& box, const std::string& helperExe, Upgrade& upgrade);
// The helper's command line for the program, restarted with "/afterupgrade"
// and the given method digit.
std::string HelperCommand(const Upgrade& upgrade, int method = 0);

// Clears the attributes of everything below folder and deletes it.
void DeleteTree(const std::string& folder);

} // namespace qm::helper_test
