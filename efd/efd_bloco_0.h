#pragma once
// Block 0: opening, identification and reference tables, and the two lists that
// gather block 0 data from several files.

#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "efd/efd_base.h"

// 0000 — opening record of the file; root of the tree.
class TEFD_Registro_0000 : public TEFD_RegistroLeiaute<TEFD_Registro_0000> {
public:
  explicit TEFD_Registro_0000(TTipoArquivo TipoArquivo);
  // The layout of its kind; a Contabil 0000 writes nothing after REG.
  std::span<const TCampo<TEFD_Registro_0000>> Campos() const;
  // The fields of both layouts and COD_PART, always empty.
  static std::span<const TCampo<TEFD_Registro_0000>> CamposRespondidos();

  TTipoArquivo MTipoArquivo;
  int MCodVer = 0;
  int MCodFin = 0;
  int MTipo_Escrit = 0;
  int MInd_Sit_Esp = 0;  // negative renders empty
  std::string MNum_Rec_Anterior;
  TDateTime MDtIni;
  TDateTime MDtFin;
  std::string MNome;
  std::string MCnpj;
  std::string MCpf;
  std::string MUf;
  std::string MIe;
  int MCodMun = 0;
  std::string MIm;
  std::string MSuframa;
  std::string MIndPerfil;
  int MIndAtiv = 0;
  int MInd_Nat_Pj = 0;
};

// 0001 — opening of block 0.
class TEFD_Registro_0001 : public TEFD_RegistroLeiaute<TEFD_Registro_0001> {
public:
  TEFD_Registro_0001();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0001>> Campos() const;

  int MIndMov = 0;
};

// 0100 — data of the accountant.
class TEFD_Registro_0100 : public TEFD_RegistroLeiaute<TEFD_Registro_0100> {
public:
  TEFD_Registro_0100();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0100>> Campos() const;

  std::string MNome;
  std::string MCpf;
  std::string MCrc;
  std::string MCnpj;
  int MCep = 0;
  std::string MEndereco;
  std::string MNum;
  std::string MCompl;
  std::string MBairro;
  std::string MFone;
  std::string MFax;
  std::string MEmail;
  int MCodMun = 0;
};

// 0110 — tax regime of the contributions; IND_REG_CUM exists from layout version 3.
class TEFD_Registro_0110 : public TEFD_RegistroLeiaute<TEFD_Registro_0110> {
public:
  explicit TEFD_Registro_0110(int VfVersaoLeiaute);
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0110>> Campos() const;

  int MCod_Inc_Trib = 0;
  int MInd_Apro_Cred = 0;
  int MCod_Tipo_Cont = 0;
  int MInd_Reg_Cum = 0;
};

// 0111 — gross revenue of the month, by kind, for apportioning the credits common to
// several kinds of revenue (under 0110, when IND_APRO_CRED is 2). The consolidated one
// holds the sums of every file's.
class TEFD_Registro_0111 : public TEFD_RegistroLeiaute<TEFD_Registro_0111> {
public:
  TEFD_Registro_0111();
  std::span<const TCampo<TEFD_Registro_0111>> Campos() const;

  double MRecBruNcumTribMi = 0;
  double MRecBruNcumNtMi = 0;
  double MRecBruNcumExp = 0;
  double MRecBruCum = 0;
  double MRecBruTotal = 0;
};

// 0140 — establishment.
class TEFD_Registro_0140 : public TEFD_RegistroLeiaute<TEFD_Registro_0140> {
public:
  TEFD_Registro_0140();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0140>> Campos() const;

  std::string MCod_Est;
  std::string MNome;
  std::string MCnpj;
  std::string MUf;
  std::string MIe;
  int MCod_Mun = 0;
  std::string MIm;
  std::string MSuframa;
};

// 0150 — participant.
class TEFD_Registro_0150 : public TEFD_RegistroLeiaute<TEFD_Registro_0150> {
public:
  TEFD_Registro_0150();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0150>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);
  // SUFRAMA is answered as the property Suframa() reads it.
  Variant ReadCampoEspecial(std::string_view VFNomeCampo) const override;

  // A SUFRAMA of 8 characters is answered with a space in front, which makes the 9
  // of its fixed width.
  std::string Suframa() const;

  std::string MCodPart;
  std::string MNome;
  int MCodPais = 0;
  std::string MCnpj;
  std::string MCpf;
  std::string MIe;
  int MCodMun = 0;
  std::string MSuframa;
  std::string MEndereco;
  std::string MNum;
  std::string MCompl;
  std::string MBairro;
};

