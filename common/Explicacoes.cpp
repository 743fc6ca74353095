/*
 * Turns an error's message into a Portuguese explanation by matching it against a table of known
 * message shapes. Each entry fills its template with the varying part of the message and the file
 * name. ExplicacaoDoErro adds the file an EVantrel carries. It also adds a note quoting the field
 * as the line holds it, when the message does not already show it that way. The first entry that
 * matches wins, and a message no entry knows gets an empty text.
 */
#include "common/Explicacoes.h"

#include "common/errors.h"

namespace {

// A message is known by its fixed beginning and end; what lies between varies (the
// field's text, the index asked). In the explanation, %v stands for that varying
// part and %a for the file, quoted.
struct TExplicacao {
  // The exact text that the message must begin with, or the whole message when Variavel is false.
  std::string_view Inicio;
  // The exact text that the message must end with; it is empty for the entries matched whole.
  std::string_view Fim;
  // Whether a varying part lies between: otherwise the message is Inicio exactly.
  bool Variavel;
  // The template that becomes the explanation: %v is replaced by the varying part, %a by the file
  // in quotes.
  std::string_view Texto;
};

// The first entry recognised is used. The three entries that begin with a quote are told apart
// only by their Fim.
constexpr TExplicacao Explicacoes[] = {
    {"List index out of bounds (", ")", true,
     "A linha tem menos campos do que o seu registro exige: o campo %v não existe nela. Confira se a linha "
     "está inteira, com cada campo entre barras verticais (|)."},
    {"'", "' is not a valid integer value", true,
     "O campo deveria conter um número inteiro, só com algarismos: sem pontos, vírgulas, letras ou espaços "
     "no fim. Um campo vazio não é aceito aqui."},
    {"'", "' is not a valid floating point value", true,
     "O campo deveria conter um valor numérico com vírgula antes das casas decimais, como 1234,56 ou "
     "1.234,56, sem letras nem espaços. A mensagem mostra o valor sem os pontos de milhar."},
    {"'", "' is not a valid date", true,
     "O campo deveria conter uma data válida no formato ddmmaaaa, só com algarismos (31012025 para "
     "31/01/2025). A mensagem mostra o campo lido como dia/mês/ano; um campo vazio aparece como //."},
    {"File not found", "", false,
     "O arquivo %a não foi encontrado. Confira o nome e a pasta do arquivo e se ele não foi movido, "
     "renomeado ou apagado; para o arquivo consolidado, confira se a pasta existe."},
    {"Path not found", "", false,
     "O caminho do arquivo %a passa por um nome que não é uma pasta. Confira o caminho: cada nome antes do "
     "nome do arquivo deve ser uma pasta existente."},
    {"File access denied", "", false,
     "O arquivo %a não pôde ser usado por falta de permissão. Confira se você pode ler o arquivo (ou gravar "
     "na pasta, para o arquivo consolidado), se ele não está bloqueado por outro programa e se o nome não é "
     "o de uma pasta."},
    {"No space left on device", "", false,
     "Não há espaço livre no disco que recebe %a. Libere espaço no disco ou escolha outra pasta para o "
     "arquivo consolidado; nada foi gravado e um arquivo anterior com esse nome ficou como estava."},
    {"Disk quota exceeded", "", false,
     "A sua cota de espaço no disco que recebe %a acabou. Libere espaço ou peça ao administrador uma cota "
     "maior; nada foi gravado e um arquivo anterior com esse nome ficou como estava."},
    {"File too large", "", false,
     "O arquivo %a passaria do tamanho máximo de arquivo permitido nesta sessão ou neste disco (um limite "
     "como o do comando ulimit -f). Aumente o limite ou grave em outro disco; nada foi gravado e um "
     "arquivo anterior com esse nome ficou como estava."},
    {"Read-only file system", "", false,
     "O disco de %a só permite leitura: nele não se grava nada. Escolha uma pasta em outro disco para o "
     "arquivo consolidado; nada foi gravado."},
    {"Input/output error", "", false,
     "O disco falhou ao ler ou gravar %a. Confira se o disco, o pendrive ou a pasta de rede ainda está "
     "conectado e tente de novo; se o erro se repetir, copie os arquivos para outro disco."},
    {"File name too long", "", false,
     "O nome %a é longo demais para o sistema de arquivos: um nome de arquivo ou de pasta passa de 255 "
     "bytes. Escolha um nome mais curto."},
};

// The size check keeps Inicio and Fim from overlapping. A bare "'" would otherwise start and end
// with a quote, and the length taken for the varying part would wrap below zero.
bool Reconhece(const TExplicacao& explicacao, std::string_view mensagem) {
  if (!explicacao.Variavel) return mensagem == explicacao.Inicio;
  return mensagem.size() >= explicacao.Inicio.size() + explicacao.Fim.size() &&
         mensagem.starts_with(explicacao.Inicio) && mensagem.ends_with(explicacao.Fim);
}

}  // namespace

