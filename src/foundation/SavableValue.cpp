/*
 * Each overload picks the EncodeStored instantiation by its parameter type, which decides the
 * stored class name.
 */
#include "foundation/SavableValue.h"

namespace Pelotrix::Utils {

std::string EncodeBoxed(bool value) {
    return EncodeStored(value);
}
std::string EncodeBoxed(int32_t value) {
    return EncodeStored(value);
}
std::string EncodeBoxed(float value) {
    return EncodeStored(value);
}

}  // namespace Pelotrix::Utils
