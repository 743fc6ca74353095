#pragma once
// Goods documents (block C): the establishments, each document with its complements
// and items, the consolidated sales of fiscal printers and the invoices of
// electricity, water and gas. Names are answered upper-cased on both sides.

#include <cstdint>
#include <span>
#include <string>

#include "efd/efd_base.h"

// C001 — opening of block C.
class TEFD_Registro_C001 : public TEFD_RegistroLeiaute<TEFD_Registro_C001> {
public:
  TEFD_Registro_C001();
  std::span<const TCampo<TEFD_Registro_C001>> Campos() const;

  std::string MIndMov;
};

// C010 — the establishment. Its names are declared in mixed case: NumeroCampo, which
// upper-cases the name it is given, finds neither; ReadCampoEspecial finds both.
class TEFD_Registro_C010 : public TEFD_RegistroLeiaute<TEFD_Registro_C010> {
public:
  TEFD_Registro_C010();
  std::span<const TCampo<TEFD_Registro_C010>> Campos() const;

  std::string MCnpj;
  std::string MInd_Escri;
};

// C100 — document of goods. The PIS/COFINS and ICMS/IPI layouts write the same line;
// the accounting layout writes 0,00 in the four PIS/COFINS amounts. A document
// cancelled, denied or of an unused number (COD_SIT 2 to 5) writes COD_PART and
// every field from DT_DOC on empty, whatever its members hold. A month holds hundreds
// of thousands of documents: the texts are views of the line the document was read
// from.
class TEFD_Registro_C100 : public TEFD_RegistroLeiaute<TEFD_Registro_C100> {
public:
  explicit TEFD_Registro_C100(TTipoArquivo TipoArquivo);
  std::span<const TCampo<TEFD_Registro_C100>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);
  // The members, in every layout.
  static std::span<const TCampo<TEFD_Registro_C100>> CamposRespondidos();

  TTipoArquivo MTipoArquivo;
  std::string_view MIndOper;
  std::string_view MIndEmit;
  std::string_view MCodPart;
  std::string_view MCodMod;
  int MCodSit = 0;
  std::string_view MSer;
  std::int64_t MNumDoc = 0;
  std::string_view MChvNfe;
  TDateTime MDtDoc;
  TDateTime MDtES;
  double MVlDoc = 0;
  std::string_view MIndPgto;
  double MVlDesc = 0;
  double MVlAbatNt = 0;
  double MVlMerc = 0;  // written rounded by TFuncoes::FRoundCientifico
  std::string_view MIndFrt;
  double MVlFrt = 0;
  double MVlSeg = 0;
  double MVlOutDa = 0;
  double MVlBcIcms = 0;
  double MVlIcms = 0;
  double MVlBcIcmsSt = 0;
  double MVlIcmsSt = 0;
  double MVlIpi = 0;
  double MVlPis = 0;
  double MVlCofins = 0;
  double MVlPisSt = 0;
  double MVlCofinsSt = 0;
};

// C110 — complementary information of the document.
class TEFD_Registro_C110 : public TEFD_RegistroLeiaute<TEFD_Registro_C110> {
public:
  TEFD_Registro_C110();
  std::span<const TCampo<TEFD_Registro_C110>> Campos() const;

  std::string MCodInf;
  std::string MTxtCompl;
};

// C111 — process reference of the PIS/COFINS layout, a child of C100.
class TEFD_Registro_C111PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_C111PisCofins> {
public:
  TEFD_Registro_C111PisCofins();
  std::span<const TCampo<TEFD_Registro_C111PisCofins>> Campos() const;

  std::string MNumProc;
  std::string MIndProc;
};

// C120 — import operation.
class TEFD_Registro_C120 : public TEFD_RegistroLeiaute<TEFD_Registro_C120> {
public:
  TEFD_Registro_C120();
  std::span<const TCampo<TEFD_Registro_C120>> Campos() const;

