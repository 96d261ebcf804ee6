#pragma once
// Opening web pages and finding the program associated with a file kind.
#include <string>
#include <vector>

namespace qm {

// Of the verbs under a file type's "shell" key, in registry order: the
// index of the first whose lower-case name contains "open"; -1 when none.
int ChooseOpenVerb(const std::vector<std::string>& verbs);

// "http://" in front of a URL that names no scheme ("://").
std::string WithScheme(const std::string& url);

// url as one argument of a command line: in double quotes, with every byte
// that could end the argument or the quoting (a quote, a control byte) and
// every blank percent-encoded, as a URL allows; a backslash too, since one
// before the closing quote would escape it.
std::string QuotedURLArgument(const std::string& url);

// Platform side (shell_win.cpp).
// The program that opens files of extension (".html"); empty when none is
// registered or the registry cannot be read.
std::string GetAssociatedCommand(const std::string& extension);
// Opens url in the program associated with web pages (when asked for and
// registered; url goes to it as one quoted argument) or through the shell. False when neither could be started.
bool OpenURL(const std::string& url, bool useWebPageProgram);

} // namespace qm
