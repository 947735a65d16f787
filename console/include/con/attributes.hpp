// Hints that only GCC and Clang read. CON_GNU(attribute) is
// [[gnu::attribute]] there and nothing elsewhere, so that no other compiler
// warns of an attribute it does not know.
#pragma once

#if defined(__GNUC__)
#define CON_GNU(attribute) [[gnu::attribute]]
#else
#define CON_GNU(attribute)
#endif

// The steps of a formatted call are forced inline where the compiler
// optimises, so that each call is compiled for its own format. Without
// optimisation (a Debug build) they stay functions of their own, which a
// debugger can step into and stop in.
#if defined(__GNUC__) && defined(__OPTIMIZE__)
#define CON_INLINE_WHEN_OPTIMISING [[gnu::always_inline]]
#else
#define CON_INLINE_WHEN_OPTIMISING
#endif
