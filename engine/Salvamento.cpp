#include "engine/Salvamento.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "common/Windows1252.h"
#include "common/errors.h"

namespace {

// Writes the whole of `dados`, going on after a partial write; what a failure leaves
// unwritten stays in `dados`. Answers 0 or the error.
int GravaTudo(int fd, std::string_view& dados) {
  while (!dados.empty()) {
    const ssize_t gravados = ::write(fd, dados.data(), dados.size());
    if (gravados < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    dados.remove_prefix(static_cast<std::size_t>(gravados));
  }
  return 0;
}

// Direct writes go from the program's memory to the disk, past the system's cache: the
// buffer, the length and the place in the file are whole units of kUnidadeDireta.
constexpr std::size_t kUnidadeDireta = 4096;

// Memory aligned to kUnidadeDireta.
struct TLiberaAlinhada {
  void operator()(char* p) const { std::free(p); }
};
using TMemoriaAlinhada = std::unique_ptr<char, TLiberaAlinhada>;

// Writes blocks handed over one at a time on a thread of its own, so that the next
// block is encoded while the system takes the last one.
//
// A file opened for direct writes (O_DIRECT) is written past the system's cache: a
// gigabyte written through the cache needs a gigabyte of fresh cache pages, which a
// virtual machine may have handed back to its host, and the copy into them then costs
// more than the whole encoding. Whole units go directly from a buffer of the writer's
// own; the last bytes, less than a unit, are written through the cache at the end. A
// file system that refuses a direct write is written through the cache from then on.
// Through the cache, the system is asked to start sending what was written to the disk
// every so often, so that the final flush has little left to wait for.
class TGravadorParalelo {
public:
  explicit TGravadorParalelo(int fd) : MFd(fd), MDireto((::fcntl(fd, F_GETFL) & O_DIRECT) != 0) {
    if (MDireto) {
      MUnidades.reset(static_cast<char*>(std::aligned_alloc(kUnidadeDireta, kCapacidadeDireta)));
      if (!MUnidades) throw std::bad_alloc();
    }
    MLinha = std::thread([this] { Trabalha(); });
  }
  ~TGravadorParalelo() { Termina(); }

  // The size of the blocks handed over.
  static constexpr std::size_t kBloco = std::size_t{1} << 20;

  // Hands the block over and gives back an empty one to fill; waits while the previous
  // block is still being written.
  void Entrega(std::string& bloco) {
    std::unique_lock trava(MTrava);
    MMudou.wait(trava, [&] { return !MTemBloco; });
    std::swap(bloco, MBloco);
    bloco.clear();
    MTemBloco = true;
    MMudou.notify_all();
  }
  // Whether a write has failed already: what follows would not be written.
  bool Falhou() const { return MFalhou; }
  // Waits for the last block; answers 0 or the error of the first write that failed.
  int Termina() {
    {
      std::unique_lock trava(MTrava);
      MMudou.wait(trava, [&] { return !MTemBloco; });
      MFim = true;
      MMudou.notify_all();
    }
    if (MLinha.joinable()) MLinha.join();
    return MErro;
  }

private:
  void Trabalha() {
    for (;;) {
      std::unique_lock trava(MTrava);
      MMudou.wait(trava, [&] { return MTemBloco || MFim; });
      if (!MTemBloco) break;
      trava.unlock();
      if (MErro == 0) MErro = MDireto ? GravaDireto(MBloco) : GravaPelaCache(MBloco);
      MFalhou = MErro != 0;
      trava.lock();
      MTemBloco = false;
      MMudou.notify_all();
    }
    // The bytes short of a unit.
    if (MErro == 0 && MPendentes > 0) {
      DeixaDireto();
      MErro = GravaPelaCache({MUnidades.get(), MPendentes});
    }
  }

  // Adds the block to the buffer and writes its whole units directly; the rest waits
  // for the next block.
  int GravaDireto(std::string_view bloco) {
    while (!bloco.empty()) {
      const std::size_t cabe = std::min(bloco.size(), kCapacidadeDireta - MPendentes);
      std::memcpy(MUnidades.get() + MPendentes, bloco.data(), cabe);
      MPendentes += cabe;
      bloco.remove_prefix(cabe);
      const std::size_t inteiras = MPendentes / kUnidadeDireta * kUnidadeDireta;
      std::string_view unidades(MUnidades.get(), inteiras);
      const int erro = GravaTudo(MFd, unidades);
      if (erro == EINVAL) {
        // Refused: through the cache from here on, from where the direct writes stopped.
        DeixaDireto();
        const std::string_view resto(unidades.data(), MPendentes - (inteiras - unidades.size()));
        MPendentes = 0;
        if (const int erroCache = GravaPelaCache(resto); erroCache != 0) return erroCache;
        return GravaPelaCache(bloco);
      }
      if (erro != 0) return erro;
      MPendentes -= inteiras;
      std::memmove(MUnidades.get(), MUnidades.get() + inteiras, MPendentes);
    }
    return 0;
  }

  int GravaPelaCache(std::string_view dados) {
    const auto tamanho = static_cast<off_t>(dados.size());
    if (const int erro = GravaTudo(MFd, dados); erro != 0) return erro;
    MGravados += tamanho;
    if (MGravados - MEnviados >= kEnvio) {
      ::sync_file_range(MFd, MEnviados, MGravados - MEnviados, SYNC_FILE_RANGE_WRITE);
      MEnviados = MGravados;
    }
    return 0;
  }

  void DeixaDireto() {
    MDireto = false;
    ::fcntl(MFd, F_SETFL, ::fcntl(MFd, F_GETFL) & ~O_DIRECT);
  }

  static constexpr off_t kEnvio = off_t{32} << 20;
  // Whole units; a longer block goes through it a part at a time.
  static constexpr std::size_t kCapacidadeDireta = 2 * kBloco;

  const int MFd;
  bool MDireto;
  TMemoriaAlinhada MUnidades;
  std::size_t MPendentes = 0;
  off_t MGravados = 0;
  off_t MEnviados = 0;
  std::mutex MTrava;
  std::condition_variable MMudou;
  std::string MBloco;
  bool MTemBloco = false;
  bool MFim = false;
  int MErro = 0;
  std::atomic<bool> MFalhou = false;
  std::thread MLinha;
};

// The one encoding of the consolidated file, for a file and for standard output alike:
// each line in Windows-1252 followed by CR LF, handed to the writer in blocks of about
// 1 MiB. Nothing more is encoded once a write has failed.
void Codifica(const TEFD_Linhas& linhas, std::string& bloco, TGravadorParalelo& gravador) {
  linhas.ParaCada([&](std::string_view linha) {
    if (gravador.Falhou()) return;
    CodificaWindows1252(linha, bloco);
    bloco += "\r\n";
    if (bloco.size() >= TGravadorParalelo::kBloco) gravador.Entrega(bloco);
  });
}

// The file that a chain of symbolic links ends at; the path itself when it is no link.
// The last link of the chain may name a file that does not exist yet.
std::filesystem::path DestinoDosLinks(const std::string& caminho) {
  std::filesystem::path atual = caminho;
  // As many links as the system follows in one path.
  for (int passo = 0; passo < 40; ++passo) {
    std::error_code erro;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(atual, erro))) return atual;
    const std::filesystem::path alvo = std::filesystem::read_symlink(atual, erro);
    if (erro) RaiseArquivo(caminho, erro.value());
    atual = alvo.is_absolute() ? alvo : atual.parent_path() / alvo;
  }
  RaiseArquivo(caminho, ELOOP);
}

}  // namespace