  std::string MCodDocImp;
  std::string MNumDocImp;
  double MPisImp = 0;
  double MCofinsImp = 0;
  std::string MNumAcdraw;
};

// C170 — item of the document. QTD depends on the COD_SIT that its parent answers
// when the item is rendered; VL_ABAT_NT is written only in the ICMS/IPI layout from
// version 13. FAT_CONV is answered, never written. A month holds millions of items:
// the texts are views of the line the item was read from.
class TEFD_Registro_C170 : public TEFD_RegistroLeiaute<TEFD_Registro_C170> {
public:
  TEFD_Registro_C170(TTipoArquivo TipoArquivo, int pVersaoLayout);
  std::span<const TCampo<TEFD_Registro_C170>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  TTipoArquivo MTipoArquivo;
  int MNumItem = 0;
  std::string_view MCodItem;
  std::string_view MDescrCompl;
  double MQtd = 0;
  std::string_view MUnid;
  double MVlItem = 0;
  double MVlDesc = 0;
  std::string_view MIndMov;
  std::string_view MCstIcms;
  std::string_view MCfop;
  std::string_view MCodNat;
  double MVlBcIcms = 0;
  double MAliqIcms = 0;
  double MVlIcms = 0;
  double MVlBcIcmsSt = 0;
  double MAliqSt = 0;
  double MVlIcmsSt = 0;
  std::string_view MIndApur;
  std::string_view MCstIpi;
  std::string_view MCodEnq;
  double MVlBcIpi = 0;
  double MAliqIpi = 0;
  double MVlIpi = 0;
  std::string_view MCstPis;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;  // never written
  double MAliqPisVl = 0;   // never written
  double MVlPis = 0;
  std::string_view MCstCofins;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;  // never written
  double MAliqCofinsVl = 0;   // never written
  double MVlCofins = 0;
  std::string_view MCodCta;
  double MVlAbatNt = 0;
  double vFatConv = 0;
  double MAliq_Pis_Quant = 0;     // neither written nor answered
  double MAliq_Cofins_Quant = 0;  // neither written nor answered
};

// C175 — operation with a new vehicle (the form whose first field has one character).
class TEFD_Registro_C175 : public TEFD_RegistroLeiaute<TEFD_Registro_C175> {
public:
  TEFD_Registro_C175();
  std::span<const TCampo<TEFD_Registro_C175>> Campos() const;

  std::string MIndVeicOper;
  std::string MCnpj;
  std::string MUf;
  std::string MChassiVeic;
};

// C175 — analytical totals of the document by CFOP and CST, PIS/COFINS layout; the
// same kind and code as the vehicle form.
class TEFD_Registro_C175PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_C175PisCofins> {
public:
  TEFD_Registro_C175PisCofins();
  std::span<const TCampo<TEFD_Registro_C175PisCofins>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela): the texts view the line.
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCfop;
  double MVlOpr = 0;  // written rounded by TFuncoes::FRoundCientifico
  double MVlDesc = 0;
  std::string_view MCstPis;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;    // never written
  double MAliqPisQuant = 0;  // never written
  double MVlPis = 0;
  std::string_view MCstCofins;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;    // never written
  double MAliqCofinsQuant = 0;  // never written
  double MVlCofins = 0;
  std::string_view MCodCta;
  std::string_view MInfoCompl;
  std::string MCodItem;  // neither written nor answered
};

// C380 — consolidation of the documents of one model over a range of dates and numbers.
class TEFD_Registro_C380 : public TEFD_RegistroLeiaute<TEFD_Registro_C380> {
public:
  TEFD_Registro_C380();
  std::span<const TCampo<TEFD_Registro_C380>> Campos() const;

  std::string MCodMod;
  TDateTime MDtDocIni;
  TDateTime MDtDocFin;
  int MNumDocIni = 0;
  int MNumDocFin = 0;
  double MVlDoc = 0;
  double MVlDocCanc = 0;
};

