/*
 * Builds a run's summary from each input's counted lines and the consolidated file's per-code
 * counts and sums, then renders it four ways. MontaResumo copies each input's figures, sorts the
 * consolidated file's lines by code into rebuilt, merged or carried, and checks each amount
 * against the files' sum, explaining a difference that the left-out amounts account for exactly.
 * TabelaResumo lays the summary out as rows of cells, which TextoResumo aligns and CsvResumo
 * quotes and recodes; JsonResumo renders the structure itself, amounts as cents divided by 100.
 */
#include "engine/Resumo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/Windows1252.h"
#include "efd/efd_arquivo.h"
#include "efd/efd_catalogo.h"
#include "engine/FuncoesVantrel.h"

namespace {

// What became of a line of the consolidated file, by its record code, as the rules of
// consolidation say: the company's records that several files' lines are merged into,
// the writer's own (openers, closers, block 9), and every other a line of an input.
TDestinoLinha DestinoNoConsolidado(std::string_view codigo) {
  // A catalogue record whose role is Estrutura is written by the system itself, so it counts as
  // rebuilt before the merged codes are checked.
  const auto registro = RegistroDoCatalogo(codigo);
  if (registro && registro->Papel == TPapelRegistro::Estrutura) return TDestinoLinha::Refeita;
  // Merged codes are these exact codes plus every code beginning with M; any other code, including
  // one missing from the catalogue, is carried.
  constexpr std::string_view kUnidos[] = {"0111", "0500", "0900", "P200", "1010", "1020"};
  if (codigo.starts_with('M') || std::find(std::begin(kUnidos), std::end(kUnidos), codigo) != std::end(kUnidos)) {
    return TDestinoLinha::Unida;
  }
  return TDestinoLinha::Carregada;
}

// Why an amount of the consolidated file is lower than the sum of the files' by what
// the rules leave out of it (TLinhasDoArquivo::Fora).
std::string MotivoDasRegras(std::string_view valor, std::int64_t fora) {
  // Only C100.VL_DOC and A100.VL_DOC have their own wording; any other amount reaching here gets
  // the 0900 text, where a positive fora reads "menor" and a negative one "maior" by its
  // magnitude.
  const std::string quanto = ValorNoResumo(fora);
  if (valor == "C100.VL_DOC") {
    return "os C100 cancelados, denegados ou inutilizados (COD_SIT 02 a 05) são gravados sem valores: " + quanto +
           " a menos no consolidado.";
  }
  if (valor == "A100.VL_DOC") {
    return "os A100 cancelados (COD_SIT 02) são gravados sem valores: " + quanto + " a menos no consolidado.";
  }
  // 0900: the files' REC_TOTAL_PERIODO less the sum of their blocks' revenues.
  return "o 0900 consolidado grava REC_TOTAL_PERIODO como a soma das receitas dos blocos (REC_TOTAL_BLOCO_A a "
         "REC_TOTAL_BLOCO_1), e nos arquivos essa soma é " +
         ValorNoResumo(fora < 0 ? -fora : fora) + (fora > 0 ? " menor" : " maior") + " que o REC_TOTAL_PERIODO.";
}

// Keys come out in insertion order; papel is left out for the consolidated file, "outros" only
// when that slot counts a line, and cents become a double, e.g. 123456 gives 1234.56.
nlohmann::ordered_json JsonDasFiguras(const TFigurasDoArquivo& f) {
  nlohmann::ordered_json j;
  j["arquivo"] = f.Arquivo;
  if (!f.Papel.empty()) j["papel"] = f.Papel;
  j["estabelecimentos"] = f.Estabelecimentos;
  j["linhas"] = f.Linhas;
  nlohmann::ordered_json blocos = nlohmann::ordered_json::object();
  for (std::size_t b = 0; b < kBlocosDoArquivo.size(); ++b) blocos[std::string(1, kBlocosDoArquivo[b])] = f.PorBloco[b];
  if (f.PorBloco.back() != 0) blocos["outros"] = f.PorBloco.back();
  j["linhas_por_bloco"] = blocos;
  j["linhas_por_destino"] = {
      {"carregadas", f.Carregadas}, {"unidas", f.Unidas}, {"refeitas", f.Refeitas}, {"relatadas", f.Relatadas}};
  nlohmann::ordered_json valores = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < kQuantidadeValores; ++i)
    valores[NomeDoValor(i)] = static_cast<double>(f.Valores[i]) / 100;
  j["valores"] = valores;
  return j;
}

}  // namespace

