// J3_CHECK: an invariant that stops the program with "file:line: message" on standard
// error, in every build type. J3_CHECK_RANGE and J3_CHECK_VALUE name the value that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace j3 {

[[noreturn]] inline void CheckFailed(const char* file, int line, const char* message) {
  std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
  std::abort();
}

[[noreturn]] inline void RangeCheckFailed(const char* file, int line, const char* what, long value, long low,
                                          long high) {
  std::fprintf(stderr, "%s:%d: %s %ld outside %ld..%ld\n", file, line, what, value, low, high);
  std::abort();
}

[[noreturn]] inline void ValueCheckFailed(const char* file, int line, const char* what, long value, const char* why) {
  std::fprintf(stderr, "%s:%d: %s %ld %s\n", file, line, what, value, why);
  std::abort();
}

}  // namespace j3

#define J3_CHECK(condition, message) \
  ((condition) ? static_cast<void>(0) : ::j3::CheckFailed(__FILE__, __LINE__, (message)))

// what reads as the start of the message: "BuildActiveRow: tense" gives
// "BuildActiveRow: tense 12 outside 0..11".
#define J3_CHECK_RANGE(value, low, high, what)                                                                \
  (((value) >= (low) && (value) <= (high))                                                                    \
       ? static_cast<void>(0)                                                                                 \
       : ::j3::RangeCheckFailed(__FILE__, __LINE__, (what), static_cast<long>(value), static_cast<long>(low), \
                                static_cast<long>(high)))

// J3_CHECK_VALUE(ok, "PassiveButtonMap: tense", tense, "has no passive button") gives
// "PassiveButtonMap: tense 3 has no passive button".
#define J3_CHECK_VALUE(condition, what, value, why) \
  ((condition) ? static_cast<void>(0)               \
               : ::j3::ValueCheckFailed(__FILE__, __LINE__, (what), static_cast<long>(value), (why)))
