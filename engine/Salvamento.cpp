#include "engine/Salvamento.h"

#include <fcntl.h>
#include <limits.h>
#include <malloc.h>
#include <signal.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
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

// A block of the file as it is encoded, in memory aligned to kUnidadeDireta; it grows
// to hold a line longer than its room, and stays that large.
class TBlocoSaida {
public:
  explicit TBlocoSaida(std::size_t capacidade) { Reserva(capacidade); }

  std::string_view Texto() const { return {MDados.get(), MTamanho}; }
  std::size_t Tamanho() const { return MTamanho; }
  // Whether `n` more bytes fit without its growing.
  bool Cabe(std::size_t n) const { return MTamanho + n <= MCapacidade; }
  void Acrescenta(std::string_view texto) {
    if (!Cabe(texto.size())) Reserva(2 * (MTamanho + texto.size()));
    if (texto.size() >= kTextoLongo) {
      CopiaSemCache(MDados.get() + MTamanho, texto.data(), texto.size());
    } else {
      std::memcpy(MDados.get() + MTamanho, texto.data(), texto.size());
    }
    MTamanho += texto.size();
  }
  // Keeps the first `tamanho` bytes.
  void Trunca(std::size_t tamanho) { MTamanho = tamanho; }

private:
  // A piece of carried lines (about a mebibyte), or a line as long.
  static constexpr std::size_t kTextoLongo = std::size_t{64} << 10;

  // The block goes to the disk and the program never reads it again, so a long text is
  // copied into it past the processor's caches, a whole cache line of 64 bytes at a
  // time: a copy through them would first read in each cache line of the block it
  // writes and push the rest of the caches out, and cost the encoder about four times
  // as much. The bytes before the first whole cache line and after the last are copied
  // as any other.
  static void CopiaSemCache(char* destino, const char* origem, std::size_t n) {
#if defined(__SSE2__)
    constexpr std::size_t kLinhaDeCache = 64;
    const auto desalinhados = reinterpret_cast<std::uintptr_t>(destino) % kLinhaDeCache;
    const std::size_t ate = std::min(n, (kLinhaDeCache - desalinhados) % kLinhaDeCache);
    std::memcpy(destino, origem, ate);
    std::size_t feitos = ate;
    for (; n - feitos >= kLinhaDeCache; feitos += kLinhaDeCache) {
      for (std::size_t i = 0; i < kLinhaDeCache; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem + feitos + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(destino + feitos + i), bytes);
      }
    }
    std::memcpy(destino + feitos, origem + feitos, n - feitos);
    // The streamed bytes reach memory before the writer's thread takes the block.
    _mm_sfence();
#else
    std::memcpy(destino, origem, n);
#endif
  }

  struct TLibera {
    void operator()(char* p) const { std::free(p); }
  };

  void Reserva(std::size_t capacidade) {
    capacidade = (capacidade + kUnidadeDireta - 1) / kUnidadeDireta * kUnidadeDireta;
    std::unique_ptr<char, TLibera> dados(static_cast<char*>(std::aligned_alloc(kUnidadeDireta, capacidade)));
    if (!dados) throw std::bad_alloc();
    if (MTamanho > 0) std::memcpy(dados.get(), MDados.get(), MTamanho);
    MDados = std::move(dados);
    MCapacidade = capacidade;
  }

  std::unique_ptr<char, TLibera> MDados;
  std::size_t MTamanho = 0;
  std::size_t MCapacidade = 0;
};

// Writes blocks handed over one at a time on a thread of its own, so that the next
// block is encoded while the system takes the last one.
//
// A file opened for direct writes (O_DIRECT) is written past the system's cache: a
// gigabyte written through the cache needs a gigabyte of fresh cache pages, which a
// virtual machine may have handed back to its host, and the copy into them then costs
// more than the whole encoding. Each block handed over is written in whole units, the
// bytes after its last unit going to the front of the next block, and the last block's
// short tail through the cache. A file system that refuses a direct write is written
// through the cache from then on. Through the cache, the system is asked to start
// sending what was written to the disk every so often, so that the final flush has
// little left to wait for.
class TGravadorParalelo {
public:
  // The size of the blocks handed over.
  static constexpr std::size_t kBloco = std::size_t{1} << 20;

