#pragma once

// The readers of a record's fields a word of eight bytes at a time, without a loop per byte: the
// forms nearly every value has are read so as the engine asks for them.

#include <QtEndian>
#include <QtGlobal>
#include <bit>
#include <cstddef>

namespace ardeva::store::words {

// The bytes of a field as words, the first byte in the lowest bits, to pass over the blanks that
// fill a field eight at a time. A blank is a space or a zero byte: the bytes with no bit set but
// 0x20's.
inline quint64 eightBytes(const char* at) {
  return qFromLittleEndian<quint64>(at);
}

// The n <= 8 bytes at p, zero bytes above them: two loads that may overlap, no loop. This and the
// other readers marked so are always inlined: for a field of a few bytes a call costs more than
// the work.
Q_ALWAYS_INLINE quint64 fewBytes(const char* p, size_t n) {
  if (n >= 4)
    return qFromLittleEndian<quint32>(p) | quint64(qFromLittleEndian<quint32>(p + n - 4)) << (8 * (n - 4));
  if (n == 0) return 0;
  auto byte = [&](size_t k) { return quint64(static_cast<unsigned char>(p[k])) << (8 * k); };
  return byte(0) | byte(n / 2) | byte(n - 1);
}
constexpr quint64 kEach = 0x0101010101010101ULL;  // a byte's value times kEach: that value in every byte
constexpr quint64 kNonBlankBits = 0xDF * kEach;

// Where the blanks that begin p[0, n) end.
Q_ALWAYS_INLINE size_t firstNonBlank(const char* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (quint64 bits = eightBytes(p + i) & kNonBlankBits) return i + size_t(std::countr_zero(bits) / 8);
  quint64 bits = fewBytes(p + i, n - i) & kNonBlankBits;
  return bits ? i + size_t(std::countr_zero(bits) / 8) : n;
}

// Where the blanks that end p[0, n) begin.
inline size_t endOfNonBlank(const char* p, size_t n) {
  size_t end = n;
  for (; end >= 8; end -= 8)
    if (quint64 bits = eightBytes(p + end - 8) & kNonBlankBits)
      return end - size_t(std::countl_zero(bits) / 8);
  quint64 bits = fewBytes(p, end) & kNonBlankBits;
  return bits ? 8 - size_t(std::countl_zero(bits) / 8) : 0;
}

// Whether p[0, n) is ASCII without zero bytes: the same text in every code page, which a C
// string can hold.
Q_ALWAYS_INLINE bool isAsciiWithoutZeros(const char* p, size_t n) {
  constexpr quint64 kHighBits = 0x80 * kEach;
  // A byte's top bit marks it beyond ASCII; a zero byte borrows one from (word - kEach) & ~word.
  auto flags = [](quint64 word) { return word | ((word - kEach) & ~word); };
  size_t i = 0;
  quint64 any = 0;
  for (; i + 8 <= n; i += 8) any |= flags(eightBytes(p + i));
  if (i < n) any |= flags(fewBytes(p + i, n - i) | (0x20 * kEach) << (8 * (n - i)));  // blanks above
  return (any & kHighBits) == 0;
}

// Per byte of a word, its top bit when the byte is no digit.
Q_ALWAYS_INLINE quint64 nonDigits(quint64 bytes) {
  quint64 otherHigh = (bytes & (0xF0 * kEach)) ^ (0x30 * kEach);                  // not 0x3_
  quint64 overNine = ((bytes & (0x0F * kEach)) + 0x06 * kEach) & (0x10 * kEach);  // 0x3A to 0x3F
  quint64 either = otherHigh | overNine;
  return (((either & (0x7F * kEach)) + 0x7F * kEach) | either) & (0x80 * kEach);
}

// The number that eight digit values write, the first in the lowest byte: three multiplications.
Q_ALWAYS_INLINE quint32 eightDigits(quint64 values) {
  constexpr quint64 kEveryFourth = 0x000000FF000000FFULL;
  values = values * 10 + (values >> 8);  // pairs of digits in the even bytes
  return quint32(((values & kEveryFourth) * (100 + (1000000ULL << 32)) +
                  ((values >> 16) & kEveryFourth) * (1 + (10000ULL << 32))) >>
                 32);
}

constexpr quint64 kDigitValues = 0x0F * kEach;

// A whole number in the form nearly every integer field holds: one to eight digits at the end of a
// field of at most 16 bytes, with only blanks and an optional minus before them ("     42",
// "  -7"). Read as words, without a loop; false for any other form.
Q_ALWAYS_INLINE bool wordInteger(const char* p, size_t n, qint64& value) {
  if (n == 0 || n > 16) return false;
  quint64 word = 0;  // the field's last eight bytes, the last one in the highest bits
  if (n >= 8) {
    if (fewBytes(p, n - 8) & kNonBlankBits) return false;
    word = eightBytes(p + n - 8);
  } else {
    word = fewBytes(p, n) << (8 * (8 - n));  // the bytes below the field read as zero bytes: blanks
  }
  quint64 others = nonDigits(word);
  if (others >> 56) return false;  // the field does not end in a digit
  const int digitsFrom = others ? (63 - std::countl_zero(others)) / 8 + 1 : 0;
  quint64 before = digitsFrom ? word & (~0ULL >> (64 - 8 * digitsFrom)) : 0;
  const int sign = digitsFrom - 1;
  bool negative = digitsFrom && char(before >> (8 * sign)) == '-';
  if (negative) before &= ~(0xFFULL << (8 * sign));
  if (before & kNonBlankBits) return false;
  qint64 magnitude = eightDigits(word & kDigitValues & (~0ULL << (8 * digitsFrom)));
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace ardeva::store::words
