#pragma once
// The part of the session that the usage report reads: the company branch logged
// into it. Nothing in this system logs a branch in; only tests do.

#include <string>

struct TFiliais {
  std::string Cgc;          // CNPJ (or CPF) of the branch, digits only
  std::string Nomeempresa;  // company name
};

class TSessao {
public:
  // The logged branch; raises EVantrel "Filial Logada não definida." when none is.
  static TFiliais FilialLogada();

  // Logs pFilial in, replacing any logged branch, and logs it out. For tests.
  static void LogaFilial(const TFiliais& pFilial);
  static void DeslogaFilial();
};
