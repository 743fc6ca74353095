// Block I: the operations of banks, insurers and other financial companies, each
// establishment's (its I010 and what follows it) carried as its file wrote it.

#include "efd/efd_bloco_I.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Block I of one file: no row reads a line; i010 holds the I010 node read last there.
void LeBlocoI(TLeituraCarregada& l) {
  TEFD_NoCarregado i010 = 0;
  l.Percorre({}, l.ComoEscritas('I', i010));
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoI(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  if (!MTemBlocoI) return;
  MReg0000 = &VfRaiz;
  MRegI001 = NovaAbertura<TEFD_Registro_I001>(VfRaiz);
  CarregaBloco(*MRegI001, VfFiliais.size());
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoI() const { return LeBlocoI; }
