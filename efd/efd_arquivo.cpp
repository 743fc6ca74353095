#include "efd/efd_arquivo.h"

#include <algorithm>
#include <array>

#include "common/Windows1252.h"
#include "common/errors.h"
#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_9.h"
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_B.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_E.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_G.h"
#include "efd/efd_bloco_H.h"
#include "efd/efd_bloco_I.h"
#include "efd/efd_bloco_K.h"
#include "efd/efd_bloco_M.h"
#include "efd/efd_bloco_P.h"

namespace {

// Closers and the 9999 found in the tree are dropped: the writer computes its own.
constexpr std::array<TEFD_TipoRegistro, 16> kTiposDescartados = {
    rgEFD0990, rgEFDA990, rgEFDB990, rgEFDC990, rgEFDD990, rgEFDE990, rgEFDF990, rgEFDG990,
    rgEFDH990, rgEFDI990, rgEFDK990, rgEFDM990, rgEFDP990, rgEFD1990, rgEFD9990, rgEFD9999};

bool Descartado(TEFD_TipoRegistro tipo) {
  return std::find(kTiposDescartados.begin(), kTiposDescartados.end(), tipo) != kTiposDescartados.end();
}

// The closer of the block whose codes begin with `bloco`, with its line count: n
// records of the block and the closer itself, and for block 0 also the 0000.
TEFD_RegistroContagem* NovoEncerramento(TEFD_Registros& dono, char bloco, std::int64_t n) {
  TEFD_RegistroContagem* encerramento = nullptr;
  switch (bloco) {
    case '0': encerramento = dono.Novo<TEFD_Registro_0990>(); break;
    case '1': encerramento = dono.Novo<TEFD_Registro_1990>(); break;
    case '9': encerramento = dono.Novo<TEFD_Registro_9990>(); break;
    case 'A': encerramento = dono.Novo<TEFD_Registro_A990>(); break;
    case 'B': encerramento = dono.Novo<TEFD_Registro_B990>(); break;
    case 'C': encerramento = dono.Novo<TEFD_Registro_C990>(); break;
    case 'D': encerramento = dono.Novo<TEFD_Registro_D990>(); break;
    case 'E': encerramento = dono.Novo<TEFD_Registro_E990>(); break;
    case 'F': encerramento = dono.Novo<TEFD_Registro_F990>(); break;
    case 'G': encerramento = dono.Novo<TEFD_Registro_G990>(); break;
    case 'H': encerramento = dono.Novo<TEFD_Registro_H990>(); break;
    case 'I': encerramento = dono.Novo<TEFD_Registro_I990>(); break;
    case 'K': encerramento = dono.Novo<TEFD_Registro_K990>(); break;
    case 'M': encerramento = dono.Novo<TEFD_Registro_M990>(); break;
    case 'P': encerramento = dono.Novo<TEFD_Registro_P990>(); break;
    default: RaiseRenderizacao(std::string("Bloco desconhecido: ") + bloco);
  }
  encerramento->MQuantidade = static_cast<int>(bloco == '0' ? n + 2 : n + 1);
  return encerramento;
}

// For each kind, the first kind with the same code: kinds that share a code are
// counted together.
const std::array<TEFD_TipoRegistro, QuantidadeTiposRegistro>& TipoDoCodigo() {
  static const auto tabela = [] {
    std::array<TEFD_TipoRegistro, QuantidadeTiposRegistro> t{};
    for (int i = 0; i < QuantidadeTiposRegistro; ++i) {
      int primeiro = i;
      while (primeiro > 0 && CodigosRegistro[static_cast<std::size_t>(primeiro - 1)] == CodigosRegistro[static_cast<std::size_t>(i)]) --primeiro;
      t[static_cast<std::size_t>(i)] = static_cast<TEFD_TipoRegistro>(primeiro);
    }
    return t;
  }();
  return tabela;
}

}  // namespace

std::vector<std::string> TEFD_Linhas::Copia() const {
  std::vector<std::string> linhas;
  ParaCada([&](std::string_view linha) { linhas.emplace_back(linha); },
           [&](const TLinhasProntas& prontas) {
             const std::string_view bytes = prontas.Bytes;
             for (std::size_t inicio = 0; inicio < bytes.size();) {
               const std::size_t fim = bytes.find("\r\n", inicio);
               linhas.push_back(DecodificaWindows1252(bytes.substr(inicio, fim - inicio)));
               inicio = fim + 2;
             }
           });
  return linhas;
}

TEFD_Linhas TEFD_Arquivo::MontaArquivo(TEFD_RegistroBase& VFBase) {
  TEFD_Linhas linhas = Inicia(VFBase);
  for (TEFD_RegistroBase* r : VFBase.Itens()) linhas.Acrescenta(Continua(*r));
  linhas.Acrescenta(Conclui());
  return linhas;
}

TEFD_Linhas TEFD_Arquivo::Inicia(const TEFD_RegistroBase& VFBase) {
  MBloco = '0';
  MNoBloco = 0;
  MLinhas = 0;
  MPorCodigo.fill(nullptr);
  MContagens.clear();
  MSomas = {};
  // 3. The 0000 first.
  TEFD_Linhas linhas;
  Renderiza(VFBase, linhas);
  return linhas;
}

