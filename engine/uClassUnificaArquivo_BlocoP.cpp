// Block P: the contribution on gross revenue. Each establishment's P010 group is carried
// as its file wrote it, the files in list order; the company's P200 of one period and
// revenue code holds the sums of every file's, after every P010 group, with the P210
// adjustments of each file under it.

#include "efd/efd_bloco_P.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Block P of one file: no row reads a line of an establishment; p010 holds the P010
// read last there. The company's P200 and P210 are kept for the merge.
void LeBlocoP(TLeituraCarregada& l) {
  TEFD_NoCarregado p010 = 0;
  const TTratadorLinha tabela[] = {
      {"P200", [&](const TListaCampos& c) { l.Guarda(c); }, TDestinoLinha::Unida},
      {"P210", [&](const TListaCampos& c) { l.Guarda(c); }},
  };
  l.Percorre(tabela, l.ComoEscritas('P', p010), {});
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoP(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;

  // The P200 that the last P200 line of the file being read created or was summed into:
  // the parent of the P210 lines that follow it in that file.
  using RP200 = TEFD_Registro_P200;
  RP200* p200 = nullptr;
  const std::string* arquivoP200 = nullptr;
  const TTratadorLinha tabela[] = {
      {"P200", [&](const TListaCampos& c) {
         RP200 chave;
         LeCampo(chave, c, 2, &RP200::MPerRef);
         LeCampo(chave, c, 7, &RP200::MCodRec);
         p200 = PrimeiroFilhoIgual(*MRegP001, chave, &RP200::MPerRef, &RP200::MCodRec);
         if (p200 != nullptr) {
           SomaCampos(*p200, c, {3, 4, 5, 6});
         } else {
           p200 = NovoFilho<RP200>(*MRegP001, c, 2, 7);
         }
         arquivoP200 = MArquivoAtual;
       }},
      {"P210", [&](const TListaCampos& c) {
         if (p200 == nullptr || arquivoP200 != MArquivoAtual) FaltaPai(c, "P200");
         VerificaMoldura(c);
         p200->Itens().Add(Novo<TEFD_RegistroComoEscrito>(c, rgEFDP210, c.Texto()));
       }},
  };
  // The P200 records are the opener's own children, which follow the carried P010
  // groups: the opener is told whole, once every file is read.
  CarregaBloco(MRegP001, false, [&](TLeituraCarregada& lida) {
    MArquivoAtual = lida.Caminho();
    PercorreLinhas(lida.Guardadas(), tabela);
  });
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoP() const { return LeBlocoP; }