  explicit TGravadorParalelo(int fd)
      : MFd(fd), MDireto((::fcntl(fd, F_GETFL) & O_DIRECT) != 0), MLinha([this] { Trabalha(); }) {}
  ~TGravadorParalelo() { Termina(); }

  // Hands the block over and gives back one to fill, empty but for what the block held
  // after its last whole unit; waits while the previous block is still being written.
  // The last block is handed over whole.
  void Entrega(TBlocoSaida& bloco, bool ultimo = false) {
    std::unique_lock trava(MTrava);
    MMudou.wait(trava, [&] { return !MTemBloco; });
    MBloco.Trunca(0);
    std::swap(bloco, MBloco);
    if (MDireto && !ultimo) {
      const std::size_t unidades = MBloco.Tamanho() / kUnidadeDireta * kUnidadeDireta;
      bloco.Acrescenta(MBloco.Texto().substr(unidades));
      MBloco.Trunca(unidades);
    }
    MUltimo = ultimo;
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
      if (!MTemBloco) return;
      trava.unlock();
      if (MErro == 0) MErro = Grava(MBloco.Texto(), MUltimo);
      MFalhou = MErro != 0;
      trava.lock();
      MTemBloco = false;
      MMudou.notify_all();
    }
  }

  int Grava(std::string_view dados, bool ultimo) {
    if (MDireto) {
      const std::size_t inteiras = dados.size() / kUnidadeDireta * kUnidadeDireta;
      std::string_view unidades = dados.substr(0, inteiras);
      const int erro = GravaTudo(MFd, unidades);
      if (erro == 0 && !ultimo) return 0;
      if (erro != 0 && erro != EINVAL) return erro;
      // The last bytes, short of a unit, or a direct write refused: through the cache,
      // from where the direct writes stopped.
      DeixaDireto();
      dados.remove_prefix(inteiras - unidades.size());
    }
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
  const int MFd;
  // Changed by the writer's thread only while it writes a block: read by Entrega, when
  // no block is being written.
  bool MDireto;
  off_t MGravados = 0;
  off_t MEnviados = 0;
  std::mutex MTrava;
  std::condition_variable MMudou;
  TBlocoSaida MBloco{2 * kBloco};
  bool MUltimo = false;
  bool MTemBloco = false;
  bool MFim = false;
  int MErro = 0;
  std::atomic<bool> MFalhou = false;
  std::thread MLinha;
};

// The one encoding of the consolidated file, for a file and for standard output alike:
// each line in Windows-1252 followed by CR LF, handed to the writer in blocks of about
// 1 MiB. Nothing more is encoded once a write has failed.
class TCodificador {
public:
  explicit TCodificador(TGravadorParalelo& gravador) : MGravador(gravador) {}

  void Codifica(const TEFD_Linhas& linhas) {
    linhas.ParaCada(
        [&](std::string_view linha) {
          if (MGravador.Falhou()) return;
          // Plain ASCII is its own Windows-1252.
          if (SoAscii(linha)) {
            MBloco.Acrescenta(linha);
          } else {
            MAcentuada.clear();
            CodificaWindows1252(linha, MAcentuada);
            MBloco.Acrescenta(MAcentuada);
          }
          MBloco.Acrescenta("\r\n");
          if (MBloco.Tamanho() >= TGravadorParalelo::kBloco) MGravador.Entrega(MBloco);
        },
        // Carried lines come encoded, in pieces of about a mebibyte. A piece that would
        // not fit in what the block has left (it holds nearly a mebibyte already, and the
        // piece a little more) goes into the next block: grown, the block and the
        // writer's, which it trades places with, would each stay twice as large.
        [&](const TLinhasProntas& prontas) {
          if (MGravador.Falhou()) return;
          if (MBloco.Tamanho() > 0 && !MBloco.Cabe(prontas.Bytes.size())) MGravador.Entrega(MBloco);
          MBloco.Acrescenta(prontas.Bytes);
          if (MBloco.Tamanho() >= TGravadorParalelo::kBloco) MGravador.Entrega(MBloco);
        });
  }
  // Hands the last block over.
  void Conclui() { MGravador.Entrega(MBloco, true); }

private:
  TGravadorParalelo& MGravador;
  TBlocoSaida MBloco{2 * TGravadorParalelo::kBloco};
  std::string MAcentuada;
};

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

