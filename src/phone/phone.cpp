/*
 * Holds the one phone of the process in a function-local static, made on first use; setting
 * another destroys the one before.
 */
#include "phone/phone.h"

#include <stdexcept>

namespace phone {
namespace {

std::unique_ptr<Phone>& Slot() {
    static std::unique_ptr<Phone> phone;
    return phone;
}

}  // namespace

Phone& Current() {
    if (!Slot()) throw std::logic_error("no phone has been set");
    return *Slot();
}

bool Exists() {
    return Slot() != nullptr;
}

void SetCurrent(std::unique_ptr<Phone> phone) {
    Slot() = std::move(phone);
}

}  // namespace phone