TResumo MontaResumo(const std::vector<TLinhasDoArquivo>& arquivos, const TEFD_Arquivo& consolidado,
                    const std::string& saida) {
  TResumo resumo;
  // The left-out amounts of all files summed per amount, since the consolidated value is checked
  // against the sum of every file, not each one.
  std::array<std::int64_t, kQuantidadeValores> fora{};
  for (const TLinhasDoArquivo& a : arquivos) {
    TFigurasDoArquivo& f = resumo.Arquivos.emplace_back();
    f.Arquivo = a.Arquivo;
    f.Papel = a.Matriz ? "matriz" : "filial";
    f.Estabelecimentos = a.Somas.Estabelecimentos;
    f.Linhas = a.Lidas;
    f.PorBloco = a.PorBloco;
    f.Carregadas = a.Carregadas;
    f.Unidas = a.Unidas;
    f.Refeitas = a.Refeitas;
    f.Relatadas = a.Relatadas;
    for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
      f.Valores[i] = a.Somas.Valores[i];
      fora[i] += a.Fora[i];
    }
  }

  // The consolidated column comes from the writer's per-code counts, not from lines read, so its
  // Papel stays empty and its Relatadas stays 0.
  TFigurasDoArquivo& c = resumo.Consolidado;
  c.Arquivo = saida;
  c.Estabelecimentos = consolidado.Somas().Estabelecimentos;
  for (const auto& [codigo, quantas] : consolidado.Quantidades()) {
    const auto n = static_cast<std::size_t>(quantas);
    c.Linhas += n;
    // An empty code or a first letter outside kBlocosDoArquivo, e.g. "X001", lands in the last
    // slot, after the blocks.
    const auto bloco = kBlocosDoArquivo.find(codigo.empty() ? '\0' : codigo[0]);
    c.PorBloco[bloco == std::string_view::npos ? kBlocosDoArquivo.size() : bloco] += n;
    switch (DestinoNoConsolidado(codigo)) {
      case TDestinoLinha::Refeita:
        c.Refeitas += n;
        break;
      case TDestinoLinha::Unida:
        c.Unidas += n;
        break;
      default:
        c.Carregadas += n;
        break;
    }
  }
  c.Valores = consolidado.Somas().Valores;

  // One check per amount in index order, so Conferencia[i] matches Valores[i]; TabelaResumo reads
  // them by that index.
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    TConferencia& conferencia = resumo.Conferencia.emplace_back();
    conferencia.Valor = NomeDoValor(i);
    conferencia.Consolidado = c.Valores[i];
    for (const TFigurasDoArquivo& f : resumo.Arquivos) conferencia.SomaDosArquivos += f.Valores[i];
    conferencia.Confere = conferencia.Consolidado == conferencia.SomaDosArquivos;
    if (conferencia.Confere) continue;
    // A difference is explained only when it equals the left-out total to the cent: files 100000,
    // fora 20000, consolidated 80000 takes the rules' reason; 79999 takes the generic one.
    if (fora[i] != 0 && conferencia.Consolidado == conferencia.SomaDosArquivos - fora[i]) {
      conferencia.Motivo = MotivoDasRegras(conferencia.Valor, fora[i]);
    } else {
      // The difference is consolidated minus the files' sum, so a consolidated value below the sum
      // shows negative.
      conferencia.Motivo = "diferença de " + ValorNoResumo(conferencia.Consolidado - conferencia.SomaDosArquivos) +
                           " que as regras de consolidação não explicam.";
    }
  }
  return resumo;
}

std::string ValorNoResumo(std::int64_t centavos, bool milhares) {
  const bool negativo = centavos < 0;
  // The magnitude is taken in unsigned arithmetic, which is modular, so even the most negative
  // int64 yields its magnitude.
  const std::uint64_t absoluto =
      negativo ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
  const std::string inteiro = std::to_string(absoluto / 100);
  std::string texto = negativo ? "-" : "";
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    // A dot goes before each digit that starts a group of three from the right: -123456789 gives
    // "1234567", dots at i 1 and 4, and "-1.234.567,89".
    if (milhares && i > 0 && (inteiro.size() - i) % 3 == 0) texto += '.';
    texto += inteiro[i];
  }
  const unsigned cents = static_cast<unsigned>(absoluto % 100);
  texto += ',';
  // Cents always take two digits, e.g. 5 gives ",05".
  texto += static_cast<char>('0' + cents / 10);
  texto += static_cast<char>('0' + cents % 10);
  return texto;
}

