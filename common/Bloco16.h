#pragma once
// Bytes of a text compared at once. Sixteen (TBloco16): bit k of each mask stands for
// byte k, so the lowest bit set is the first byte in memory; one instruction a
// comparison where the processor has them (SSE2, every x86-64), byte by byte elsewhere.
// Eight in a word (BytesIguais), where a field is read from a word of its bytes.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#include <cstring>
#endif

// The top bit of each of the eight bytes of `palavra` equal to `byte`, found exactly (no
// carry crosses a byte): eight bytes compared at once in a word.
constexpr std::uint64_t BytesIguais(std::uint64_t palavra, char byte) {
  constexpr std::uint64_t kBaixos = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = palavra ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
  return ~(((x & kBaixos) + kBaixos) | x | kBaixos);
}

class TBloco16 {
public:
  static constexpr int kTamanho = 16;

#if defined(__SSE2__)
  explicit TBloco16(const char* p) : MBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}
  // The bytes equal to `byte`.
  unsigned Iguais(char byte) const { return Mascara(_mm_cmpeq_epi8(MBytes, _mm_set1_epi8(byte))); }
  // The bytes of 0x80 or more.
  unsigned Altos() const { return Mascara(MBytes); }
  // The bytes that are not printable ASCII, below 0x20 or from 0x80 up: taken as
  // signed, the bytes below 0x20.
  unsigned NaoImprimiveis() const { return Mascara(_mm_cmplt_epi8(MBytes, _mm_set1_epi8(0x20))); }

private:
  static unsigned Mascara(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }
  __m128i MBytes;
#else
  explicit TBloco16(const char* p) { std::memcpy(MBytes, p, kTamanho); }
  unsigned Iguais(char byte) const {
    return Mascara([byte](unsigned char b) { return b == static_cast<unsigned char>(byte); });
  }
  unsigned Altos() const {
    return Mascara([](unsigned char b) { return b >= 0x80; });
  }
  unsigned NaoImprimiveis() const {
    return Mascara([](unsigned char b) { return b < 0x20 || b >= 0x80; });
  }

private:
  template <class F>
  unsigned Mascara(F teste) const {
    unsigned mascara = 0;
    for (int k = 0; k < kTamanho; ++k) mascara |= static_cast<unsigned>(teste(MBytes[k])) << k;
    return mascara;
  }
  unsigned char MBytes[kTamanho];
#endif
};