// C381 — PIS of the C380 consolidation. Like the other PIS and COFINS lines of the
// consolidations (C385, C481, C485, C491, C495), read the short way: the texts are views
// of the line it was read from.
class TEFD_Registro_C381 : public TEFD_RegistroLeiaute<TEFD_Registro_C381> {
public:
  TEFD_Registro_C381();
  std::span<const TCampo<TEFD_Registro_C381>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCstPis;
  std::string_view MCodItem;
  double MVlItem = 0;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;    // never written
  double MAliqPisQuant = 0;  // never written
  double MVlPis = 0;
  std::string_view MCodCta;
};

// C385 — COFINS of the C380 consolidation.
class TEFD_Registro_C385 : public TEFD_RegistroLeiaute<TEFD_Registro_C385> {
public:
  TEFD_Registro_C385();
  std::span<const TCampo<TEFD_Registro_C385>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCstCofins;
  std::string_view MCodItem;
  double MVlItem = 0;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;    // never written
  double MAliqCofinsQuant = 0;  // never written
  double MVlCofins = 0;
  std::string_view MCodCta;
};

// C400 — fiscal printer equipment.
class TEFD_Registro_C400 : public TEFD_RegistroLeiaute<TEFD_Registro_C400> {
public:
  TEFD_Registro_C400();
  std::span<const TCampo<TEFD_Registro_C400>> Campos() const;

  std::string MCodMod;
  std::string MEcfMod;
  std::string MEcfFab;
  int MEcfCx = 0;
};

// C405 — daily reduction of the fiscal printer; merges a repeated C481 or C485 into
// an equal child it holds.
class TEFD_Registro_C405 : public TEFD_RegistroLeiaute<TEFD_Registro_C405> {
public:
  TEFD_Registro_C405();
  std::span<const TCampo<TEFD_Registro_C405>> Campos() const;
  bool SomaRegistroExistente(TEFD_RegistroBase* VFRegistro) override;

  TDateTime MDtDoc;
  int MCro = 0;
  int MCrz = 0;
  int MNumCooFin = 0;
  double MGtFin = 0;
  double MVlBrt = 0;
};

// C481 — PIS of the items of a daily reduction.
class TEFD_Registro_C481 : public TEFD_RegistroLeiaute<TEFD_Registro_C481> {
public:
  TEFD_Registro_C481();
  std::span<const TCampo<TEFD_Registro_C481>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCstPis;
  double MVlItem = 0;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;    // never written
  double MAliqPisQuant = 0;  // never written
  double MVlPis = 0;
  std::string_view MCodItem;
  std::string_view MCodCta;
};

// C485 — COFINS of the items of a daily reduction.
class TEFD_Registro_C485 : public TEFD_RegistroLeiaute<TEFD_Registro_C485> {
public:
  TEFD_Registro_C485();
  std::span<const TCampo<TEFD_Registro_C485>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCstCofins;
  double MVlItem = 0;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;    // never written
  double MAliqCofinsQuant = 0;  // never written
  double MVlCofins = 0;
  std::string_view MCodItem;
  std::string_view MCodCta;
};

// C490 — consolidation of the documents of fiscal printers, PIS/COFINS layout; merges
// a repeated C491 or C495 into an equal child it holds.
class TEFD_Registro_C490PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_C490PisCofins> {
public:
  TEFD_Registro_C490PisCofins();
  std::span<const TCampo<TEFD_Registro_C490PisCofins>> Campos() const;
  bool SomaRegistroExistente(TEFD_RegistroBase* VFRegistro) override;

  TDateTime MDtDocIni;
  TDateTime MDtDocFin;
  std::string MCodMod;
};

// C491 — PIS of the C490 consolidation.
class TEFD_Registro_C491 : public TEFD_RegistroLeiaute<TEFD_Registro_C491> {
public:
  TEFD_Registro_C491();
  std::span<const TCampo<TEFD_Registro_C491>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCodItem;
  std::string_view MCstPis;
  std::string_view MCfop;
  double MVlItem = 0;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;    // never written
  double MAliqPisQuant = 0;  // never written
  double MVlPis = 0;
  std::string_view MCodCta;
};

