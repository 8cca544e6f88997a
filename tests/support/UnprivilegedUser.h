#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support {

// As root, permission bits stop no write: where they are to, the effective user is "nobody" then, for
// the guard's lifetime.
class UnprivilegedUser {
public:
    explicit UnprivilegedUser(bool needed) : switched_(needed && ::geteuid() == 0 && ::seteuid(65534) == 0) {}
    ~UnprivilegedUser() {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
    bool HeldBackByPermissions() const { return ::geteuid() != 0; }

private:
    bool switched_;
};

} // namespace test_support
