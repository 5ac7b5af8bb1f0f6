// The per-step work after the stages is scalar, but compiled for AVX it is
// encoded with three operands and needs no register copies: the functions
// marked here are compiled twice, and the loader picks the AVX form where the
// processor has it. The same operations either way, never fused, so the
// results are the same bits.
#pragma once

// GCC's form: the attribute on the definition alone, callers calling the one
// symbol that the loader resolves. Other compilers get the plain form.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MOTUS_WIDE_REGISTERS __attribute__((target_clones("avx", "default")))
#else
#define MOTUS_WIDE_REGISTERS
#endif
