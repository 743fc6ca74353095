#pragma once
// Checks the kind, the exact message and, where given, the location of an error in one line;
// a temporary folder of a test's own; a line split as the reading splits it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/errors.h"

#define EXPECT_THROW_MSG(stmt, Tipo, mensagem)                                  \
  do {                                                                          \
    try {                                                                       \
      stmt;                                                                     \
      ADD_FAILURE() << "no " #Tipo " thrown by " #stmt;                         \
    } catch (const Tipo& e_) {                                                  \
      EXPECT_EQ(std::string(e_.what()), std::string(mensagem));                 \
    }                                                                           \
  } while (0)

#define EXPECT_THROW_AT(stmt, Tipo, mensagem, arquivo, linha)                   \
  do {                                                                          \
    try {                                                                       \
      stmt;                                                                     \
      ADD_FAILURE() << "no " #Tipo " thrown by " #stmt;                         \
    } catch (const Tipo& e_) {                                                  \
      EXPECT_EQ(std::string(e_.what()), std::string(mensagem));                 \
      EXPECT_EQ(e_.Arquivo(), std::string(arquivo));                            \
      EXPECT_EQ(e_.Linha(), linha);                                             \
    }                                                                           \
  } while (0)

// A folder that no other test or run shares, made by mkdtemp and removed with all it
// holds when the test ends. `pasta / "nome"` is a path inside it.
class TPastaTemporaria {
public:
  TPastaTemporaria() {
    std::string modelo = (std::filesystem::temp_directory_path() / "vantrel_teste_XXXXXX").string();
    if (::mkdtemp(modelo.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + modelo);
    }
    MCaminho = modelo;
  }
  ~TPastaTemporaria() {
    std::error_code erro;
    std::filesystem::remove_all(MCaminho, erro);
  }
  TPastaTemporaria(const TPastaTemporaria&) = delete;
  TPastaTemporaria& operator=(const TPastaTemporaria&) = delete;

  const std::filesystem::path& Caminho() const { return MCaminho; }
  std::filesystem::path operator/(const std::filesystem::path& nome) const { return MCaminho / nome; }

private:
  std::filesystem::path MCaminho;
};

// The name generator of a parameterized suite whose cases carry a `nome` (letters,
// digits and "_" only, unique in the suite): INSTANTIATE_TEST_SUITE_P(..., NomeDoCaso{}).
struct NomeDoCaso {
  template <class Caso>
  std::string operator()(const testing::TestParamInfo<Caso>& info) const {
    return std::string(info.param.nome);
  }
};

// A line split as the reading splits it (TListaCampos): at every "|", the closing one
// adding nothing; element 0 is the text before the first "|".
inline std::vector<std::string_view> CamposComoLidos(std::string_view linha) {
  std::vector<std::string_view> campos;
  std::size_t inicio = 0;
  for (std::size_t pos = 0; pos < linha.size(); ++pos) {
    if (linha[pos] != '|') continue;
    campos.push_back(linha.substr(inicio, pos - inicio));
    inicio = pos + 1;
  }
  if (inicio < linha.size()) campos.push_back(linha.substr(inicio));
  return campos;
}
