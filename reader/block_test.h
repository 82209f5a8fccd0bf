/*
** block_test.h -- tests on sixteen bytes of text at once.
**
** Not part of the reader's interface: the searches' inner step.  A search
** for a tag or a marker looks at every byte of a long page, and the bytes
** that could start a match are few; these tests tell, for a block of
** sixteen bytes, which of them could, so that only those are compared.
** Each answer, made a mask, has bit i for the byte at p + i.  A set bit
** means "compare here", never "found": the caller decides.
**
** On x86-64 (where SSE2 is always present) a block costs a few vector
** instructions; elsewhere, or with READER_PORTABLE_BLOCKS defined, the
** same masks come from a plain loop over the sixteen bytes.
*/
#ifndef TICKWELL_BLOCK_TEST_H
#define TICKWELL_BLOCK_TEST_H

#include "reader_text.h"

#include <stddef.h>
#include <stdint.h>

#if !defined(READER_PORTABLE_BLOCKS) && (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define READER_SSE2_BLOCKS 1
#include <emmintrin.h>
#endif

/* Bytes in one block: one SSE2 register; the masks fit an unsigned. */
#define BLOCK_BYTES 16
/* A pattern is screened by its first two characters: few places in a
** page's markup hold "<t", "<i" or ".." (a third column cost more in
** tests than the places it ruled out). */
#define PREFIX_COLUMNS 2

/* A pattern's first PREFIX_COLUMNS characters, each compared exactly or
** ignoring ASCII letter case: a byte x passes column k when (x | fold[k])
** equals match[k] (a letter and its other case differ only in bit 0x20). */
struct PrefixTest {
    unsigned char fold[PREFIX_COLUMNS];
    unsigned char match[PREFIX_COLUMNS];
#ifdef READER_SSE2_BLOCKS
    __m128i       vfold[PREFIX_COLUMNS];
    __m128i       vmatch[PREFIX_COLUMNS];
#endif
};

/* One byte, compared exactly. */
struct ByteTest {
    unsigned char byte;
#ifdef READER_SSE2_BLOCKS
    __m128i       vbyte;
#endif
};

/* The test for the first PREFIX_COLUMNS characters of pattern. */
static inline void SetUpPrefixTest(PrefixTest* t, const char* pattern, bool ignoreCase)
{
    unsigned char c, fold;
    int k;

    for (k = 0; k < PREFIX_COLUMNS; k++) {
        c = (unsigned char)pattern[k];
        fold = (ignoreCase && AsciiUpper((char)c) != AsciiLower((char)c)) ? 0x20 : 0;
        t->fold[k] = fold;
        t->match[k] = (unsigned char)(c | fold);
#ifdef READER_SSE2_BLOCKS
        t->vfold[k] = _mm_set1_epi8((char)fold);
        t->vmatch[k] = _mm_set1_epi8((char)(c | fold));
#endif
    }
}

static inline void SetUpByteTest(ByteTest* t, char c)
{
    t->byte = (unsigned char)c;
#ifdef READER_SSE2_BLOCKS
    t->vbyte = _mm_set1_epi8(c);
#endif
}

/* What a test says of one block: in SSE2, a byte 0xff for each byte that
** passes and 0 for the others; in the plain loop, bit i for the byte at
** p + i.  Combined with BitsAnd and BitsOr, turned into a mask (bit i for
** the byte at p + i) by BitsMask. */
#ifdef READER_SSE2_BLOCKS
typedef __m128i BlockBits;

static inline BlockBits BitsAnd(BlockBits a, BlockBits b) { return _mm_and_si128(a, b); }
static inline BlockBits BitsOr(BlockBits a, BlockBits b) { return _mm_or_si128(a, b); }
static inline unsigned BitsMask(BlockBits a) { return (unsigned)_mm_movemask_epi8(a); }

/* The bytes from p that pass column k. */
static inline BlockBits ColumnBits(const PrefixTest* t, int k, const char* p, bool ignoreCase)
{
    __m128i block = _mm_loadu_si128((const __m128i*)p);

    if (ignoreCase)
        block = _mm_or_si128(block, t->vfold[k]);
    return _mm_cmpeq_epi8(block, t->vmatch[k]);
}
#else
typedef unsigned BlockBits;

static inline BlockBits BitsAnd(BlockBits a, BlockBits b) { return a & b; }
static inline BlockBits BitsOr(BlockBits a, BlockBits b) { return a | b; }
static inline unsigned BitsMask(BlockBits a) { return a; }

static inline BlockBits ColumnBits(const PrefixTest* t, int k, const char* p, bool ignoreCase)
{
    unsigned mask = 0;
    int i;

    (void)ignoreCase;           /* fold is 0 for every exact column */
    for (i = 0; i < BLOCK_BYTES; i++)
        if (((unsigned char)p[i] | t->fold[k]) == t->match[k])
            mask |= 1u << i;
    return mask;
}
#endif

/* Reads p[0] to p[BLOCK_BYTES + PREFIX_COLUMNS - 2].  The places from
** which the bytes pass every column of the test.  ignoreCase says whether
** any column folds (a constant at each call, so that exact tests skip
** it). */
static inline BlockBits PrefixBits(const PrefixTest* t, const char* p, bool ignoreCase)
{
    BlockBits bits = ColumnBits(t, 0, p, ignoreCase);
    int k;

    for (k = 1; k < PREFIX_COLUMNS; k++)
        bits = BitsAnd(bits, ColumnBits(t, k, p + k, ignoreCase));
    return bits;
}

/* Reads p[0] to p[BLOCK_BYTES - 1].  The places holding the test's byte. */
static inline BlockBits ByteBits(const ByteTest* t, const char* p)
{
#ifdef READER_SSE2_BLOCKS
    return _mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)p), t->vbyte);
#else
    unsigned mask = 0;
    int i;

    for (i = 0; i < BLOCK_BYTES; i++)
        if ((unsigned char)p[i] == t->byte)
            mask |= 1u << i;
    return mask;
#endif
}

/* Blocks screened per step of a search: most steps of a page hold no
** candidate, and one test says so for all four. */
#define STEP_BLOCKS 4
#define STEP_BYTES (STEP_BLOCKS * BLOCK_BYTES)

/* The candidates of a step, from what the test said of each of its
** blocks: bit BLOCK_BYTES * b + i for byte i of block b; 0 for none. */
static inline uint64_t StepMask(const BlockBits bits[STEP_BLOCKS])
{
    uint64_t mask = 0;
    int b;

    if (BitsMask(BitsOr(BitsOr(bits[0], bits[1]), BitsOr(bits[2], bits[3]))) == 0)
        return 0;
    for (b = 0; b < STEP_BLOCKS; b++)
        mask |= (uint64_t)BitsMask(bits[b]) << (b * BLOCK_BYTES);
    return mask;
}

/* The index of the lowest set bit of a mask that is not 0. */
static inline int LowestBit(uint64_t mask)
{
#if defined(__GNUC__)
    return __builtin_ctzll(mask);
#else
    int i = 0;

    while ((mask & 1u) == 0) {
        mask >>= 1;
        i++;
    }
    return i;
#endif
}

#endif