std::string VerificaSaida(const std::string& caminho) {
  if (caminho == kSaidaPadrao) return caminho;
  struct stat info {};
  if (::stat(caminho.c_str(), &info) == 0) {
    // Replacing a device, a FIFO or a socket by a regular file would break what uses it.
    if (!S_ISREG(info.st_mode)) RaiseNaoEhArquivoComum("O arquivo de saída", caminho, info.st_mode);
    return DestinoDosLinks(caminho).string();
  }
  if (errno != ENOENT && errno != ENOTDIR) RaiseArquivo(caminho, errno);
  // A new file, or a link to one: the folder that receives it must exist.
  const std::filesystem::path destino = DestinoDosLinks(caminho);
  const std::filesystem::path pasta = destino.has_parent_path() ? destino.parent_path() : ".";
  struct stat infoPasta {};
  if (::stat(pasta.c_str(), &infoPasta) != 0 || !S_ISDIR(infoPasta.st_mode)) {
    RaiseEm<EArquivo>("A pasta do arquivo de saída não existe.", pasta.string(), 0);
  }
  return destino.string();
}

// A saving in progress. For a file: the temporary file beside the target, and a thread
// that encodes the parts given, in order, and hands the blocks to the writer's thread.
// For standard output: the parts, kept until the end.
struct TGravacao::TEstado {
  std::string Caminho;
  std::filesystem::path Destino;
  std::string Temporario;
  int Fd = -1;
  std::unique_ptr<TGravadorParalelo> Gravador;

