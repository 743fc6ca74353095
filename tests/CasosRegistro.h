#pragma once
// The tables of cases the record tests of every block are written in: a record made by a
// factory and the line it renders, the error its rendering raises, or the value it
// answers by name; the builder's messages those errors wrap; one check per kind of case,
// which each block's TEST_P calls with its parameter.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "common/errors.h"
#include "efd/efd_base.h"
#include "test_helpers.h"

// Makes one record, filled, in the run's owner.
using Fabrica = std::function<TEFD_RegistroBase*(TEFD_Registros&)>;

// A factory that makes the record with `cria` and then sets one member to `valor`: the
// one thing a case changes in a filled record.
template <class Cria, class T, class M>
Fabrica Com(Cria cria, M T::*membro, M valor) {
  return [=](TEFD_Registros& d) -> TEFD_RegistroBase* {
    T* r = cria(d);
    r->*membro = valor;
    return r;
  };
}

// The null value: what a record answers for a name it does not know.
inline const Variant kNulo{};

// ---------------------------------------------------------------------------
// The builder's messages, which a rendering error wraps with the record and the field

// A text longer than its field admits.
inline std::string Limite(const std::string& texto, int limite) {
  return "O string \"" + texto + "\" ultrapassou o limite de " + std::to_string(limite) + " caracteres.";
}

// A text that is not of the one length its field admits.
inline std::string Exatamente(const std::string& texto, int tamanho) {
  return "O string \"" + texto + "\" é inválido. Seu tamanho precisa ser de exatamente " + std::to_string(tamanho) +
         " caracteres.";
}

// ---------------------------------------------------------------------------
// Cases, each named for the name generator NomeDoCaso and for PrintTo

// The line a record renders.
struct CasoLinha {
  const char* nome;
  Fabrica cria;
  std::string linha;
};

inline void PrintTo(const CasoLinha& caso, std::ostream* os) { *os << caso.nome; }

inline void VerificaLinha(const CasoLinha& caso) {
  TEFD_Registros dono;
  EXPECT_EQ(caso.cria(dono)->TextoLinha(), caso.linha);
}

// The message of the error that rendering the record raises.
struct CasoErro {
  const char* nome;
  Fabrica cria;
  std::string mensagem;
};

inline void PrintTo(const CasoErro& caso, std::ostream* os) { *os << caso.nome; }

inline void VerificaMensagem(const CasoErro& caso) {
  TEFD_Registros dono;
  const TEFD_RegistroBase* r = caso.cria(dono);
  EXPECT_THROW_MSG(r->TextoLinha(), ERenderizacao, caso.mensagem);
}

// The value a record answers for a field name.
struct CasoCampo {
  const char* nome;
  Fabrica cria;
  std::string campo;
  Variant valor;
};

inline void PrintTo(const CasoCampo& caso, std::ostream* os) { *os << caso.nome; }

// Makes the case's record in `dono` and checks its answer; returns the record for the
// checks a block adds.
inline const TEFD_RegistroBase* VerificaCampo(TEFD_Registros& dono, const CasoCampo& caso) {
  const TEFD_RegistroBase* r = caso.cria(dono);
  EXPECT_EQ(r->ReadCampoEspecial(caso.campo), caso.valor) << "field " << caso.campo;
  return r;
}

inline void VerificaCampo(const CasoCampo& caso) {
  TEFD_Registros dono;
  VerificaCampo(dono, caso);
}
