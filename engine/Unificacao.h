#pragma once
// The unify command without its dialogs, shared by the window and the command line:
// consolidates the input files (the headquarters file first, then the branches) and
// saves the consolidated file. Nothing is written when any step fails.

#include <string>
#include <vector>

// Fails with the first error of reading, consolidating, rendering or saving. An
// output path that is one of the inputs is refused before anything is read.
void UnificaArquivos(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais,
                     const std::string& VfSaida);
