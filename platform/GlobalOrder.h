#pragma once

// Fixes the order in which globals of different source files are constructed (lower first) and so
// destroyed (reverse). Globals without it come after all that have it.
#if defined(__GNUC__)
#define TARNWICK_GLOBAL_ORDER(n) __attribute__((init_priority(60000 + (n))))
#else
#define TARNWICK_GLOBAL_ORDER(n)
#endif
