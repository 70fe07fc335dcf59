// The one check of the windowing services for what must never happen: it names the
// file and line and stops. Expected failures (a missing resource) return empty values.
#pragma once

#include <cstdio>
#include <cstdlib>

#define J3_INVARIANT(condition)                                                      \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)
