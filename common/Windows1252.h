#pragma once
// Files are Windows-1252; inside the program every text is UTF-8. Each of the 256
// byte values decodes to one code point (the five that Windows-1252 leaves undefined
// to U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows does), so every byte
// round-trips. Lengths and positions of field texts count characters, not bytes.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 text of the given Windows-1252 bytes to destino.
void DecodificaWindows1252(std::string_view bytes, std::string& destino);
std::string DecodificaWindows1252(std::string_view bytes);

// Whether every byte is below 0x80, so that the text reads the same in both encodings.
bool SoAscii(std::string_view texto);
// Whether the text holds printable ASCII alone (codes 32 to 127): no control character.
bool SoImprimiveis(std::string_view texto);
// Whether the text holds no control character (bytes 0 to 31), whatever else it holds.
bool SemControle(std::string_view texto);

// The Windows-1252 bytes of a UTF-8 text; a character that Windows-1252 cannot hold
// becomes "?", as Windows writes it.
void CodificaWindows1252(std::string_view utf8, std::string& destino);
std::string CodificaWindows1252(std::string_view utf8);

// Where the first byte that is not part of a well-formed UTF-8 sequence is (an
// overlong form, a surrogate, a code point past U+10FFFF or a cut sequence are not
// well-formed); npos when there is none.
std::size_t PrimeiroByteNaoUtf8(std::string_view bytes);
// Appends the Windows-1252 bytes of a well-formed UTF-8 text, up to its first character
// that Windows-1252 cannot hold, which it answers (0 when every one fits).
char32_t CodificaWindows1252SemPerda(std::string_view utf8, std::string& destino);

// Reads the code point that starts at texto[pos] and advances pos past it. A byte
// that does not start a valid sequence is answered as itself.
char32_t ProximoCodePoint(std::string_view texto, std::size_t& pos);

void AcrescentaUtf8(char32_t codePoint, std::string& destino);

// The number of characters of a UTF-8 text.
std::size_t QuantidadeCaracteres(std::string_view utf8);

// The characters from the 1-based position inicio, at most quantidade of them, as
// Copy does: positions past the end give a shorter or empty text.
std::string_view CopiaCaracteres(std::string_view utf8, std::size_t inicio, std::size_t quantidade);
