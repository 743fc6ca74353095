#include "common/errors.h"

void RaiseConversao(const std::string& mensagem) { throw EConversao(mensagem); }
void RaiseListaIndice(long long indice) {
  throw EListaIndice("List index out of bounds (" + std::to_string(indice) + ")");
}
void RaiseArquivo(const std::string& mensagem) { throw EArquivo(mensagem); }
void RaiseRenderizacao(const std::string& mensagem) { throw ERenderizacao(mensagem); }
void RaiseColecao(const std::string& mensagem) { throw EColecao(mensagem); }
void RaiseRestValidacao(const std::string& mensagem) { throw ERestValidacao(mensagem); }
void RaiseUnificacao(const std::string& mensagem) { throw EUnificacao(mensagem); }
