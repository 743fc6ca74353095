/*
 * Converts between Windows-1252 bytes and UTF-8, and checks texts for ASCII, printable or valid
 * UTF-8 content. Runs of ASCII are found sixteen bytes at a time through TBloco16 and copied
 * whole; only the other bytes take the per-character path. Decoding maps 0x80 to 0x9F through
 * kFaixa80 and every other high byte to the same code point, and ByteDe reverses that for
 * encoding. CodificaAteSemByte is the loop both encoders drive. ProximoCodePoint reads leniently,
 * taking any malformed byte as one character, while PrimeiroByteNaoUtf8 checks strictly.
 */
#include "common/Windows1252.h"

#include <algorithm>
#include <array>
#include <bit>

#include "common/Bloco16.h"

namespace {

// Code points of the bytes 0x80 to 0x9F; the others are their own code point.
constexpr std::array<char32_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int ByteDe(char32_t codePoint) {
  // The five code points 0x81, 0x8D, 0x8F, 0x90 and 0x9D sit in the table at their own place, so
  // they map back to themselves. Other code points from 0x80 to 0x9F, and any code point above
  // 0xFF that the table lacks, give -1: U+20AC gives 0x80, U+0080 gives -1.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  const auto it = std::find(kFaixa80.begin(), kFaixa80.end(), codePoint);
  return it == kFaixa80.end() ? -1 : 0x80 + static_cast<int>(it - kFaixa80.begin());
}

bool Continuacao(unsigned char c) { return (c & 0xC0) == 0x80; }

// The end of the run of ASCII bytes that starts at `inicio`.
std::size_t FimAscii(std::string_view texto, std::size_t inicio) {
  std::size_t i = inicio;
  for (; i + TBloco16::kTamanho <= texto.size(); i += TBloco16::kTamanho) {
    // The code takes the lowest set bit of Altos as the offset of the block's first byte of 0x80
    // or above.
    if (const unsigned altos = TBloco16(texto.data() + i).Altos(); altos != 0) {
      return i + static_cast<std::size_t>(std::countr_zero(altos));
    }
  }
  while (i < texto.size() && static_cast<unsigned char>(texto[i]) < 0x80) ++i;
  return i;
}

// Appends the Windows-1252 bytes of the UTF-8 text from `i` up to its first character
// that has no byte there; answers where that character starts (the text's size when
// every one has a byte).
std::size_t CodificaAteSemByte(std::string_view utf8, std::size_t i, std::string& destino) {
  while (i < utf8.size()) {
    const std::size_t fim = FimAscii(utf8, i);
    destino.append(utf8.data() + i, fim - i);
    if (fim == utf8.size()) return fim;
    i = fim;
    std::size_t seguinte = i;
    // seguinte moves past the character, while i stays at its start, so a character without a byte
    // can be reported where it begins.
    const int b = ByteDe(ProximoCodePoint(utf8, seguinte));
    // Malformed input reaches here as single bytes: a lone 0xE9 comes back as code point 0xE9 and
    // is written unchanged, while a lone 0x85 has no byte and stops the loop.
    if (b < 0) return i;
    destino += static_cast<char>(b);
    i = seguinte;
  }
  return i;
}

}  // namespace

void AcrescentaUtf8(char32_t c, std::string& destino) {
  if (c < 0x80) {
    destino += static_cast<char>(c);
  } else if (c < 0x800) {
    destino += static_cast<char>(0xC0 | (c >> 6));
    destino += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC gives 0xE2, then 0x80 | 0x02 = 0x82, then 0x80 | 0x2C = 0xAC.
    destino += static_cast<char>(0xE0 | (c >> 12));
    destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    destino += static_cast<char>(0xF0 | (c >> 18));
    destino += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    destino += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void DecodificaWindows1252(std::string_view bytes, std::string& destino) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // ASCII runs are copied whole.
    const std::size_t fim = FimAscii(bytes, i);
    destino.append(bytes.data() + i, fim - i);
    if (fim == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[fim]);
    // FimAscii stopped at a byte of 0x80 or above, so b - 0x80 is a valid index below 0xA0: 0x80
    // becomes U+20AC, and 0xE9 becomes U+00E9, written C3 A9.
    AcrescentaUtf8(b < 0xA0 ? kFaixa80[b - 0x80] : char32_t{b}, destino);
    i = fim + 1;
  }
}

std::string DecodificaWindows1252(std::string_view bytes) {
  std::string texto;
  // Each input byte yields at least one output byte, so the input size is a lower bound.
  texto.reserve(bytes.size());
  DecodificaWindows1252(bytes, texto);
  return texto;
}

bool SoAscii(std::string_view texto) { return FimAscii(texto, 0) == texto.size(); }

