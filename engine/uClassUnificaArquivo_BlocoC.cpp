// Block C: documents of goods of every establishment, carried one for one; the records
// of an establishment that no row takes (C180, C190 ...) are carried as their files
// wrote them.

#include "common/Windows1252.h"
#include "efd/efd_bloco_C.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Cancelled, cancelled out of time, denied, numbering not used: only the document's
// identification is read.
bool SemValores(int codSit) { return codSit >= 2 && codSit <= 5; }

}  // namespace

// Each variable holds the node of its kind read last in the file, the parent of the
// lines that follow it.
void LeBlocoC(TLeituraCarregada& l, int versaoLeiaute) {
  using C100 = TEFD_Registro_C100;
  TEFD_NoCarregado c010 = l.EstabelecimentoDoTrecho();
  TEFD_NoCarregado c100 = 0;
  TEFD_NoCarregado c380 = 0;
  TEFD_NoCarregado c400 = 0;
  TEFD_NoCarregado c405 = 0;
  TEFD_NoCarregado c490 = 0;
  TEFD_NoCarregado c500 = 0;
  // The current C100 itself: its items read its COD_SIT when they render.
  std::unique_ptr<C100> documento;

  const TTratadorLinha tabela[] = {
      {"C010", [&](const TListaCampos& c) { c010 = l.CarregaFilho<TEFD_Registro_C010>(l.Abertura(), c, 2, 3); }},
      {"C100", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(c010, c, "C010");
         auto r = std::make_unique<C100>(TTipoArquivo::PisCofins);
         // A document with values whose line comes out as it went in, nearly every
         // one, is read whole the short way (TEFD_Registro_C100::LeLinhaConferida).
         const TLinhaReferencia referencia = c.Referencia();
         TAjustes ajustes;
         if (r->LeLinhaConferida(referencia, 29, &ajustes) && !SemValores(r->MCodSit)) {
           c100 = l.CarregaComoEsta(*r, referencia, pai, ajustes);
         } else {
           r = std::make_unique<C100>(TTipoArquivo::PisCofins);
           LeCampos(*r, c, 2, 3);
           LeCampos(*r, c, 5, 9);
           // The class writes COD_PART and DT_DOC to VL_COFINS_ST empty for these.
           if (!SemValores(r->MCodSit)) {
             LeCampo(*r, c, 4, &C100::MCodPart);
             LeCampos(*r, c, 10, 29, {.DatasGuardadas = {10, 11}});
           }
           c100 = l.Carrega(*r, c, pai);
         }
         documento = std::move(r);
       }},
      {"C110", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C110>(l.Pai(c100, c, "C100"), c, 2, 3);
       }},
      {"C111", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C111PisCofins>(l.Pai(c100, c, "C100"), c, 2, 3);
       }},
      {"C120", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C120>(l.Pai(c100, c, "C100"), c, 2, 6);
       }},
      {"C170", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(c100, c, "C100");
         TEFD_Registro_C170 r(TTipoArquivo::PisCofins, versaoLeiaute);
         r.SetRegistroPai(documento.get());
         l.CarregaLendo(r, c, 37, pai);
       }},
      // The class follows the length of field 02: one character is the ICMS/IPI form.
      {"C175", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(c100, c, "C100");
         if (QuantidadeCaracteres(c[2]) == 1) {
           TEFD_Registro_C175 r;
           LeCampos(r, c, 2, 5);
           l.Carrega(r, c, pai);
         } else {
           // The quantities (08, 09, 14 and 15), not read, are written empty: a line that
           // the short way reads as it stands has them empty.
           TEFD_Registro_C175PisCofins curto;
           if (l.CarregaConferida(curto, c, 18, pai)) return;
           TEFD_Registro_C175PisCofins r;
           const TLeitura tolerante{.Tolerante = true};
           LeCampos(r, c, 2, 7, tolerante);
           LeCampos(r, c, 10, 13, tolerante);
           LeCampos(r, c, 16, 18, tolerante);
           l.Carrega(r, c, pai);
         }
       }},
      {"C380", [&](const TListaCampos& c) {
         c380 = l.CarregaFilho<TEFD_Registro_C380>(l.Pai(c010, c, "C010"), c, 2, 8);
       }},
      {"C381", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C381>(l.Pai(c380, c, "C380"), c, 2, 10);
       }},
      {"C385", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C385>(l.Pai(c380, c, "C380"), c, 2, 10);
       }},
      {"C400", [&](const TListaCampos& c) {
         c400 = l.CarregaFilho<TEFD_Registro_C400>(l.Pai(c010, c, "C010"), c, 2, 5);
       }},
      {"C405", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(c400, c, "C400");
         TEFD_Registro_C405 r;
         LeCampos(r, c, 2, 7, {.DatasGuardadas = {2}});
         c405 = l.Carrega(r, c, pai);
       }},
      {"C481", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C481>(l.Pai(c405, c, "C405"), c, 2, 10);
       }},
      {"C485", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C485>(l.Pai(c405, c, "C405"), c, 2, 10);
       }},
      {"C490", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(c010, c, "C010");
         TEFD_Registro_C490PisCofins r;
         LeCampos(r, c, 2, 4, {.DatasGuardadas = {2, 3}});
         c490 = l.Carrega(r, c, pai);
       }},
      {"C491", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C491>(l.Pai(c490, c, "C490"), c, 2, 11);
       }},
      {"C495", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C495>(l.Pai(c490, c, "C490"), c, 2, 11);
       }},
      // Beside the C010 records, not under them. SUB (06) is always "0" and COD_INF
      // (12) is not read; CHV_DOCe (15) only when the line has it.
      {"C500", [&](const TListaCampos& c) {
         TEFD_Registro_C500 r(TTipoArquivo::PisCofins, versaoLeiaute);
         LeCampos(r, c, 2, 5);
         LeCampos(r, c, 7, 11);
         LeCampos(r, c, 13, 14);
         if (c.Count() > 15) LeCampos(r, c, 15, 15);
         r.MSub = "0";
         c500 = l.Carrega(r, c, l.Abertura());
       }},
      {"C501", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C501>(l.Pai(c500, c, "C500"), c, 2, 8);
       }},
      {"C505", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_C505>(l.Pai(c500, c, "C500"), c, 2, 8);
       }},
  };
  static constexpr TEFD_TipoRegistro kPais[] = {rgEFDC010, rgEFDC100, rgEFDC380, rgEFDC400,
                                                 rgEFDC405, rgEFDC490, rgEFDC500};
  // A long run of documents is read in stretches, each from a C100 line on.
  static constexpr TDocumentos kDocumentos{"|C100|", rgEFDC100, rgEFDC010};
  l.Percorre(tabela, l.ComoEscritas('C', c010), kPais, &kDocumentos);
}

void TClassUnificaArquivo::GeraBlocoC(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MRegC001 = NovaAbertura<TEFD_Registro_C001>();
  CarregaBloco(MRegC001);
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoC() const {
  return [versaoLeiaute = MVersaoLeiaute](TLeituraCarregada& l) { LeBlocoC(l, versaoLeiaute); };
}
