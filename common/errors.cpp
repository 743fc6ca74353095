#include "common/errors.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/Windows1252.h"

void RaiseConversao(const std::string& mensagem) { throw EConversao(mensagem); }
void RaiseListaIndice(long long indice) {
  throw EListaIndice("List index out of bounds (" + std::to_string(indice) + ")");
}

namespace {

// The texts of the errors of files: those that the explanations know are fixed here, so
// that they find them whatever the machine's language.
std::string TextoDoErro(int erro) {
  // The fixed texts do not depend on the locale that strerror would follow. ENOTDIR reads as a
  // missing path, and EISDIR is grouped with the access errors.
  switch (erro) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "File access denied";
    case ENOSPC:
      return "No space left on device";
    case EDQUOT:
      return "Disk quota exceeded";
    case EFBIG:
      return "File too large";
    case EROFS:
      return "Read-only file system";
    case EIO:
      return "Input/output error";
    case ENAMETOOLONG:
      return "File name too long";
    default:
      return std::strerror(erro);
  }
}

}  // namespace

void RaiseArquivo(const std::string& caminho, int erro) { RaiseEm<EArquivo>(TextoDoErro(erro), caminho, 0); }
void RaiseNaoEhArquivoComum(const std::string& quem, const std::string& caminho, unsigned modo) {
  const char* tipo = "um arquivo especial";
  if (S_ISDIR(modo)) {
    tipo = "uma pasta";
  } else if (S_ISCHR(modo) || S_ISBLK(modo)) {
    tipo = "um dispositivo";
  } else if (S_ISFIFO(modo)) {
    tipo = "um FIFO";
  } else if (S_ISSOCK(modo)) {
    tipo = "um socket";
  }
  RaiseEm<EArquivo>(quem + " não é um arquivo comum: é " + tipo + ".", caminho, 0);
}
void RaiseRenderizacao(const std::string& mensagem) { throw ERenderizacao(mensagem); }
void RaiseColecao(const std::string& mensagem) { throw EColecao(mensagem); }
void RaiseRestValidacao(const std::string& mensagem) { throw ERestValidacao(mensagem); }
void RaiseUnificacao(const std::string& mensagem) { throw EUnificacao(mensagem); }

std::string ValorNaMensagem(std::string_view valor) {
  constexpr std::size_t kMaximoCaracteres = 200;
  std::string texto;
  // The reservation is capped at 200 characters of up to 4 bytes each; an escaped character also
  // takes 4 bytes ("\xNN").
  texto.reserve(std::min(valor.size(), kMaximoCaracteres * 4));
  std::size_t caracteres = 0;
  for (std::size_t pos = 0; pos < valor.size();) {
    // The check comes before the next character is read, so "…" is added only when a 201st
    // character exists; a value of exactly 200 characters is kept whole.
    if (caracteres == kMaximoCaracteres) {
      texto += "…";
      break;
    }
    const std::size_t inicio = pos;
    // A byte that starts no valid sequence comes back as itself. A stray byte 0x85 therefore
    // becomes code point 0x85, falls in the C1 range below and is shown as \x85.
    const char32_t c = ProximoCodePoint(valor, pos);
    ++caracteres;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      char escapado[8];
      std::snprintf(escapado, sizeof escapado, "\\x%02X", static_cast<unsigned>(c));
      texto += escapado;
    } else {
      // A kept character is copied as its own bytes from the value, not encoded again.
      texto.append(valor.substr(inicio, pos - inicio));
    }
  }
  return texto;
}
