/*
 * Gathers the reported lines by record code and renders them, after the inputs read as UTF-8, as
 * the closing text of a successful run.
 */
#include "engine/RelatorioLinhas.h"

#include "common/errors.h"

void TRelatorioLinhas::Relata(std::string_view codigo, bool doLeiaute, const std::string& arquivo, long long linha,
                              std::size_t quantas) {
  // The first report of a code takes the next index of MRelatadas and keeps its file and line;
  // later reports of the code only add to its count.
  const auto [lugar, novo] = MPorCodigo.try_emplace(std::string(codigo), MRelatadas.size());
  if (novo) MRelatadas.push_back({std::string(codigo), doLeiaute, 0, arquivo, linha});
  MRelatadas[lugar->second].Quantidade += quantas;
}

std::string TRelatorioLinhas::Texto() const {
  std::string texto;
  for (const TLinhasDoArquivo& arquivo : Arquivos) {
    if (!arquivo.Utf8) continue;
    if (texto.empty()) texto = "Arquivos lidos em UTF-8 e gravados em Windows-1252:";
    texto += "\n  " + arquivo.Arquivo;
  }
  if (MRelatadas.empty()) return texto;
  if (!texto.empty()) texto += "\n";
  return texto + "Linhas que não foram levadas ao arquivo consolidado:\n" + Linhas();
}

std::string TRelatorioLinhas::Linhas() const {
  std::string texto;
  for (const TLinhasRelatadas& r : MRelatadas) {
    if (!texto.empty()) texto += "\n";
    texto += "  ";
    texto += r.DoLeiaute ? r.Codigo : "\"" + ValorNaMensagem(r.Codigo) + "\" (não é registro do leiaute)";
    texto += ": " + std::to_string(r.Quantidade) + (r.Quantidade == 1 ? " linha (" : " linhas (a primeira em ");
    texto += r.Arquivo + ":" + std::to_string(r.Linha) + ")";
  }
  return texto;
}
