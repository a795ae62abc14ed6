#pragma once

#include <stdexcept>

namespace Pelotrix::Nrbf {

// Raised by the writer for a JSON graph it has no stream form for.
class EncodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace Pelotrix::Nrbf
