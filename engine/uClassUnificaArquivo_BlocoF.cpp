// Block F: other operations of every establishment, carried one for one; the records of
// an establishment that no row takes (F120, F600 ...) are carried as their files wrote
// them.

#include "efd/efd_bloco_F.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Block F of one file; f010 holds the F010 node read last there, the parent of its lines.
void LeBlocoF(TLeituraCarregada& l) {
  TEFD_NoCarregado f010 = 0;
  const TTratadorLinha tabela[] = {
      {"F010", [&](const TListaCampos& c) { f010 = l.CarregaFilho<TEFD_Registro_F010>(l.Abertura(), c, 2, 2); }},
      {"F100", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_F100>(l.Pai(f010, c, "F010"), c, 2, 19);
       }},
      {"F550", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_F550>(l.Pai(f010, c, "F010"), c, 2, 16);
       }},
  };
  static constexpr TEFD_TipoRegistro kPais[] = {rgEFDF010};
  l.Percorre(tabela, l.ComoEscritas('F', f010), kPais);
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoF(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MRegF001 = NovaAbertura<TEFD_Registro_F001>();
  CarregaBloco(MRegF001);
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoF() const { return LeBlocoF; }
