#include "base/shell.h"

#include "base/strings.h"

namespace qm {

int ChooseOpenVerb(const std::vector<std::string>& verbs) {
    for (size_t i = 0; i < verbs.size(); ++i)
        if (LowerCase(verbs[i]).find("open") != std::string::npos) return static_cast<int>(i);
    return -1;
}

std::string WithScheme(const std::string& url) {
    return url.find("://") == std::string::npos ? "http://" + url : url;
}

} // namespace qm
