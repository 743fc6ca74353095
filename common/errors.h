#pragma once
// The error kinds of the system. Each carries its message exactly as the user sees
// it and, when the failure comes from a line of an input file, that file and line
// beside the message (never inside it), so that each face can show both.

#include <stdexcept>
#include <string>
#include <string_view>

class EVantrel : public std::runtime_error {
public:
  explicit EVantrel(const std::string& mensagem) : std::runtime_error(mensagem), MMensagem(mensagem) {}

  const char* what() const noexcept override { return MMensagem.c_str(); }

  // The file the failure comes from; its line, when there is one (0 otherwise).
  bool TemLocalizacao() const { return !MArquivo.empty(); }
  const std::string& Arquivo() const { return MArquivo; }
  long long Linha() const { return MLinha; }

  // Sets the location once; an error that already names its place keeps it.
  void Localiza(const std::string& arquivo, long long linha) {
    if (!TemLocalizacao()) {
      MArquivo = arquivo;
      MLinha = linha;
    }
  }

  // Names the field of an input line that the failure comes from: the message then
  // begins with `campo` ("Registro C100, campo 10 (DT_DOC): "), and the field as the line
  // holds it is kept for the explanation (`temCampo` false: the line lacks the field).
  // A failure that already names its field keeps it.
  void NomeiaCampo(const std::string& campo, bool temCampo, std::string_view comoEsta) {
    if (MCampoNomeado) return;
    MCampoNomeado = true;
    MMensagem = campo + MMensagem;
    MTemCampo = temCampo;
    MComoEsta = comoEsta;
  }
  // The field named, as the line holds it, when the line has it.
  bool TemCampoComoEsta() const { return MTemCampo; }
  const std::string& CampoComoEsta() const { return MComoEsta; }

private:
  std::string MMensagem;
  std::string MArquivo;
  long long MLinha = 0;
  bool MCampoNomeado = false;
  bool MTemCampo = false;
  std::string MComoEsta;
};

// A text that does not convert to a number or a date.
class EConversao : public EVantrel { using EVantrel::EVantrel; };
// A list asked for an index it does not hold ("List index out of bounds (%d)").
class EListaIndice : public EVantrel { using EVantrel::EVantrel; };
// A file that cannot be opened, read or written.
class EArquivo : public EVantrel { using EVantrel::EVantrel; };
// A field that the line builder rejects, and the wrapped rendering error of a record.
class ERenderizacao : public EVantrel { using EVantrel::EVantrel; };
// A record added to a collection that does not admit its kind.
class EColecao : public EVantrel { using EVantrel::EVantrel; };
// A REST request that fails its validation.
class ERestValidacao : public EVantrel { using EVantrel::EVantrel; };
// An input that the unification cannot consolidate (a missing header, a line without parent).
class EUnificacao : public EVantrel { using EVantrel::EVantrel; };

[[noreturn]] void RaiseConversao(const std::string& mensagem);
[[noreturn]] void RaiseListaIndice(long long indice);
// The file error of a system error number, located at the file: "File not found",
// "Path not found", "File access denied" or the system's own text.
[[noreturn]] void RaiseArquivo(const std::string& caminho, int erro);
// A path that exists but is not a regular file (a folder, a device, a FIFO, a socket),
// located at the path: "<quem> não é um arquivo comum: é uma pasta.", where quem names
// the path's role ("O arquivo de entrada"). `modo` is the st_mode of its stat.
[[noreturn]] void RaiseNaoEhArquivoComum(const std::string& quem, const std::string& caminho, unsigned modo);
[[noreturn]] void RaiseRenderizacao(const std::string& mensagem);
[[noreturn]] void RaiseColecao(const std::string& mensagem);
[[noreturn]] void RaiseRestValidacao(const std::string& mensagem);
[[noreturn]] void RaiseUnificacao(const std::string& mensagem);

// A value of a file as a message quotes it, so that every message stays readable and
// whole: past 200 characters the value is cut and followed by "…", and a control
// character (NUL included) is shown as \xNN, NN its code in hexadecimal, which for a
// value read from a file is the byte in the file. Any other text is kept as it is.
std::string ValorNaMensagem(std::string_view valor);

// Raises an error of kind E that names its file and line (0 for the file as a whole).
template <class E>
[[noreturn]] void RaiseEm(const std::string& mensagem, const std::string& arquivo, long long linha) {
  E erro(mensagem);
  erro.Localiza(arquivo, linha);
  throw erro;
}