std::string Explicacao(std::string_view mensagem, const std::string& arquivo) {
  // A message that names its record and field ("Registro C100, campo 10 (DT_DOC): ") is
  // known by what follows.
  if (mensagem.starts_with("Registro ")) {
    // Drops everything up to and including "): ". "Registro C100, campo 10 (DT_DOC): 'x' is not a
    // valid date" becomes "'x' is not a valid date". Without "): " the message is left whole.
    if (const std::size_t fim = mensagem.find("): "); fim != std::string_view::npos) mensagem.remove_prefix(fim + 3);
  }
  for (const TExplicacao& explicacao : Explicacoes) {
    if (!Reconhece(explicacao, mensagem)) continue;
    // What lies between Inicio and Fim. "List index out of bounds (12)" gives "12", after the 26
    // characters of Inicio and before the one of Fim.
    const std::string_view variavel =
        explicacao.Variavel ? mensagem.substr(explicacao.Inicio.size(),
                                              mensagem.size() - explicacao.Inicio.size() - explicacao.Fim.size())
                            : std::string_view();
    std::string texto;
    const std::string_view molde = explicacao.Texto;
    // A % followed by anything but v or a, or at the very end, is copied as it is. The ++i steps
    // over the letter after %.
    for (std::size_t i = 0; i < molde.size(); ++i) {
      if (molde[i] == '%' && i + 1 < molde.size() && molde[i + 1] == 'v') {
        texto += variavel;
        ++i;
      } else if (molde[i] == '%' && i + 1 < molde.size() && molde[i + 1] == 'a') {
        // With no file named, the sentence still reads: "O arquivo indicado".
        texto += arquivo.empty() ? std::string("indicado") : "\"" + arquivo + "\"";
        ++i;
      } else {
        texto += molde[i];
      }
    }
    return texto;
  }
  // No entry recognised the message, so the caller shows the message alone.
  return {};
}

std::string ExplicacaoDoErro(const std::exception& erro) {
  // Only an EVantrel carries a file and the field as written. Any other exception is explained
  // from its message alone.
  const auto* vantrel = dynamic_cast<const EVantrel*>(&erro);
  std::string texto = Explicacao(erro.what(), vantrel != nullptr ? vantrel->Arquivo() : std::string());
  // The message shows the field as it was read; where the file holds it otherwise, the
  // explanation quotes it.
  if (vantrel != nullptr && vantrel->TemCampoComoEsta() &&
      std::string_view(erro.what()).find("'" + ValorNaMensagem(vantrel->CampoComoEsta()) + "'") ==
          std::string_view::npos) {
    // The note is added even when no table entry matched. In that case the note is the whole
    // explanation, with no leading space.
    if (!texto.empty()) texto += " ";
    // ValorNaMensagem gives the form the quote is looked for in, so the note quotes the same form.
    texto += vantrel->CampoComoEsta().empty()
                 ? std::string("Na linha, o campo está vazio.")
                 : "Na linha, o campo está escrito assim: \"" + ValorNaMensagem(vantrel->CampoComoEsta()) + "\".";
  }
  return texto;
}
