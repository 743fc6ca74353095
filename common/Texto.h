#pragma once
// Small text helpers with the rules of the file format: blanks are every character
// of code 32 or below, and letter case changes only for ASCII letters.

#include <string>
#include <string_view>

std::string_view TrimRight(std::string_view texto);
std::string_view TrimLeft(std::string_view texto);
std::string_view Trim(std::string_view texto);
std::string UpperCase(std::string_view texto);
// Whether the two texts are equal once both are upper-cased.
bool IgualMaiusculas(std::string_view a, std::string_view b);
