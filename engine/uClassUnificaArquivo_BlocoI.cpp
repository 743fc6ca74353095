// Block I: the operations of banks, insurers and other financial companies, each
// establishment's (its I010 and what follows it) carried as its file wrote it.

#include "efd/efd_bloco_I.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Block I of one file: no row reads a line; i010 holds the I010 read last there.
void LeBlocoI(TLeituraCarregada& l) {
  TEFD_NoCarregado i010 = 0;
  l.Percorre({}, l.ComoEscritas('I', i010), {});
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoI(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  CarregaBloco(MRegI001);
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoI() const { return LeBlocoI; }
