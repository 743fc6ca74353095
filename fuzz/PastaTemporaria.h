#pragma once
// The fuzz targets hand the engine real files, as the faces do: a folder of their own
// on the memory file system (/dev/shm, or the temporary folder where there is none),
// made once per process and removed with what it holds when the process ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TPastaTemporaria {
public:
  static const std::string& Caminho() {
    static const TPastaTemporaria pasta;
    return pasta.MCaminho;
  }
  // Writes `bytes` as the file `nome` of the folder, replacing it; answers its path.
  static std::string Grava(std::string_view nome, std::string_view bytes) {
    const std::string caminho = Caminho() + "/" + std::string(nome);
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!arquivo.flush()) std::abort();
    return caminho;
  }

private:
  TPastaTemporaria() {
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : nullptr;
    std::string modelo = std::string(base != nullptr ? base : std::filesystem::temp_directory_path().c_str()) +
                         "/vantrel-fuzz-XXXXXX";
    if (::mkdtemp(modelo.data()) == nullptr) std::abort();
    MCaminho = modelo;
  }
  ~TPastaTemporaria() {
    std::error_code erro;
    std::filesystem::remove_all(MCaminho, erro);
  }

  std::string MCaminho;
};
