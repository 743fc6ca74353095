#include "common/errors.h"

#include <cerrno>
#include <cstring>

void RaiseConversao(const std::string& mensagem) { throw EConversao(mensagem); }
void RaiseListaIndice(long long indice) {
  throw EListaIndice("List index out of bounds (" + std::to_string(indice) + ")");
}
void RaiseArquivo(const std::string& caminho, int erro) {
  std::string mensagem;
  switch (erro) {
    case ENOENT: mensagem = "File not found"; break;
    case ENOTDIR: mensagem = "Path not found"; break;
    case EACCES:
    case EPERM:
    case EISDIR: mensagem = "File access denied"; break;
    default: mensagem = std::strerror(erro);
  }
  RaiseEm<EArquivo>(mensagem, caminho, 0);
}
void RaiseRenderizacao(const std::string& mensagem) { throw ERenderizacao(mensagem); }
void RaiseColecao(const std::string& mensagem) { throw EColecao(mensagem); }
void RaiseRestValidacao(const std::string& mensagem) { throw ERestValidacao(mensagem); }
void RaiseUnificacao(const std::string& mensagem) { throw EUnificacao(mensagem); }