std::vector<TLinhaDoResumo> TabelaResumo(const TResumo& resumo, bool milhares) {
  // Columns are the inputs in list order, then the consolidated file; the header adds a blank
  // first cell and three check titles.
  std::vector<const TFigurasDoArquivo*> colunas;
  for (const TFigurasDoArquivo& f : resumo.Arquivos) colunas.push_back(&f);
  colunas.push_back(&resumo.Consolidado);

  std::vector<TLinhaDoResumo> tabela;
  TLinhaDoResumo& cabecalho = tabela.emplace_back();
  cabecalho.Celulas.emplace_back();
  for (const TFigurasDoArquivo* f : colunas) cabecalho.Celulas.push_back(f->Arquivo);
  for (const char* titulo : {"Soma dos arquivos", "Confere", "Motivo"}) cabecalho.Celulas.emplace_back(titulo);
  const std::size_t largura = cabecalho.Celulas.size();

  // A row of a figure of each file; the last three columns empty.
  const auto linha = [&](const std::string& nome, const auto& figura) {
    TLinhaDoResumo& l = tabela.emplace_back();
    l.Celulas.push_back(nome);
    for (const TFigurasDoArquivo* f : colunas) l.Celulas.push_back(figura(*f));
    // Pads each row to the header's width, leaving the sum, agreement and reason cells empty for
    // the check rows to fill.
    l.Celulas.resize(largura);
    // The pointer stays valid only until the next row is added, since emplace_back may reallocate
    // the vector.
    return &l;
  };
  linha("Papel", [](const TFigurasDoArquivo& f) { return f.Papel.empty() ? std::string("consolidado") : f.Papel; });
  std::size_t estabelecimentos = 0;
  for (const TFigurasDoArquivo* f : colunas) estabelecimentos = std::max(estabelecimentos, f->Estabelecimentos.size());
  // As many rows as the longest establishment list, at least one so the label shows when no file
  // has a 0140; only the first row carries the label.
  for (std::size_t e = 0; e < std::max<std::size_t>(estabelecimentos, 1); ++e) {
    linha(e == 0 ? "Estabelecimentos (CNPJ do 0140)" : "", [e](const TFigurasDoArquivo& f) {
      return e < f.Estabelecimentos.size() ? f.Estabelecimentos[e] : std::string();
    });
  }
  const auto numero = [](std::size_t n) { return std::to_string(n); };
  linha("Linhas", [&](const TFigurasDoArquivo& f) { return numero(f.Linhas); });
  linha("  carregadas", [&](const TFigurasDoArquivo& f) { return numero(f.Carregadas); });
  linha("  unidas", [&](const TFigurasDoArquivo& f) { return numero(f.Unidas); });
  linha("  refeitas", [&](const TFigurasDoArquivo& f) { return numero(f.Refeitas); });
  linha("  relatadas", [&](const TFigurasDoArquivo& f) { return numero(f.Relatadas); });
  // Runs one past the blocks for the slot of codes of no block, shown only when some column counts
  // a line there.
  for (std::size_t b = 0; b <= kBlocosDoArquivo.size(); ++b) {
    const bool outros = b == kBlocosDoArquivo.size();
    if (outros && std::none_of(colunas.begin(), colunas.end(), [](const auto* f) { return f->PorBloco.back() != 0; })) {
      continue;
    }
    linha(outros ? std::string("Linhas de outros códigos") : "Linhas do bloco " + std::string(1, kBlocosDoArquivo[b]),
          [&](const TFigurasDoArquivo& f) { return numero(f.PorBloco[b]); });
  }
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    const TConferencia& conferencia = resumo.Conferencia[i];
    TLinhaDoResumo* l =
        linha(conferencia.Valor, [&](const TFigurasDoArquivo& f) { return ValorNoResumo(f.Valores[i], milhares); });
    // The last three cells, counted from largura, hold the files' sum, "sim" or "não" and the
    // reason; Diverge marks rows that disagree.
    l->Celulas[largura - 3] = ValorNoResumo(conferencia.SomaDosArquivos, milhares);
    l->Celulas[largura - 2] = conferencia.Confere ? "sim" : "não";
    l->Celulas[largura - 1] = conferencia.Motivo;
    l->Diverge = !conferencia.Confere;
  }
  return tabela;
}