// 0190 — unit of measure.
class TEFD_Registro_0190 : public TEFD_RegistroLeiaute<TEFD_Registro_0190> {
public:
  TEFD_Registro_0190();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0190>> Campos() const;

  std::string MUnid;
  std::string MDescr;
};

// 0200 — item, product or service. One table serves both layouts; CEST only for
// ICMS/IPI from layout version 11.
class TEFD_Registro_0200 : public TEFD_RegistroLeiaute<TEFD_Registro_0200> {
public:
  TEFD_Registro_0200(TTipoArquivo TipoArquivo, int VfVersaoLeiaute);
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0200>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela): COD_GEN of digits, COD_LST empty.
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);
  // Every field but CEST.
  Variant ReadCampoEspecial(std::string_view VFNomeCampo) const override;

  TTipoArquivo MTipoArquivo;
  std::string MCodItem;
  std::string MDescrItem;
  std::string MCodBarra;
  std::string MCodAntItem;
  std::string MUnidInv;
  int MTipoItem = 0;
  std::string MCodNcm;
  std::string MExIpi;
  int MCodGen = 0;
  int MCodLst = 0;  // never rendered: COD_LST is always written empty
  double MAliqIcms = 0;
  std::string MCodCest;
};

// 0400 — nature of the operation.
class TEFD_Registro_0400 : public TEFD_RegistroLeiaute<TEFD_Registro_0400> {
public:
  TEFD_Registro_0400();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0400>> Campos() const;

  std::string MCodNat;
  std::string MDescrNat;
};

// 0450 — complementary information of documents.
class TEFD_Registro_0450 : public TEFD_RegistroLeiaute<TEFD_Registro_0450> {
public:
  TEFD_Registro_0450();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0450>> Campos() const;

  std::string MCodInf;
  std::string MTxt;
};

// 0500 — chart of accounts. Created for ICMS/IPI; whoever builds one for the
// PIS/COFINS file sets MTipoArquivo.
class TEFD_Registro_0500 : public TEFD_RegistroLeiaute<TEFD_Registro_0500> {
public:
  TEFD_Registro_0500();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0500>> Campos() const;

  TTipoArquivo MTipoArquivo = TTipoArquivo::Fiscal;
  TDateTime MDtAlt;
  std::string MCodNatCc;
  std::string MIndCta;
  int MNivel = 0;
  std::string MCodCta;
  std::string MNomeCta;
  std::string MCodCtaRef;
  std::string MCnpjEst;
};

// 0900 — composition of the period's revenue by block. The two totals are never
// stored: they are summed whenever read or rendered.
class TEFD_Registro_0900 : public TEFD_RegistroLeiaute<TEFD_Registro_0900> {
public:
  TEFD_Registro_0900();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_0900>> Campos() const;

  double Rec_Total_Periodo() const;
  double Rec_Total_NRB_Periodo() const;

  double MRec_Total_Bloco_A = 0;
  double MRec_NRB_Bloco_A = 0;
  double MRec_Total_Bloco_C = 0;
  double MRec_NRB_Bloco_C = 0;
  double MRec_Total_Bloco_D = 0;
  double MRec_NRB_Bloco_D = 0;
  double MRec_Total_Bloco_F = 0;
  double MRec_NRB_Bloco_F = 0;
  double MRec_Total_Bloco_I = 0;
  double MRec_NRB_Bloco_I = 0;
  double MRec_Total_Bloco_1 = 0;
  double MRec_NRB_Bloco_1 = 0;
};

// 0990 — closer of block 0 (QTD_LIN_0).
class TEFD_Registro_0990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_0990();
};

// Charts of accounts without repeats: a 0500 equal to a listed one in COD_CTA,
// DT_ALT and COD_CTA_REF is left out, so the first one read wins.
class TColecaoRegistro0500 {
public:
  // False only for a missing item; true whether or not the item was appended.
  bool Adicionar(TEFD_Registro_0500* pItem);
  TEFD_Registro_0500* get(int pIndice) const;
  int Count() const { return static_cast<int>(MItens.size()); }

private:
  std::vector<TEFD_Registro_0500*> MItens;
  std::set<std::tuple<std::string, double, std::string>> MChaves;
};

// Revenue compositions of several files, summed into one.
class TColecaoRegistro0900 {
public:
  bool Adicionar(TEFD_Registro_0900* pItem);
  TEFD_Registro_0900* get(int pIndice) const;
  int Count() const { return static_cast<int>(MItens.size()); }
  // A new 0900, owned by `dono`, holding the sums of the twelve block values.
  TEFD_Registro_0900* retornaUnico(TEFD_Registros& dono) const;

private:
  std::vector<TEFD_Registro_0900*> MItens;
};