// C495 — COFINS of the C490 consolidation.
class TEFD_Registro_C495 : public TEFD_RegistroLeiaute<TEFD_Registro_C495> {
public:
  TEFD_Registro_C495();
  std::span<const TCampo<TEFD_Registro_C495>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MCodItem;
  std::string_view MCstCofins;
  std::string_view MCfop;
  double MVlItem = 0;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;    // never written
  double MAliqCofinsQuant = 0;  // never written
  double MVlCofins = 0;
  std::string_view MCodCta;
};

// C500 — invoice of electricity, water or gas. Two lines: the PIS/COFINS one (with
// CHV_DOCe from version 6) and the ICMS/IPI one (its tail from versions 14 and 16);
// nothing after REG in the accounting layout. The names are declared in the ICMS/IPI
// order; a rendering error names the field written at the failing position.
class TEFD_Registro_C500 : public TEFD_RegistroLeiaute<TEFD_Registro_C500> {
public:
  TEFD_Registro_C500(TTipoArquivo TipoArquivo, int pVersaoLayout);
  std::span<const TCampo<TEFD_Registro_C500>> Campos() const;
  // Every field of the ICMS/IPI line and CFOP, in every layout.
  static std::span<const TCampo<TEFD_Registro_C500>> CamposRespondidos();

  TTipoArquivo MTipoArquivo;
  std::string MIndOper;
  std::string MIndEmit;
  std::string MCodPart;
  std::string MCodMod;
  int MCodSit = 0;
  std::string MSer;
  std::string MSub;
  std::string MCodCons;
  std::int64_t MNumDoc = 0;
  TDateTime MDtDoc;
  TDateTime MDtES;
  double MVlDoc = 0;
  double MVlDesc = 0;
  double MVlForn = 0;
  double MVlServNt = 0;
  double MVlTerc = 0;
  double MVlDa = 0;
  double MVlBcIcms = 0;
  double MVlIcms = 0;
  double MVlBcIcmsSt = 0;
  double MVlIcmsSt = 0;
  std::string MCodInf;
  double MVlPis = 0;
  double MVlCofins = 0;
  int MTpLigacao = 0;
  std::string MCodGrupoTensao;
  std::string vCHV_DOCe;
  std::string vFin_DOCe;
  std::string vCHV_DOCe_REF;
  std::string vInd_Dest;
  std::string vCod_Mun_Dest;
  std::string vCod_CTA;
  int vCod_Mod_Doc_Ref = 0;  // never written
  std::string vHash_Doc_Ref;
  std::string vSer_Doc_Ref;
  int vNum_Doc_Ref = 0;     // never written
  int vMes_Doc_Ref = 0;     // never written
  double vEner_Injet = 0;   // never written
  double vOutras_Ded = 0;   // never written
  std::string MCfop;        // answered, never written
};

// C501 — PIS of the C500 invoice.
class TEFD_Registro_C501 : public TEFD_RegistroLeiaute<TEFD_Registro_C501> {
public:
  TEFD_Registro_C501();
  std::span<const TCampo<TEFD_Registro_C501>> Campos() const;

  std::string MCstPis;
  double MVlItem = 0;
  std::string MNatBcCred;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MVlPis = 0;
  std::string MCodCta;
};

// C505 — COFINS of the C500 invoice.
class TEFD_Registro_C505 : public TEFD_RegistroLeiaute<TEFD_Registro_C505> {
public:
  TEFD_Registro_C505();
  std::span<const TCampo<TEFD_Registro_C505>> Campos() const;

  std::string MCstCofins;
  double MVlItem = 0;
  std::string MNatBcCred;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MVlCofins = 0;
  std::string MCodCta;
};

// C990 — closer of the block: its line count, QTD_LIN_C.
class TEFD_Registro_C990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_C990();
};
