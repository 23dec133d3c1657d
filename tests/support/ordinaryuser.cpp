/*
 * Takes the capabilities that bypass file permissions out of the effective set for the life of an
 * object, so that permission checks also bind a test run as root.
 */
#include "ordinaryuser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

struct Capabilities {
    // Version 3 splits each set over two 32-bit words, hence data[2]; pid 0 means the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
};

bool get(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool set(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

constexpr std::uint32_t bit(int capability) {
    return 1u << capability;
}

} // namespace

OrdinaryUserRights::OrdinaryUserRights() {
    Capabilities caps;
    if (!get(caps))
        throw std::runtime_error("capget failed");
    effective_[0] = caps.data[0].effective;
    effective_[1] = caps.data[1].effective;
    // Only the effective set is cleared. The permitted set keeps the bits, which lets the
    // destructor raise them again.
    caps.data[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER));
    // An ordinary user has none of these bits, so nothing is set and the destructor has nothing to
    // restore.
    if (caps.data[0].effective == effective_[0])
        return;
    if (!set(caps))
        throw std::runtime_error("capset failed");
    dropped_ = true;
}

OrdinaryUserRights::~OrdinaryUserRights() {
    if (!dropped_)
        return;
    Capabilities caps;
    if (get(caps)) {
        caps.data[0].effective = effective_[0];
        caps.data[1].effective = effective_[1];
        set(caps);
    }
}

} // namespace testsupport
