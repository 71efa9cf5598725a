#pragma once

// Makes the permission bits count for this process while it lives: root's file-access override
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) leaves the effective set and comes back at the end,
// so a test can meet a folder it cannot write as a user would, and still clean up after itself. For a
// process without those capabilities (an ordinary user) it changes nothing.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TNoOverride {
public:
    TNoOverride() {
        FOk = ::syscall(SYS_capget, &FHeader, FSaved) == 0;
        if (!FOk) return;
        __user_cap_data_struct reduced[2] = {FSaved[0], FSaved[1]};
        reduced[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH) | Bit(CAP_FOWNER));
        FOk = ::syscall(SYS_capset, &FHeader, reduced) == 0;
    }
    ~TNoOverride() {
        if (FOk) ::syscall(SYS_capset, &FHeader, FSaved);
    }
    TNoOverride(const TNoOverride&) = delete;
    TNoOverride& operator=(const TNoOverride&) = delete;

    // False when the capabilities could not be read or set: the test cannot trust the permission bits.
    bool Ok() const { return FOk; }

private:
    static __u32 Bit(int cap) { return __u32(1) << cap; }
    __user_cap_header_struct FHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct FSaved[2]{};
    bool FOk = false;
};
