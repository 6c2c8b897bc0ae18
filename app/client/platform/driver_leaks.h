#pragma once
// IgnoreDriverLeaks: while one lives, allocations are left out of LeakSanitizer's check (sanitized
// builds only). Mesa's GL driver keeps a few allocations for the life of the process — made when a
// context comes up and when it compiles shader variants at the first draws — and it is unloaded
// before the leak check runs, so they would be reported as leaks from an unknown module. They are
// not ours; the client wraps only calls into the driver with it (context creation, frame drawing),
// whose own allocations are all owned by members.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace client {

struct IgnoreDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
  IgnoreDriverLeaks() { __lsan_disable(); }
  ~IgnoreDriverLeaks() { __lsan_enable(); }
#else
  IgnoreDriverLeaks() {}  // user-provided, so a scoped instance is not an "unused variable"
  ~IgnoreDriverLeaks() {}
#endif
  IgnoreDriverLeaks(const IgnoreDriverLeaks&) = delete;
  IgnoreDriverLeaks& operator=(const IgnoreDriverLeaks&) = delete;
};

}  // namespace client
