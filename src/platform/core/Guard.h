#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Pelotrix {
class Component;
}

namespace Pelotrix::Detail {

// Logs "Exception in <Type>.<hook> on '<object>': <what>" as an error.
void LogCallbackException(const Component& component, const char* hook, std::exception_ptr error);
std::string DescribeException(std::exception_ptr error);

// Runs one lifecycle callback; whatever it throws is logged and the loop goes on.
template <typename F>
void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        LogCallbackException(component, hook, std::current_exception());
    }
}

}  // namespace Pelotrix::Detail
