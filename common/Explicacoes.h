#pragma once
// Short explanations in Portuguese of the error messages of reading the input files.
// The messages themselves stay exactly as raised (users and support quote them); each
// face shows the message first and the explanation under it. One table serves the
// command line and the window.

#include <exception>
#include <string>
#include <string_view>

// The explanation of a message, or an empty text when the message needs none. arquivo
// is the file the error names (empty when it names none); the explanation of a file
// error names it.
std::string Explicacao(std::string_view mensagem, const std::string& arquivo);

// The explanation of an error: its message and, for the system's errors, its file.
std::string ExplicacaoDoErro(const std::exception& erro);
