#pragma once
// The framework's error classes. Each layer states its own error policy; these
// are the few errors that are raised rather than reported.
#include <stdexcept>
#include <string>

namespace qm {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A value or object could not be converted, e.g. an unsupported Assign.
class EConvertError : public Exception { using Exception::Exception; };
// The platform refused a resource (timers, handles).
class EOutOfResources : public Exception { using Exception::Exception; };
// A stored description or stream could not be read.
class EReadError : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
// An operation the object cannot do in its present state.
class EInvalidOperation : public Exception { using Exception::Exception; };

// printf-like formatting for error messages ("Cannot assign a %s to a %s").
std::string Format(const char* pattern, const std::string& a);
std::string Format(const char* pattern, const std::string& a, const std::string& b);

} // namespace qm
