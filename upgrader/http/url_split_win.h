#pragma once
// Splitting a URL into the parts WinInet's connection and request take.
#include <string>

namespace qm {

struct URLParts {
    std::string scheme;
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string path;
    std::string extra;  // from "?" or "#"
};

// "http://" is put in front of a URL without "://". The parts are limited as
// the engine's buffers are (scheme 32, host 256, user and password 128, path
// and extra 2048 characters); a URL that does not crack, or whose parts do
// not fit, gives empty parts and port 0.
URLParts SplitURL(const std::string& url);

} // namespace qm
