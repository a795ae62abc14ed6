#pragma once

#include <stdexcept>

namespace Pelotrix::Nrbf {

// Raised for any input the reader rejects (bad Base64 included); the message says what and where.
class DecodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace Pelotrix::Nrbf