bool SoImprimiveis(std::string_view texto) {
  std::size_t i = 0;
  for (; i + TBloco16::kTamanho <= texto.size(); i += TBloco16::kTamanho) {
    if (TBloco16(texto.data() + i).NaoImprimiveis() != 0) return false;
  }
  for (; i < texto.size(); ++i) {
    // The wrap in the unsigned byte accepts codes 32 to 127 only: a code below 32 becomes 224 or
    // more, and a code of 128 or more becomes 96 or more.
    if (static_cast<unsigned char>(texto[i] - 32) >= 96) return false;
  }
  return true;
}

bool SemControle(std::string_view texto) {
  std::size_t i = 0;
  for (; i + TBloco16::kTamanho <= texto.size(); i += TBloco16::kTamanho) {
    const TBloco16 bloco(texto.data() + i);
    if ((bloco.NaoImprimiveis() & ~bloco.Altos()) != 0) return false;
  }
  for (; i < texto.size(); ++i) {
    // Codes of 0x80 and above pass here; in the tail, only codes below 32 fail.
    if (static_cast<unsigned char>(texto[i]) < 32) return false;
  }
  return true;
}

char32_t ProximoCodePoint(std::string_view texto, std::size_t& pos) {
  // pos must be below the text's size. A lead byte of 0xF8 or more, a lone continuation byte, a
  // sequence cut off by the end, or a bad continuation each come back as the lead byte alone, with
  // pos moved by one.
  const auto b0 = static_cast<unsigned char>(texto[pos]);
  int extra = 0;
  char32_t c = b0;
  if (b0 >= 0xF0 && b0 < 0xF8) {
    extra = 3;
    c = b0 & 0x07;
  } else if (b0 >= 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if (b0 >= 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  }
  if (b0 >= 0xF8 || (b0 >= 0x80 && b0 < 0xC0) || pos + extra >= texto.size()) {
    ++pos;
    return b0;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(texto[pos + k]);
    if (!Continuacao(b)) {
      ++pos;
      return b0;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return c;
}

void CodificaWindows1252(std::string_view utf8, std::string& destino) {
  // A character without a byte is written "?".
  for (std::size_t i = 0; (i = CodificaAteSemByte(utf8, i, destino)) < utf8.size();) {
    ProximoCodePoint(utf8, i);
    destino += '?';
  }
}

std::string CodificaWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  CodificaWindows1252(utf8, bytes);
  return bytes;
}

std::size_t PrimeiroByteNaoUtf8(std::string_view bytes) {
  for (std::size_t i = FimAscii(bytes, 0); i < bytes.size(); i = FimAscii(bytes, i)) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t menor = 0;
    // Only lead bytes C2 to F4 can start a valid sequence; C0, C1 and F5 and up are rejected
    // outright.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1, c = b0 & 0x1F, menor = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2, c = b0 & 0x0F, menor = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3, c = b0 & 0x07, menor = 0x10000;
    } else {
      return i;
    }
    // The sequence needs extra bytes after i, so a lead byte too near the end fails: "caf\xE9"
    // answers 3.
    if (i + extra >= bytes.size()) return i;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if (!Continuacao(b)) return i;
      c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, such as E0 80 80 decoding to 0, which is below 0x800, as well as
    // surrogates and code points above U+10FFFF.
    if (c < menor || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return i;
    i += extra + 1;
  }
  return std::string_view::npos;
}

// Returns the first code point without a byte, with destino holding the bytes before it, or 0 when
// every character was written. Code point 0 always has a byte, so 0 is unambiguous.
char32_t CodificaWindows1252SemPerda(std::string_view utf8, std::string& destino) {
  std::size_t i = CodificaAteSemByte(utf8, 0, destino);
  return i < utf8.size() ? ProximoCodePoint(utf8, i) : 0;
}

std::size_t QuantidadeCaracteres(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    // For well-formed UTF-8 this is the character count; a lone continuation byte adds nothing
    // here.
    if (!Continuacao(static_cast<unsigned char>(c))) ++n;
  }
  return n;
}

std::string_view CopiaCaracteres(std::string_view utf8, std::size_t inicio, std::size_t quantidade) {
  // Positions start at 1, and 0 is read as 1: ("ação", 2, 2) gives "çã". A start past the end
  // gives an empty view into utf8.
  if (inicio < 1) inicio = 1;
  std::size_t pos = 0;
  for (std::size_t k = 1; k < inicio && pos < utf8.size(); ++k) ProximoCodePoint(utf8, pos);
  std::size_t fim = pos;
  for (std::size_t k = 0; k < quantidade && fim < utf8.size(); ++k) ProximoCodePoint(utf8, fim);
  return utf8.substr(pos, fim - pos);
}
