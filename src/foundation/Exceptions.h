#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Pelotrix {

// A violated argument contract. `ParamName()` is the offending parameter's name, which
// callers and tests compare against; the message names it too.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(
        std::string paramName,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

// A stored or decoded object that is not of the type it is read as.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Pelotrix
