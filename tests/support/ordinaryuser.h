#pragma once
// File rights of an ordinary user for the test that holds one: root's capabilities that pass
// over file permissions are taken out of the calling thread's effective set while it lives,
// and given back after. Without root, nothing changes: the user is an ordinary one already.

#include <cstdint>

namespace testsupport {

class OrdinaryUserRights {
public:
    OrdinaryUserRights();
    ~OrdinaryUserRights();
    OrdinaryUserRights(const OrdinaryUserRights&) = delete;
    OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

private:
    bool dropped_ = false;
    std::uint32_t effective_[2] = {0, 0};
};

} // namespace testsupport