  std::mutex Trava;
  std::condition_variable Mudou;
  std::deque<TEFD_Linhas> Partes;
  bool Fim = false;
  bool Abandonada = false;
  std::thread Codificador;

  void Codifica() {
    std::string bloco;
    for (;;) {
      std::unique_lock trava(Trava);
      Mudou.wait(trava, [&] { return !Partes.empty() || Fim; });
      if (Abandonada) return;
      if (Partes.empty()) break;
      const TEFD_Linhas parte = std::move(Partes.front());
      Partes.pop_front();
      trava.unlock();
      ::Codifica(parte, bloco, *Gravador);
    }
    Gravador->Entrega(bloco);
  }
};

TGravacao::TGravacao(const std::string& caminho) : M(std::make_unique<TEstado>()) {
  M->Caminho = caminho;
  if (caminho == kSaidaPadrao) return;
  // The temporary file sits beside the file written, so the rename never crosses file
  // systems. Created with 0666, it gets the permissions of the user's umask; a file
  // that is replaced keeps its own.
  M->Destino = VerificaSaida(caminho);
  const std::string prefixo = (M->Destino.parent_path() / ("." + M->Destino.filename().string())).string();
  for (int tentativa = 0; M->Fd < 0; ++tentativa) {
    M->Temporario = prefixo + "." + std::to_string(::getpid()) + "." + std::to_string(tentativa) + ".tmp";
    // Written directly where the file system can (see TGravadorParalelo).
    M->Fd = ::open(M->Temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_DIRECT, 0666);
    if (M->Fd < 0 && errno == EINVAL)
      M->Fd = ::open(M->Temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (M->Fd < 0 && (errno != EEXIST || tentativa >= 100)) RaiseArquivo(caminho, errno);
  }
  struct stat anterior {};
  if (::stat(M->Destino.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode)) {
    ::fchmod(M->Fd, anterior.st_mode & 07777);
  }
  M->Gravador = std::make_unique<TGravadorParalelo>(M->Fd);
  M->Codificador = std::thread([estado = M.get()] { estado->Codifica(); });
}

TGravacao::~TGravacao() {
  if (!M || M->Fd < 0) return;
  {
    const std::lock_guard trava(M->Trava);
    M->Fim = true;
    M->Abandonada = true;
  }
  M->Mudou.notify_all();
  M->Codificador.join();
  M->Gravador->Termina();
  ::close(M->Fd);
  ::unlink(M->Temporario.c_str());
}

void TGravacao::Acrescenta(TEFD_Linhas linhas) {
  {
    const std::lock_guard trava(M->Trava);
    M->Partes.push_back(std::move(linhas));
  }
  M->Mudou.notify_all();
}

void TGravacao::Conclui() {
  if (M->Caminho == kSaidaPadrao) {
    TGravadorParalelo gravador(STDOUT_FILENO);
    std::string bloco;
    for (const TEFD_Linhas& parte : M->Partes) Codifica(parte, bloco, gravador);
    gravador.Entrega(bloco);
    if (const int erro = gravador.Termina(); erro != 0) RaiseArquivo(M->Caminho, erro);
    return;
  }
  {
    const std::lock_guard trava(M->Trava);
    M->Fim = true;
  }
  M->Mudou.notify_all();
  M->Codificador.join();
  // The error reported is that of the first step that failed.
  int erro = M->Gravador->Termina();
  if (erro == 0 && ::fsync(M->Fd) != 0) erro = errno;
  if (::close(M->Fd) != 0 && erro == 0) erro = errno;
  M->Fd = -1;
  if (erro == 0 && ::rename(M->Temporario.c_str(), M->Destino.c_str()) != 0) erro = errno;
  if (erro != 0) {
    ::unlink(M->Temporario.c_str());
    RaiseArquivo(M->Caminho, erro);
  }
}

void SalvaLinhas(const TEFD_Linhas& linhas, const std::string& caminho) {
  TGravacao gravacao(caminho);
  gravacao.Acrescenta(linhas);
  gravacao.Conclui();
}