// Frees a part once it is encoded. A part of many rendered lines (block 0's holds
// hundreds of thousands, each a text of its own) was made on the run's thread and is
// freed on the encoder's: its memory goes back to the run's thread's allocator, which
// allocates little afterwards, so the pages would stay with the process to the end
// (some 50 MB in a large run). They are handed back to the system at once.
void Libera(TEFD_Linhas parte) {
  constexpr std::size_t kMuitasLinhas = 10000;
  const bool muitas = parte.QuantidadeRenderizadas() >= kMuitasLinhas;
  parte = TEFD_Linhas();
#ifdef __GLIBC__
  if (muitas) ::malloc_trim(0);
#else
  (void)muitas;
#endif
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

// A saving in progress: the temporary file (beside the target; for standard output, an
// unnamed one in the temporary folder), and a thread that encodes the parts given, in
// order, and hands the blocks to the writer's thread. The parts waiting hold at most
// kRetidos bytes: the caller waits while they hold more.
struct TGravacao::TEstado {
  static constexpr std::size_t kRetidos = std::size_t{16} << 20;

  std::string Caminho;
  std::filesystem::path Destino;
  std::string Temporario;
  int Fd = -1;
  std::unique_ptr<TGravadorParalelo> Gravador;

  std::mutex Trava;
  std::condition_variable Mudou;
  std::deque<TEFD_Linhas> Partes;
  std::size_t Retidos = 0;
  bool Fim = false;
  bool Abandonada = false;
  std::thread Codificador;
  // Closes the last hold on the file replaced, whose blocks the system frees then.
  std::jthread Liberacao;

  void Codifica() {
    TCodificador codificador(*Gravador);
    for (;;) {
      std::unique_lock trava(Trava);
      Mudou.wait(trava, [&] { return !Partes.empty() || Fim; });
      if (Abandonada) return;
      if (Partes.empty()) break;
      TEFD_Linhas parte = std::move(Partes.front());
      Partes.pop_front();
      trava.unlock();
      codificador.Codifica(parte);
      const std::size_t tamanho = parte.Tamanho();
      Libera(std::move(parte));
      trava.lock();
      Retidos -= tamanho;
      Mudou.notify_all();
    }
    codificador.Conclui();
  }
};

namespace {

// The named temporary file of the saving in progress, for an interruption to remove: a
// signal handler may read no string of the program's, so its path is copied here.
char gTemporario[PATH_MAX];
std::atomic<bool> gTemTemporario = false;
const char* gAviso = "";

void Registra(const std::string& nome) {
  if (nome.size() >= sizeof gTemporario) return;
  gTemTemporario = false;
  std::memcpy(gTemporario, nome.c_str(), nome.size() + 1);
  gTemTemporario = true;
}
void Esquece(const std::string& nome) {
  if (gTemTemporario && nome == gTemporario) gTemTemporario = false;
}
void RemoveTemporario(const std::string& nome) {
  Esquece(nome);
  ::unlink(nome.c_str());
}

extern "C" void Interrompe(int sinal) {
  // Only what a signal handler may call.
  const int erroAnterior = errno;
  if (gTemTemporario) ::unlink(gTemporario);
  if (const std::size_t tamanho = std::strlen(gAviso); tamanho > 0) {
    (void)!::write(STDERR_FILENO, gAviso, tamanho);
  }
  errno = erroAnterior;
  // The handler was reset as it was called: the signal now ends the process as it would
  // have, and whoever started it sees the usual status.
  ::raise(sinal);
}

// Gives a short hidden name in `pasta` to a file, through `cria` (which answers 0 or the
// error; EEXIST tries another name), whatever the length of the target's name. Answers
// the name, which an interruption removes until the file is renamed or removed. Fails
// with EArquivo naming `caminho`.
std::string NomeTemporario(const std::filesystem::path& pasta, const std::string& caminho,
                           const std::function<int(const std::string&)>& cria) {
  static std::atomic<unsigned> sequencia = 0;
  for (int tentativa = 0;; ++tentativa) {
    const std::string nome =
        (pasta / (".vantrel-" + std::to_string(::getpid()) + "-" + std::to_string(sequencia++))).string();
    const int erro = cria(nome);
    if (erro == 0) {
      Registra(nome);
      return nome;
    }
    if (erro != EEXIST || tentativa >= 100) RaiseArquivo(caminho, erro);
  }
}

// Links an unnamed file, open as `fd`, at `nome`. Answers 0 or the error.
int DaNome(int fd, const std::string& nome) {
  const std::string aberto = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, aberto.c_str(), AT_FDCWD, nome.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  // Without /proc, a link by the descriptor itself (which only some users may make).
  if (errno != ENOENT) return errno;
  if (::linkat(fd, "", AT_FDCWD, nome.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno;
}

// An unnamed file of the system's temporary folder, open for reading and writing and gone
// once closed (a file system without unnamed files gets a named one, removed at once).
int ArquivoTemporario() {
  // Through the cache: it is read back at once.
  const std::string pasta = std::filesystem::temp_directory_path().string();
  int fd = ::open(pasta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // A file system without unnamed files: a named one, removed at once.
  std::string modelo = pasta + "/vantrel-sped-XXXXXX";
  fd = ::mkostemp(modelo.data(), O_CLOEXEC);
  if (fd < 0) RaiseArquivo(modelo, errno);
  ::unlink(modelo.c_str());
  return fd;
}

// Copies the whole file to standard output.
int CopiaParaSaidaPadrao(int fd) {
  off_t posicao = 0;
  for (;;) {
    const ssize_t copiados = ::sendfile(STDOUT_FILENO, fd, &posicao, std::size_t{1} << 30);
    if (copiados > 0) continue;
    if (copiados == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    break;
  }
  // An output that sendfile does not write to: through a buffer.
  std::vector<char> bloco(std::size_t{1} << 20);
  for (;;) {
    const ssize_t lidos = ::pread(fd, bloco.data(), bloco.size(), posicao);
    if (lidos < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (lidos == 0) return 0;
    posicao += lidos;
    std::string_view dados(bloco.data(), static_cast<std::size_t>(lidos));
    if (const int erro = GravaTudo(STDOUT_FILENO, dados); erro != 0) return erro;
  }
}

}  // namespace

TGravacao::TGravacao(const std::string& caminho, bool comNome) : M(std::make_unique<TEstado>()) {
  M->Caminho = caminho;
  if (caminho == kSaidaPadrao) {
    // The consolidated file waits there until the whole run has succeeded.
    M->Fd = ArquivoTemporario();
  } else {
    // The temporary file sits beside the file written, so that the rename never crosses
    // file systems, and has no name until it is complete: a run that ends in any way
    // before, even killed, leaves nothing behind. Created with 0666, it gets the
    // permissions of the user's umask; a file that is replaced gives it its own.
    M->Destino = VerificaSaida(caminho);
    const std::filesystem::path pasta = M->Destino.has_parent_path() ? M->Destino.parent_path() : ".";
    if (!comNome) M->Fd = ::open(pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (M->Fd < 0) {
      // A file system without unnamed files answers one of these.
      if (!comNome && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) RaiseArquivo(caminho, errno);
      M->Temporario = NomeTemporario(pasta, caminho, [&](const std::string& nome) {
        M->Fd = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return M->Fd >= 0 ? 0 : errno;
      });
    }
    // Written directly where the file system can (see TGravadorParalelo).
    ::fcntl(M->Fd, F_SETFL, ::fcntl(M->Fd, F_GETFL) | O_DIRECT);
    struct stat anterior {};
    if (::stat(M->Destino.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode)) {
      // Its owner and group too, where the user may give them (root may): an
      // administrator's run does not take a user's file away from him. Never a set-ID
      // bit: a replaced program would run the consolidated file with its rights.
      if (anterior.st_uid != ::geteuid() || anterior.st_gid != ::getegid()) {
        (void)::fchown(M->Fd, anterior.st_uid, anterior.st_gid);
      }
      ::fchmod(M->Fd, anterior.st_mode & 07777 & ~(S_ISUID | S_ISGID));
    }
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
  if (!M->Temporario.empty()) RemoveTemporario(M->Temporario);
}

void TGravacao::Acrescenta(TEFD_Linhas linhas) {
  {
    std::unique_lock trava(M->Trava);
    M->Mudou.wait(trava, [&] { return M->Retidos < TEstado::kRetidos; });
    M->Retidos += linhas.Tamanho();
    M->Partes.push_back(std::move(linhas));
  }
  M->Mudou.notify_all();
}

std::size_t TGravacao::Retidos() const {
  const std::scoped_lock trava(M->Trava);
  return M->Retidos;
}

void TGravacao::Conclui() {
  {
    const std::lock_guard trava(M->Trava);
    M->Fim = true;
  }
  M->Mudou.notify_all();
  M->Codificador.join();
  // The error reported is that of the first step that failed.
  int erro = M->Gravador->Termina();
  if (M->Caminho == kSaidaPadrao) {
    // Complete: what reaches standard output cannot be taken back.
    if (erro == 0) erro = CopiaParaSaidaPadrao(M->Fd);
    ::close(M->Fd);
    M->Fd = -1;
    if (erro != 0) RaiseArquivo(kNomeDaSaidaPadrao, erro);
    return;
  }
  if (erro == 0 && ::fsync(M->Fd) != 0) erro = errno;
  // Freeing the blocks of the file replaced takes a while on a large file (about 0.2 s
  // a gigabyte on a disk that discards freed blocks), and the rename would wait for it.
  // Held open, the file is freed only when it is closed, which a thread of its own does
  // while the caller goes on; the saving waits for it when it ends.
  const int substituido = erro == 0 ? ::open(M->Destino.c_str(), O_PATH | O_CLOEXEC) : -1;
  if (erro == 0 && M->Temporario.empty()) {
    // Complete: it gets a name beside the target, which the rename then takes over.
    const std::filesystem::path pasta = M->Destino.has_parent_path() ? M->Destino.parent_path() : ".";
    try {
      M->Temporario =
          NomeTemporario(pasta, M->Caminho, [fd = M->Fd](const std::string& nome) { return DaNome(fd, nome); });
    } catch (const EArquivo&) {
      if (substituido >= 0) ::close(substituido);
      ::close(M->Fd);
      M->Fd = -1;
      throw;
    }
  }
  if (::close(M->Fd) != 0 && erro == 0) erro = errno;
  M->Fd = -1;
  if (erro == 0 && ::rename(M->Temporario.c_str(), M->Destino.c_str()) != 0) erro = errno;
  if (erro == 0) Esquece(M->Temporario);
  if (substituido >= 0) {
    try {
      M->Liberacao = std::jthread([substituido] { ::close(substituido); });
    } catch (const std::system_error&) {
      ::close(substituido);  // no thread to spare: freed here
    }
  }
  if (erro != 0) {
    if (!M->Temporario.empty()) RemoveTemporario(M->Temporario);
    RaiseArquivo(M->Caminho, erro);
  }
}

void TrataInterrupcoes(const char* aviso) {
  gAviso = aviso;
  struct sigaction acao {};
  acao.sa_handler = Interrompe;
  acao.sa_flags = SA_RESETHAND;
  sigemptyset(&acao.sa_mask);
  for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sinal, &acao, nullptr);
  ::signal(SIGXFSZ, SIG_IGN);
}

void SalvaLinhas(const TEFD_Linhas& linhas, const std::string& caminho) {
  TGravacao gravacao(caminho);
  gravacao.Acrescenta(linhas);
  gravacao.Conclui();
}

void SalvaBytes(std::string bytes, const std::string& caminho) {
  // Lines ready to be written are written as they stand.
  TLinhasProntas prontas;
  prontas.Bytes = std::move(bytes);
  TEFD_Arquivo escritor;
  SalvaLinhas(escritor.ContinuaCarregados(std::move(prontas)), caminho);
}
