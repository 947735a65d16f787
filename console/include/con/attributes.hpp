// Hints that only GCC and Clang read. CON_GNU(always_inline) is
// [[gnu::always_inline]] there and nothing elsewhere, so that no other
// compiler warns of an attribute it does not know.
#pragma once

#if defined(__GNUC__)
#define CON_GNU(attribute) [[gnu::attribute]]
#else
#define CON_GNU(attribute)
#endif
