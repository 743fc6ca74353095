// Block M: one PIS/COFINS apportionment for the whole company. The lines of every
// file are merged: a record whose key is already present adds its amounts to that
// record, any other record is appended. Every file's block is held and read three
// times, so that every credit (M100, M105) is merged before the contributions (M200,
// M205, M600, M605), and those before the rest of the block.

#include "engine/uClassUnificaArquivo.h"

namespace {

// ALIQ_PIS_QUANT and ALIQ_COFINS_QUANT of the credits, QUANT_BC_x_TOT of their bases
// and ALIQ_x_QUANT of the detail by contribution code (by layout version) are
// written empty in the consolidated block.
constexpr int kAliqQuantCredito[] = {7};
constexpr int kQuantTotBase[] = {8};
constexpr int kAliqQuantDetalhe[] = {10};
constexpr int kAliqQuantDetalheAntigo[] = {7};

// The parent line read last, in whichever file: the record it created or was summed
// into, whether it was summed, and the file it was read from.
template <class T>
struct TPaiLido {
  T* Registro = nullptr;
  bool Somado = false;
  const std::string* Arquivo = nullptr;
};

}  // namespace

void TClassUnificaArquivo::GeraBlocoM(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MRegM001 = MRegistros->Novo<TEFD_Registro_M001>();
  VfRaiz.Itens().Add(MRegM001);

  // Carried from one file to the next.
  TPaiLido<TEFD_Registro_M100> m100;
  TPaiLido<TEFD_Registro_M400> m400;
  TPaiLido<TEFD_Registro_M500> m500;
  TPaiLido<TEFD_Registro_M800> m800;
  MRegM500 = nullptr;
  const bool comAjustesDaBase = MVersaoLeiaute > 4;

  // A base or a detail hangs under the parent line read last, which must be of its
  // own file: under another file's it would be another establishment's.
  const auto paiDoArquivo = [&]<class T>(const TPaiLido<T>& lido, const TListaCampos& c,
                                         std::string_view codigoPai) -> T& {
    if (lido.Registro == nullptr || lido.Arquivo != MArquivoAtual) FaltaPai(c, codigoPai);
    return *lido.Registro;
  };

  // M100 and M500: a credit, keyed by COD_CRED and IND_CRED_ORI (as a number). An
  // equal one present takes the amounts summed, the line's rate, and IND_DESC_CRED "1"
  // once any line has it.
  const auto credito = [&]<class T>(TPaiLido<T>& lido, T*& criado, const TListaCampos& c) {
    T chave;
    LeCampo(chave, c, 2, &T::MCodCred);
    LeCampo(chave, c, 3, &T::MIndCredOri);
    if (T* presente = PrimeiroFilhoIgual(*MRegM001, chave, &T::MCodCred, &T::MIndCredOri)) {
      SomaCampos(*presente, c, {4, 6, 8, 9, 10, 11, 12, 14, 15});
      LeCampos(*presente, c, 5, 5);
      if (c[13] == "1") presente->MIndDescCred = "1";
      lido = {presente, true, MArquivoAtual};
      return;
    }
    criado = NovoFilho<T>(*MRegM001, c, 2, 15);
    criado->CamposIgnorados(kAliqQuantCredito);
    lido = {criado, false, MArquivoAtual};
  };

  // M105 and M505: the first base of the credit with the line's NAT_BC_CRED and CST
  // takes the amounts summed and the line's quantity and description.
  const auto somaBase = [&]<class T>(TEFD_RegistroBase& pai, const TListaCampos& c, std::string T::*cst) {
    T chave;
    LeCampo(chave, c, 2, &T::MNatBcCred);
    LeCampo(chave, c, 3, cst);
    T* igual = PrimeiroFilhoIgual(pai, chave, &T::MNatBcCred, cst);
    if (igual == nullptr) return false;
    SomaCampos(*igual, c, {4, 5, 6, 7});
    LeCampos(*igual, c, 9, 10);
    return true;
  };
  const auto novaBase = [&]<class T>(T*& criado, TEFD_RegistroBase& pai, const TListaCampos& c) {
    criado = NovoFilho<T>(pai, c, 2, 10);
    criado->CamposIgnorados(kQuantTotBase);
  };

  // M200 and M600: one for the company, the sum of every file's.
  const auto contribuicao = [&]<class T>(T*& unica, const TListaCampos& c) {
    if (unica != nullptr) {
      SomaCampos(*unica, c, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
      return;
    }
    unica = NovoFilho<T>(*MRegM001, c, 2, 13);
  };

  // M205 and M605: keyed by NUM_CAMPO and COD_REC.
  const auto aPagar = [&]<class T>(TEFD_RegistroBase& pai, T*& criado, const TListaCampos& c,
                                   std::string T::*codRec) {
    T chave;
    LeCampo(chave, c, 2, &T::MNumCampo);
    LeCampo(chave, c, 3, codRec);
    if (T* igual = PrimeiroFilhoIgual(pai, chave, &T::MNumCampo, codRec)) {
      SomaCampos(*igual, c, {4});
      return;
    }
    criado = NovoFilho<T>(pai, c, 2, 4);
  };

  // M210 and M610: keyed by COD_CONT and the rate, compared exactly as numbers. The
  // line has the layout of the headquarters' version: from version 5 the three
  // adjustments of the base stand before the rate.
  const auto detalhe = [&]<class T>(TEFD_RegistroBase& pai, T*& criado, const TListaCampos& c,
                                    double T::*aliquota) {
    T chave(MVersaoLeiaute);
    LeCampo(chave, c, 2, &T::MCodCont);
    LeCampo(chave, c, comAjustesDaBase ? 8 : 5, aliquota);
    if (T* igual = PrimeiroFilhoIgual(pai, chave, &T::MCodCont, aliquota)) {
      if (comAjustesDaBase) {
        SomaCampos(*igual, c, {3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16});
      } else {
        SomaCampos(*igual, c, {3, 4, 6, 8, 9, 10, 11, 12, 13});
      }
      return;
    }
    criado = NovoFilho<T>(pai, c, 2, comAjustesDaBase ? 16 : 13, MVersaoLeiaute);
    criado->CamposIgnorados(comAjustesDaBase ? std::span<const int>(kAliqQuantDetalhe) : kAliqQuantDetalheAntigo);
  };

  // M400 and M800: keyed by the CST; an equal one present takes VL_TOT_REC summed.
  const auto naoTributada = [&]<class T>(TPaiLido<T>& lido, T*& criado, const TListaCampos& c,
                                         std::string T::*cst) {
    T chave;
    LeCampo(chave, c, 2, cst);
    if (T* presente = PrimeiroFilhoIgual(*MRegM001, chave, cst)) {
      SomaCampos(*presente, c, {3});
      lido = {presente, true, MArquivoAtual};
      return;
    }
    criado = NovoFilho<T>(*MRegM001, c, 2, 5);
    lido = {criado, false, MArquivoAtual};
  };

  // M410 and M810: under a summed M400/M800 the first with the line's NAT_REC takes
  // VL_REC summed; otherwise, or when there is none, the line is appended.
  const auto detalheNaoTributada = [&]<class T, class P>(const TPaiLido<P>& lido, P* auxiliar, T*& criado,
                                                         const TListaCampos& c, std::string_view codigoPai) {
    P& pai = paiDoArquivo(lido, c, codigoPai);
    if (lido.Somado) {
      T chave;
      LeCampo(chave, c, 2, &T::MNatRec);
      if (T* igual = PrimeiroFilhoIgual(pai, chave, &T::MNatRec)) {
        SomaCampos(*igual, c, {3});
        return;
      }
    }
    criado = NovoFilho<T>(pai, c, 2, 5);
    auxiliar->Itens().Add(criado);
  };

  // Pass 1: the credits of PIS and the bases of each.
  const TTratadorLinha creditos[] = {
      {"M100", [&](const TListaCampos& c) {
         if (MRegM100AuxGeral == nullptr) MRegM100AuxGeral = MRegistros->Novo<TEFD_Registro_M100>();
         credito(m100, MRegM100, c);
       }, TDestinoLinha::Unida},
      {"M105", [&](const TListaCampos& c) {
         auto& pai = paiDoArquivo(m100, c, "M100");
         // Only under an M100 summed from another line are equal bases summed.
         if (m100.Somado && somaBase(pai, c, &TEFD_Registro_M105::MCstPis)) return;
         novaBase(MRegM105, pai, c);
         MRegM100AuxGeral->Itens().Add(MRegM105);
       }, TDestinoLinha::Unida},
  };
  // The block of every file, read once and held for the three passes.
  std::vector<TLinhasGuardadas> blocos = GuardaBloco('M');
  PercorreGuardadas(blocos, creditos);

  // Pass 2: the contributions of the period and the amounts to be paid.
  const TTratadorLinha contribuicoes[] = {
      {"M200", [&](const TListaCampos& c) { contribuicao(MRegM200, c); }, TDestinoLinha::Unida},
      {"M205", [&](const TListaCampos& c) {
         aPagar(PaiDaEmpresa(MRegM200, c, "M200"), MRegM205, c, &TEFD_Registro_M205::MDctfPis);
       }, TDestinoLinha::Unida},
      {"M600", [&](const TListaCampos& c) { contribuicao(MRegM600, c); }, TDestinoLinha::Unida},
      {"M605", [&](const TListaCampos& c) {
         aPagar(PaiDaEmpresa(MRegM600, c, "M600"), MRegM605, c, &TEFD_Registro_M605::MDctfCofins);
       }, TDestinoLinha::Unida},
  };
  PercorreGuardadas(blocos, contribuicoes);

  // Pass 3: the detail of the contributions and their adjustments (under the company's
  // M200 and M600, from whichever file), the revenues not subject to them, and the
  // credits of COFINS.
  const TTratadorLinha demais[] = {
      {"M210", [&](const TListaCampos& c) {
         detalhe(PaiDaEmpresa(MRegM200, c, "M200"), MRegM210, c, &TEFD_Registro_M210::MAliqPis);
       }, TDestinoLinha::Unida},
      {"M215", [&](const TListaCampos& c) {
         MRegM215 = NovoFilho<TEFD_Registro_M215>(PaiDaEmpresa(MRegM200, c, "M200"), c, 2, 10);
       }, TDestinoLinha::Unida},
      {"M220", [&](const TListaCampos& c) {
         MRegM220 = NovoFilho<TEFD_Registro_M220>(PaiDaEmpresa(MRegM200, c, "M200"), c, 2, 7);
       }, TDestinoLinha::Unida},
      {"M400", [&](const TListaCampos& c) {
         if (MRegM400AuxGeral == nullptr) MRegM400AuxGeral = MRegistros->Novo<TEFD_Registro_M400>();
         naoTributada(m400, MRegM400, c, &TEFD_Registro_M400::MCstPis);
       }, TDestinoLinha::Unida},
      {"M410", [&](const TListaCampos& c) { detalheNaoTributada(m400, MRegM400AuxGeral, MRegM410, c, "M400"); },
       TDestinoLinha::Unida},
      {"M500", [&](const TListaCampos& c) {
         TEFD_Registro_M500* criado = nullptr;
         credito(m500, criado, c);
         MRegM500 = m500.Registro;
       }, TDestinoLinha::Unida},
      {"M505", [&](const TListaCampos& c) {
         auto& pai = paiDoArquivo(m500, c, "M500");
         // Equal bases are summed whether the M500 was summed or created.
         if (!somaBase(pai, c, &TEFD_Registro_M505::MCstCofins)) novaBase(MRegM505, pai, c);
       }, TDestinoLinha::Unida},
      {"M610", [&](const TListaCampos& c) {
         detalhe(PaiDaEmpresa(MRegM600, c, "M600"), MRegM610, c, &TEFD_Registro_M610::MAliqCofins);
       }, TDestinoLinha::Unida},
      {"M615", [&](const TListaCampos& c) {
         MRegM615 = NovoFilho<TEFD_Registro_M615>(PaiDaEmpresa(MRegM600, c, "M600"), c, 2, 10);
       }, TDestinoLinha::Unida},
      {"M620", [&](const TListaCampos& c) {
         MRegM620 = NovoFilho<TEFD_Registro_M620>(PaiDaEmpresa(MRegM600, c, "M600"), c, 2, 7);
       }, TDestinoLinha::Unida},
      {"M800", [&](const TListaCampos& c) {
         if (MRegM800AuxGeral == nullptr) MRegM800AuxGeral = MRegistros->Novo<TEFD_Registro_M800>();
         naoTributada(m800, MRegM800, c, &TEFD_Registro_M800::MCst_Cofins);
       }, TDestinoLinha::Unida},
      {"M810", [&](const TListaCampos& c) { detalheNaoTributada(m800, MRegM800AuxGeral, MRegM810, c, "M800"); },
       TDestinoLinha::Unida},
  };
  PercorreGuardadas(blocos, demais);
  ContaGuardadas(blocos);

  // By kind; records of equal kind come out in the sort's own fixed order.
  MRegM001->Itens().Sort();
  // One character, assigned as one: g++ 12 wrongly warns of an overflow when a
  // one-letter literal is assigned here after link-time inlining.
  MRegM001->MIndMov.assign(1, MRegM001->Itens().Count() == 0 ? '1' : '0');
}