TEFD_Linhas TEFD_Arquivo::Continua(const TEFD_RegistroBase& VFRegistro) {
  // 1 and 2. The record and its descendants, leaving out closers; a record's carried
  // descendants follow it, walked where they are counted and never copied.
  std::vector<const TEFD_RegistroBase*> registros;
  if (!Descartado(VFRegistro.Reg())) registros.push_back(&VFRegistro);
  for (const TEFD_RegistroBase* r : VFRegistro.TodosRegistrosFilhos()) {
    if (!Descartado(r->Reg())) registros.push_back(r);
  }
  // 4. Each block closed with its count when a record of the next one comes.
  TEFD_Linhas linhas;
  for (const TEFD_RegistroBase* r : registros) {
    const char bloco = CodigoRegistro(r->Reg())[0];
    if (bloco != MBloco) {
      Renderiza(*NovoEncerramento(MCriados, MBloco, MNoBloco), linhas);
      MBloco = bloco;
      MNoBloco = 0;
    }
    ++MNoBloco;
    Renderiza(*r, linhas);
  }
  return linhas;
}

TEFD_Linhas TEFD_Arquivo::ContinuaCarregados(TLinhasProntas&& prontas) {
  TEFD_Linhas linhas;
  AcrescentaCarregados(std::make_shared<const TLinhasProntas>(std::move(prontas)), linhas);
  return linhas;
}

TEFD_Linhas TEFD_Arquivo::Conclui() {
  TEFD_Linhas linhas;
  Renderiza(*NovoEncerramento(MCriados, MBloco, MNoBloco), linhas);

  // 5. Block 9: one 9900 per code in order of first appearance.
  auto* r9001 = MCriados.Novo<TEFD_Registro_9001>();
  r9001->MIndMov = 0;
  Renderiza(*r9001, linhas);
  const int D = static_cast<int>(MContagens.size());
  for (const auto& [codigo, quantidade] : {std::pair{"9900", D + 3}, std::pair{"9990", 1}, std::pair{"9999", 1}}) {
    auto* r9900 = MCriados.Novo<TEFD_Registro_9900>();
    r9900->MRegBlc = codigo;
    r9900->MQtdRegBlc = quantidade;
    MContagens.push_back(r9900);
  }
  // The counts are complete only now; the lines that follow are counted by the three
  // rows just added.
  for (const TEFD_Registro_9900* r9900 : MContagens) Renderiza(*r9900, linhas, false);
  auto* r9990 = MCriados.Novo<TEFD_Registro_9990>();
  r9990->MQuantidade = D + 6;
  Renderiza(*r9990, linhas, false);
  auto* r9999 = MCriados.Novo<TEFD_Registro_9999>();
  r9999->MQuantidade = static_cast<int>(MLinhas + D + 3 + 1 + 1);
  Renderiza(*r9999, linhas, false);
  return linhas;
}

std::vector<std::pair<std::string, std::int64_t>> TEFD_Arquivo::Quantidades() const {
  std::vector<std::pair<std::string, std::int64_t>> quantidades;
  for (const TEFD_Registro_9900* r9900 : MContagens) quantidades.emplace_back(r9900->MRegBlc, r9900->MQtdRegBlc);
  return quantidades;
}

void TEFD_Arquivo::Conta(TEFD_TipoRegistro tipo, std::int64_t quantos) {
  TEFD_Registro_9900*& contagem = MPorCodigo[TipoDoCodigo()[tipo]];
  if (contagem == nullptr) {
    contagem = MCriados.Novo<TEFD_Registro_9900>();
    contagem->MRegBlc = CodigoRegistro(tipo);
    MContagens.push_back(contagem);
  }
  contagem->MQtdRegBlc += static_cast<int>(quantos);
  MLinhas += quantos;
}

// 6. Renders the record in the file's order, counted in block 9 unless `conta` is false
// (the records of block 9 itself), then its carried lines. With OnAlerta set, a record
// that cannot be rendered is reported and left out, still counted.
void TEFD_Arquivo::Renderiza(const TEFD_RegistroBase& r, TEFD_Linhas& linhas, bool conta) {
  if (conta) Conta(r.Reg());
  try {
    linhas.MSegmentos.push_back({r.TextoLinha()});
    MSomas.Soma(r.Reg(), linhas.MSegmentos.back().Linha);
  } catch (const ERenderizacao& e) {
    if (!OnAlerta) throw;
    OnAlerta(e.what());
  }
  for (const auto& prontas : r.FilhosCarregados()) AcrescentaCarregados(prontas, linhas);
}

void TEFD_Arquivo::AcrescentaCarregados(std::shared_ptr<const TLinhasProntas> prontas, TEFD_Linhas& linhas) {
  for (const auto& [tipo, quantos] : prontas->Quantidades) {
    Conta(tipo, quantos);
    MNoBloco += quantos;
  }
  MSomas.Acrescenta(prontas->Somas);
  const std::optional<ERenderizacao>& erro = prontas->Erro;
  linhas.MSegmentos.push_back({std::string(), linhas.MProntas.size()});
  linhas.MProntas.push_back(prontas);
  if (erro) {
    if (!OnAlerta) throw *erro;
    OnAlerta(erro->what());
  }
}