std::string TextoResumo(const TResumo& resumo) {
  const std::vector<TLinhaDoResumo> tabela = TabelaResumo(resumo);
  // Every column but the reasons, which go under the table.
  const std::size_t colunas = tabela.front().Celulas.size() - 1;
  std::vector<std::size_t> larguras(colunas, 0);
  for (const TLinhaDoResumo& l : tabela) {
    // Each width is the maximum of QuantidadeCaracteres over the column, the same measure
    // subtracted at the padding, so brancos never goes below zero.
    for (std::size_t k = 0; k < colunas; ++k) larguras[k] = std::max(larguras[k], QuantidadeCaracteres(l.Celulas[k]));
  }
  std::string texto = "Resumo da unificação:\n";
  for (const TLinhaDoResumo& l : tabela) {
    std::string linha = "  ";
    for (std::size_t k = 0; k < colunas; ++k) {
      const std::string& celula = l.Celulas[k];
      const std::string brancos(larguras[k] - QuantidadeCaracteres(celula), ' ');
      if (k > 0) linha += "  ";
      // The figures' names to the left, the figures to the right.
      linha += k == 0 ? celula + brancos : brancos + celula;
    }
    while (linha.ends_with(' ')) linha.pop_back();
    texto += linha + "\n";
  }
  bool titulo = false;
  for (const TConferencia& conferencia : resumo.Conferencia) {
    if (conferencia.Confere) continue;
    // std::exchange returns the old flag, so the heading goes in once, before the first amount
    // that disagrees; when all agree the text ends with the table.
    if (!std::exchange(titulo, true)) texto += "Valores que não conferem:\n";
    texto += "  " + conferencia.Valor + ": " + conferencia.Motivo + "\n";
  }
  return texto;
}

std::string JsonResumo(const TResumo& resumo) {
  nlohmann::ordered_json j;
  j["arquivos"] = nlohmann::ordered_json::array();
  for (const TFigurasDoArquivo& f : resumo.Arquivos) j["arquivos"].push_back(JsonDasFiguras(f));
  j["consolidado"] = JsonDasFiguras(resumo.Consolidado);
  j["conferencia"] = nlohmann::ordered_json::array();
  for (const TConferencia& c : resumo.Conferencia) {
    // Amounts are written as cents divided by 100, the same way JsonDasFiguras writes the files'
    // values.
    j["conferencia"].push_back({{"valor", c.Valor},
                                {"consolidado", static_cast<double>(c.Consolidado) / 100},
                                {"soma_dos_arquivos", static_cast<double>(c.SomaDosArquivos) / 100},
                                {"confere", c.Confere},
                                {"motivo", c.Motivo}});
  }
  // Texts that are not UTF-8 (a path's bytes) are replaced, not refused.
  return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string CsvResumo(const TResumo& resumo) {
  std::string utf8;
  // The table without thousands dots, so an amount reads "1234,56" in the cell.
  for (const TLinhaDoResumo& l : TabelaResumo(resumo, false)) {
    for (std::size_t k = 0; k < l.Celulas.size(); ++k) {
      const std::string& celula = l.Celulas[k];
      if (k > 0) utf8 += ';';
      // A cell is quoted only when it holds a separator, a quote or a line break, each quote
      // doubled: a"b becomes "a""b".
      if (celula.find_first_of(";\"\r\n") == std::string::npos) {
        utf8 += celula;
        continue;
      }
      utf8 += '"';
      for (const char ch : celula) {
        if (ch == '"') utf8 += '"';
        utf8 += ch;
      }
      utf8 += '"';
    }
    utf8 += "\r\n";
  }
  // Cells are assembled in UTF-8 and the whole text is recoded to Windows-1252 at once.
  return CodificaWindows1252(utf8);
}
